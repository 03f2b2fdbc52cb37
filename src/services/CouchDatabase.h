#pragma once
// The document database on a CouchDB server: GET <db>/<collection>:<id> over the
// HTTP client. 200 is present, 404 missing, anything else failed.

#include <memory>
#include <string>
#include <utility>

#include "platform/DocumentDatabase.h"
#include "platform/HttpClient.h"  // percentEncode
#include "services/AnswerQueue.h"

namespace hexaletra {

class HttpClient;
class Log;

class CouchDatabase final : public DocumentDatabase {
public:
    // `databaseUrl` is the address of the database itself (http://host:5984/hexaletra).
    CouchDatabase(std::string databaseUrl, HttpClient& http, Log& log);
    ~CouchDatabase() override;
    CouchDatabase(const CouchDatabase&) = delete;
    CouchDatabase& operator=(const CouchDatabase&) = delete;

    void fetch(const std::string& collection, const std::string& id, Callback answer) override;
    void poll() override;
    bool busy() const override { return inFlight_ > 0 || !queue_.empty(); }

    // The address of a document (collection and id percent-encoded, joined by ':').
    std::string documentUrl(const std::string& collection, const std::string& id) const;

private:
    std::string url_;
    HttpClient& http_;
    Log& log_;
    AnswerQueue queue_;
    int inFlight_ = 0;  // GETs sent and not answered yet
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hexaletra
