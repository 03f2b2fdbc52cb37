#pragma once
// The document database served from a content file: the documents in CouchDB's
// `_bulk_docs` form, {"docs":[{"_id":"DAYS:20220401", ...}, ...]}, read once.
// A file that cannot be used gives one error line, and every fetch then fails with it.

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/DocumentDatabase.h"
#include "services/AnswerQueue.h"

namespace hexaletra {

class Log;

class ContentFileDatabase final : public DocumentDatabase {
public:
    // Reads the file at `path` now.
    ContentFileDatabase(const std::string& path, Log& log);
    // The same documents from text already in memory; `source` names it in log lines.
    static ContentFileDatabase fromText(std::string_view text, const std::string& source, Log& log);

    void fetch(const std::string& collection, const std::string& id, Callback answer) override;
    void poll() override;
    bool busy() const override { return !queue_.empty(); }
    bool remote() const override { return false; }

    bool usable() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t size() const { return documents_.size(); }

private:
    ContentFileDatabase(Log& log) : log_(&log) {}
    void load(std::string_view text, const std::string& source);

    Log* log_;
    std::string error_;
    std::map<std::string, nlohmann::json> documents_;  // "collection:id" -> fields
    AnswerQueue queue_;
};

}  // namespace hexaletra
