#pragma once
// Syncs this device's progress documents with the player's own CouchDB database, through
// the platform's HTTP client: the desktop's curl and the page's fetch alike. One sync is a
// state machine stepped by the answers, on the main thread; play never waits for it.
//
// A sync, in CouchDB's own terms (any CouchDB or PouchDB replicator may work on the same
// database beside it):
//   1. GET the database: it is there and takes the credentials.
//   2. GET _local/<checkpoint>: the server's copy of this device's checkpoint. The local
//      one counts only when both agree; otherwise the changes are read from the start.
//   3. GET _changes?style=all_docs since the checkpoint, a page at a time. A document whose
//      one leaf is the revision this device has is passed over; the other ones are read a
//      page at a time (POST _all_docs?include_docs=true&conflicts=true with their ids), and
//      every conflicting revision by ?rev=. The copies (and this device's, when it changed)
//      are merged by the progress rules; a conflict is written back through _bulk_docs as
//      one revision on the winner, the losing ones deleted.
//   4. _bulk_docs of the documents changed here, each on the revision it descends from; one
//      refused as a conflict is read again, merged and sent once more.
//   5. PUT _local/<checkpoint> with the last change taken in, then the same point locally.
// Each answer is taken into the save file before the next request, and the local
// checkpoint moves only after the changes it covers are stored: a sync cut off at any
// point loses nothing, and the next one finishes it. A failure is one clear error line
// (never a credential) and a retry after a growing pause.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hexaletra {

class HttpClient;
class LocalDocuments;
class Log;
struct HttpResult;

class CouchSync {
public:
    enum class State { Idle, Running, Waiting };

    struct Limits {
        int changesPage = 200;         // changes read per request
        int bulkPage = 100;            // documents written per request
        int readPage = 100;            // documents read per request
        double firstRetrySeconds = 5;  // the pause after a first failure, doubled after each
        double lastRetrySeconds = 600;
    };

    // `databaseUrl`: the player's database (http://host:5984/userdb-…), without credentials:
    // those the HTTP client holds for it. `device`: this device's id, for its checkpoint.
    CouchSync(std::string databaseUrl, std::string device, HttpClient& http, LocalDocuments& local, Log& log,
              Limits limits);
    CouchSync(std::string databaseUrl, std::string device, HttpClient& http, LocalDocuments& local, Log& log)
        : CouchSync(std::move(databaseUrl), std::move(device), http, local, log, Limits{})
    {
    }
    ~CouchSync();
    CouchSync(const CouchSync&) = delete;
    CouchSync& operator=(const CouchSync&) = delete;

    // Asks for a sync: at once when none runs; after the running one ends; after the pause
    // when one failed (a save does not hurry a retry).
    void request();
    // Time passing (seconds): a pause after a failure ends.
    void step(double seconds);
    // The pause after a failure cut short (the connection is back).
    void retryNow();

    State state() const { return state_; }
    // Why the last sync failed; empty after one that ended well.
    const std::string& lastError() const { return lastError_; }
    int failuresInARow() const { return failures_; }
    // The HTTP status of the last answer (0: none came, the connection failed), which
    // tells a failure's kind.
    long lastStatus() const { return lastStatus_; }
    double secondsToRetry() const { return wait_; }

    // The local copies that the server's changes made different, after each sync that
    // changed any: the game takes them in.
    std::function<void(const std::set<std::string>& ids)> onChanged;
    // Each sync's end: ok, or the error.
    std::function<void(bool ok, const std::string& error)> onFinished;

    const std::string& checkpointId() const { return checkpointId_; }

private:
    void begin();
    void send(const std::string& method, const std::string& url, const std::string& body,
              void (CouchSync::*then)(const HttpResult&), const std::string& what);
    void fail(const std::string& why);
    void finish();

    void checkDatabase(const HttpResult& r);
    void checkpointRead(const HttpResult& r);
    void readChanges();
    void changesRead(const HttpResult& r);
    void nextDocument();
    void documentsRead(const HttpResult& r);
    // The server's winning copy of reading_ (with its "_conflicts"), or null when it has none.
    void documentRead(const nlohmann::json& doc);
    void conflictRead(const HttpResult& r);
    void resolve();
    void resolutionWritten(const HttpResult& r);
    void push();
    void pushed(const HttpResult& r);
    void writeCheckpoint();
    void checkpointWritten(const HttpResult& r);

    std::string docUrl(const std::string& id) const;
    // The answer as a JSON value of the shape wanted; fails the sync when it is not.
    bool parsed(const HttpResult& r, nlohmann::json& out, bool object);
    // A database's answer as a JSON object; fails the sync on a missing database, an HTTP
    // failure or a body that is not one.
    bool databaseAnswer(const HttpResult& r, nlohmann::json& out);
    std::string statusText(const HttpResult& r) const;

    std::string url_, device_, checkpointId_;
    HttpClient& http_;
    LocalDocuments& local_;
    Log& log_;
    Limits limits_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    State state_ = State::Idle;
    bool again_ = false;  // asked for while one ran
    int failures_ = 0;
    long lastStatus_ = 0;
    double wait_ = 0;
    std::string lastError_, step_;

    // One sync's state.
    nlohmann::json since_, startSeq_, lastSeq_, checkpointRev_;
    bool checkpointAgrees_ = false;
    std::deque<std::string> toRead_;
    std::set<std::string> queued_, changed_;
    std::map<std::string, nlohmann::json> fetched_;  // read ahead of their turn; null for none on the server
    std::vector<std::string> asked_;                 // the ids of the read on its way
    std::string reading_;
    nlohmann::json winner_;
    std::vector<std::string> conflictRevs_;
    std::size_t nextConflict_ = 0;
    std::vector<nlohmann::json> copies_;
    std::map<std::string, nlohmann::json> sent_;  // the documents of the write on its way
    int pushRounds_ = 0;
    bool morePages_ = false;
};

}  // namespace hexaletra
