/*
 * Runs a sync as a chain of requests, where the handler of one answer sends the next request.
 * begin clears the state of the run and opens the database; the checkpoint and the changes follow.
 * nextDocument is the hub: it takes queued ids in turn, asks for further pages, and goes on to
 * push once nothing is left to read. push comes back to the hub after each write until no local
 * change remains, and then the checkpoint is written. A run ends in fail, which starts a pause, or
 * in finish, which goes idle.
 */
#include "sync/CouchSync.h"

#include <algorithm>
#include <cmath>

#include "platform/HttpClient.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "sync/LocalDocuments.h"

namespace hexaletra {

namespace {

using nlohmann::json;

// Ids of the progress documents; anything else in the database is another program's.
bool ours(const std::string& id)
{
    // rfind with position 0 can match only at the start, so this is a prefix test.
    return id == "settings" || id.rfind("day:", 0) == 0 || id.rfind("earlier:", 0) == 0;
}

// A document as the server sent it, without what the server adds.
json bare(json doc)
{
    if (!doc.is_object()) return doc;
    // These fields tell of revisions, not progress; left in, they would make equal contents
    // compare as different in resolve.
    for (const char* field : {"_rev", "_conflicts", "_revisions", "_revs_info", "_deleted_conflicts"}) doc.erase(field);
    return doc;
}

// A document as one of the progress documents it claims to be.
bool readable(const json& doc) { return LocalDocuments::merged(doc, doc).has_value(); }

std::string seconds(double s) { return std::to_string(static_cast<long long>(std::lround(s))) + " s"; }

}  // namespace

CouchSync::CouchSync(std::string databaseUrl, std::string device, HttpClient& http, LocalDocuments& local, Log& log,
                     Limits limits)
    : url_(std::move(databaseUrl)), device_(std::move(device)), http_(http), local_(local), log_(log), limits_(limits)
{
    while (!url_.empty() && url_.back() == '/') url_.pop_back();
    // CouchDB neither replicates _local documents nor lists them in _changes, so writing the
    // checkpoint causes no new change to read.
    checkpointId_ = "_local/hexaletra-" + device_;
}

// An HTTP answer may still arrive after this; the callback made in send looks at the flag before
// it touches the object.
CouchSync::~CouchSync() { *alive_ = false; }

void CouchSync::request()
{
    // During a pause this only sets again_, and the retry's begin clears it, because that run
    // sends the new changes anyway.
    if (state_ == State::Idle)
        begin();
    else
        again_ = true;
}

void CouchSync::step(double secondsPassed)
{
    if (state_ != State::Waiting) return;
    wait_ -= secondsPassed;
    if (wait_ <= 0) begin();
}

void CouchSync::retryNow()
{
    if (state_ == State::Waiting) begin();
}

void CouchSync::begin()
{
    state_ = State::Running;
    // Requests made up to now are served by this run; only one made from here on calls for
    // another. failures_ is left as it is, so that the pauses keep growing until a run ends well.
    again_ = false;
    wait_ = 0;
    since_ = startSeq_ = lastSeq_ = checkpointRev_ = json();
    checkpointAgrees_ = morePages_ = false;
    toRead_.clear();
    fetched_.clear();
    asked_.clear();
    queued_.clear();
    changed_.clear();
    sent_.clear();
    pushRounds_ = 0;
    local_.useDatabase(urlForLog(url_));
    send("GET", url_, "", &CouchSync::checkDatabase, "opening the database");
}

void CouchSync::send(const std::string& method, const std::string& url, const std::string& body,
                     void (CouchSync::*then)(const HttpResult&), const std::string& what)
{
    // Kept for the error texts: statusText and parsed name the request by it.
    step_ = what;
    std::weak_ptr<bool> alive = alive_;
    http_.request(HttpRequest{method, url, body, "application/json"}, [this, alive, then](const HttpResult& r) {
        // The lock fails once the object is gone, and the flag covers an answer that comes while
        // it is being destroyed.
        const auto token = alive.lock();
        if (!token || !*token) return;
        // Set before the handler runs, so that an onFinished called from it already sees this
        // answer's status.
        lastStatus_ = r.status;
        (this->*then)(r);
    });
}

std::string CouchSync::statusText(const HttpResult& r) const
{
    if (r.status == 401 || r.status == 403)
        return "the database at " + urlForLog(url_) + " refused the name or password (HTTP " +
               std::to_string(r.status) + ")";
    return step_ + " failed: " + withoutUserInfo(r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error);
}

void CouchSync::fail(const std::string& why)
{
    ++failures_;
    // With the default limits the pauses are 5, 10, 20 seconds and so on; the eighth would be 5 *
    // 128 = 640 and is cut to 600.
    wait_ = std::min(limits_.firstRetrySeconds * std::pow(2.0, failures_ - 1), limits_.lastRetrySeconds);
    state_ = State::Waiting;
    lastError_ = why;
    log_.error("Sync: " + why + "; local progress kept, next try in " + seconds(wait_));
    if (onFinished) onFinished(false, lastError_);
}

void CouchSync::finish()
{
    state_ = State::Idle;
    failures_ = 0;
    lastError_.clear();
    log_.info("Sync: done with " + urlForLog(url_) + ", " + std::to_string(changed_.size()) +
              " documents changed by the server's");
    // Moved out before the callbacks run: onChanged may call request, which starts a new run at
    // once in the idle state, and begin clears changed_.
    const std::set<std::string> changed = std::move(changed_);
    changed_.clear();
    if (!changed.empty() && onChanged) onChanged(changed);
    if (onFinished) onFinished(true, "");
    // A callback may have started the next run already; the state test keeps a second one from
    // starting over it.
    if (again_ && state_ == State::Idle) begin();
}

// With `object` false a JSON list is wanted, as _bulk_docs answers. On false the sync has already
// failed, so the caller must just return.
bool CouchSync::parsed(const HttpResult& r, json& out, bool object)
{
    std::string why;
    out = parseJson(r.body, &why);
    if (!out.is_discarded() && (object ? out.is_object() : out.is_array())) return true;
    fail("the answer to " + step_ + " is not what a CouchDB database sends (" +
         (why.empty() ? std::string(object ? "not a JSON object" : "not a JSON list") : why) + ")");
    return false;
}

bool CouchSync::databaseAnswer(const HttpResult& r, json& out)
{
    if (r.status == 404) {
        fail("there is no database at " + urlForLog(url_) + " (HTTP 404)");
        return false;
    }
    if (!r.ok) {
        fail(statusText(r));
        return false;
    }
    return parsed(r, out, true);
}

std::string CouchSync::docUrl(const std::string& id) const
{
    // The slash after _local is part of the path and must stay unencoded; substr(7) drops those
    // seven characters, and only the rest is encoded.
    if (id.rfind("_local/", 0) == 0) return url_ + "/_local/" + percentEncode(id.substr(7));
    return url_ + "/" + percentEncode(id);
}

// 1. The database -------------------------------------------------------------------------

void CouchSync::checkDatabase(const HttpResult& r)
{
    json info;
    if (!databaseAnswer(r, info)) return;
    send("GET", docUrl(checkpointId_), "", &CouchSync::checkpointRead, "reading the checkpoint");
}

// 2. The checkpoint -----------------------------------------------------------------------

void CouchSync::checkpointRead(const HttpResult& r)
{
    json remote;
    // No checkpoint on the server yet, as on a device's first sync. checkpointRev_ stays null, and
    // writeCheckpoint then creates the document without a _rev.
    if (r.status == 404) {
        remote = json::object();
    } else if (!r.ok) {
        return fail(statusText(r));
    } else if (!parsed(r, remote, true)) {
        return;
    }
    // Kept even when the checkpoints turn out to differ, since CouchDB overwrites a document only
    // on its current revision.
    if (const auto rev = remote.find("_rev"); rev != remote.end() && rev->is_string()) checkpointRev_ = *rev;
    const json local = local_.since();
    const auto remoteSeq = remote.find("last_seq");
    // Compared as JSON values, so the text "12" and the number 12 do not agree. A null local point
    // never agrees.
    checkpointAgrees_ = !local.is_null() && remoteSeq != remote.end() && *remoteSeq == local;
    if (!local.is_null() && !checkpointAgrees_)
        log_.info("Sync: this device's checkpoint and the server's differ; the changes are read from the start");
    since_ = startSeq_ = checkpointAgrees_ ? local : json(0);
    readChanges();
}

// 3. The server's changes -----------------------------------------------------------------

void CouchSync::readChanges()
{
    // A text sequence goes out without the JSON quotes that dump would add; a number is dumped as
    // its digits.
    const std::string since = since_.is_string() ? percentEncode(since_.get<std::string>()) : since_.dump();
    // style=all_docs lists every leaf revision, not just the winner's, and the comparison in
    // changesRead needs them all to notice a conflict.
    send("GET", url_ + "/_changes?style=all_docs&limit=" + std::to_string(limits_.changesPage) + "&since=" + since, "",
         &CouchSync::changesRead, "reading the changes");
}

void CouchSync::changesRead(const HttpResult& r)
{
    json answer;
    if (!databaseAnswer(r, answer)) return;
    const auto results = answer.find("results");
    const auto last = answer.find("last_seq");
    if (results == answer.end() || !results->is_array() || last == answer.end() || last->is_null()) {
        fail("the answer to " + step_ + " has no results or no last_seq");
        return;
    }
    for (const json& change : *results) {
        const auto id = change.is_object() ? change.find("id") : change.end();
        if (!change.is_object() || id == change.end() || !id->is_string()) continue;
        const std::string name = id->get<std::string>();
        // queued_ lasts the whole run, so an id listed again on a later page is not read twice.
        // Documents refused in pushed go straight into toRead_ and get past this test.
        if (!ours(name) || queued_.contains(name)) continue;
        std::set<std::string> revs;
        if (const auto leaves = change.find("changes"); leaves != change.end() && leaves->is_array())
            for (const json& leaf : *leaves)
                if (leaf.is_object() && leaf.contains("rev") && leaf["rev"].is_string()) revs.insert(leaf["rev"]);
        const std::optional<LocalRecord> mine = local_.get(name);
        // With 3-a held here, the leaves {3-a} are passed over, while {3-a, 3-b} are read because
        // of the conflict. A record with unsent changes may be passed over too: push sends it on
        // that same revision.
        if (mine && !mine->rev.empty() && revs == std::set<std::string>{mine->rev}) continue;  // ours already
        queued_.insert(name);
        toRead_.push_back(name);
    }
    lastSeq_ = *last;
    // Counts the whole answer, other programs' documents included. With a page of 200, 199 changes
    // end the reading, and exactly 200 cost one more request, which may come back empty.
    morePages_ = static_cast<int>(results->size()) >= limits_.changesPage;
    nextDocument();
}

void CouchSync::nextDocument()
{
    if (toRead_.empty()) {
        // The next page of changes is asked for only when the queue is empty, so the documents of
        // one page are dealt with before the next is listed.
        if (morePages_) {
            morePages_ = false;
            since_ = lastSeq_;
            return readChanges();
        }
        return push();
    }
    // Only the front id decides whether to ask; the request then takes along the ids behind it, up
    // to readPage.
    if (!fetched_.contains(toRead_.front())) {
        // The next page of documents to read, in one request.
        asked_.clear();
        json keys = json::array();
        for (const std::string& id : toRead_) {
            if (static_cast<int>(asked_.size()) >= limits_.readPage) break;
            if (fetched_.contains(id) || std::find(asked_.begin(), asked_.end(), id) != asked_.end()) continue;
            asked_.push_back(id);
            keys.push_back(id);
        }
        return send("POST", url_ + "/_all_docs?include_docs=true&conflicts=true", json{{"keys", keys}}.dump(),
                    &CouchSync::documentsRead, "reading the server's documents");
    }
    reading_ = toRead_.front();
    toRead_.pop_front();
    const json doc = std::move(fetched_[reading_]);
    // Erased so that a document queued again after a refused write is fetched afresh instead of
    // being merged from this old copy.
    fetched_.erase(reading_);
    documentRead(doc);
}

void CouchSync::documentsRead(const HttpResult& r)
{
    json answer;
    if (!databaseAnswer(r, answer)) return;
    const auto rows = answer.find("rows");
    if (rows == answer.end() || !rows->is_array()) return fail("the answer to " + step_ + " has no rows");
    std::map<std::string, json> read;
    for (const json& row : *rows) {
        const auto key = row.is_object() ? row.find("key") : row.end();
        if (key == row.end() || !key->is_string()) continue;
        // A document deleted on the server, or never there, reads as none.
        const auto doc = row.find("doc");
        read[key->get<std::string>()] = doc != row.end() && doc->is_object() ? *doc : json();
    }
    // A missing row must not pass for a deleted document, which would make documentRead send this
    // device's copy up as new.
    for (const std::string& id : asked_)
        if (!read.contains(id)) return fail("the answer to " + step_ + " has no row for " + id);
    for (const std::string& id : asked_) fetched_[id] = std::move(read[id]);
    // The page's copies are stored as one change of the save file.
    local_.transaction([this] { nextDocument(); });
}

void CouchSync::documentRead(const json& doc)
{
    winner_ = json();
    conflictRevs_.clear();
    nextConflict_ = 0;
    copies_.clear();
    if (doc.is_null()) {
        // Deleted on the server (or never there): this device's copy goes up again.
        if (std::optional<LocalRecord> mine = local_.get(reading_)) {
            log_.info("Sync: " + reading_ + " is gone from the server; this device's copy is sent again");
            // Without a revision push sends no _rev, and the document is created anew.
            mine->rev.clear();
            mine->dirty = true;
            local_.put(reading_, *mine);
        }
        return nextDocument();
    }
    winner_ = doc;
    // The winner is the first of the copies; resolve relies on that when it compares against
    // copies_.front().
    copies_.push_back(winner_);
    if (const auto conflicts = winner_.find("_conflicts"); conflicts != winner_.end() && conflicts->is_array())
        for (const json& rev : *conflicts)
            if (rev.is_string()) conflictRevs_.push_back(rev);
    if (conflictRevs_.empty()) return resolve();
    send("GET", docUrl(reading_) + "?rev=" + percentEncode(conflictRevs_.front()), "", &CouchSync::conflictRead,
         "reading a conflicting copy of " + reading_);
}

void CouchSync::conflictRead(const HttpResult& r)
{
    // A revision gone meanwhile (resolved by another replicator) is simply not merged.
    if (r.status != 404) {
        if (!r.ok) return fail(statusText(r));
        json copy;
        if (!parsed(r, copy, true)) return;
        copies_.push_back(std::move(copy));
    }
    // documentRead asked for index 0, so the count is raised before the test. Skipped revisions
    // leave no gap in copies_, whose positions therefore need not match conflictRevs_.
    if (++nextConflict_ < conflictRevs_.size())
        return send("GET", docUrl(reading_) + "?rev=" + percentEncode(conflictRevs_[nextConflict_]), "",
                    &CouchSync::conflictRead, "reading a conflicting copy of " + reading_);
    resolve();
}

// Folds the server's copies into one, adds this device's copy if it has unsent changes, and stores
// the result. With conflicts it also writes the result back at once; without them, push sends it
// later if it is dirty.
void CouchSync::resolve()
{
    const std::optional<LocalRecord> mine = local_.get(reading_);
    const std::string winnerRev = winner_.value("_rev", std::string());
    json merged = bare(copies_.front());
    bool remoteReadable = readable(merged);
    for (std::size_t i = 1; i < copies_.size(); ++i) {
        const json copy = bare(copies_[i]);
        // Until a readable copy turns up, each copy replaces the one before, so an unreadable
        // winner does not stop a readable conflicting copy from being used.
        if (!remoteReadable) {
            merged = copy;
            remoteReadable = readable(merged);
        } else if (std::optional<json> m = LocalDocuments::merged(merged, copy)) {
            merged = *m;
        } else {
            log_.error("Sync: a conflicting copy of " + reading_ + " is not a progress document; it is left out");
        }
    }
    if (!remoteReadable) {
        if (!mine) {
            log_.error("Sync: the server's " + reading_ + " is not a progress document; it is left alone");
            return nextDocument();
        }
        log_.error("Sync: the server's " + reading_ + " is not a progress document; this device's copy replaces it");
        // Stored on the winner's revision, so that push replaces the server's document instead of
        // being refused as a conflict.
        local_.put(reading_, LocalRecord{mine->doc, winnerRev, true});
        return nextDocument();
    }
    bool dirty = false;
    // Without unsent changes the server's result simply replaces the local copy. With them, the
    // record stays dirty only if the merge differs from the winner; otherwise there is nothing to
    // send.
    if (mine && mine->dirty) {
        if (std::optional<json> m = LocalDocuments::merged(mine->doc, merged)) merged = *m;
        dirty = merged != bare(copies_.front());
    }
    merged["_id"] = reading_;
    // Must come before the put calls below, which overwrite the copy it is compared with.
    if (!mine || mine->doc != merged) changed_.insert(reading_);

    if (conflictRevs_.empty()) {
        local_.put(reading_, LocalRecord{merged, winnerRev, dirty});
        return nextDocument();
    }
    // One revision on the winner's branch, every losing leaf deleted, in one request.
    json docs = json::array();
    json winner = merged;
    winner["_rev"] = winnerRev;
    docs.push_back(winner);
    for (const std::string& rev : conflictRevs_) docs.push_back(json{{"_id", reading_}, {"_rev", rev}, {"_deleted", true}});
    sent_.clear();
    sent_[reading_] = merged;
    // Marked dirty until the answer confirms the write, so a refused or lost request leaves the
    // merge for push to send.
    local_.put(reading_, LocalRecord{merged, winnerRev, true});
    send("POST", url_ + "/_bulk_docs", json{{"docs", docs}}.dump(), &CouchSync::resolutionWritten,
         "writing the merge of " + reading_);
}

void CouchSync::resolutionWritten(const HttpResult& r)
{
    if (!r.ok) return fail(statusText(r));
    json results;
    if (!parsed(r, results, false)) return;
    for (const json& result : results) {
        if (!result.is_object() || result.value("id", std::string()) != reading_) continue;
        // An error for the merged revision leaves the record dirty; push then sends it on the old
        // winner's revision.
        if (!result.contains("rev") || !result["rev"].is_string() || result.contains("error")) break;
        // The first answer for the id is the merged revision's.
        std::optional<LocalRecord> mine = local_.get(reading_);
        if (mine) {
            mine->rev = result["rev"];
            // Play goes on during the request: if the document has changed since it was sent, it
            // stays dirty on the new revision and goes out in a later push.
            mine->dirty = mine->doc != sent_[reading_];
            local_.put(reading_, *mine);
        }
        break;
    }
    // A merge refused (written over meanwhile) stays to be sent, and is read again then.
    nextDocument();
}

// 4. This device's changes ----------------------------------------------------------------

void CouchSync::push()
{
    json docs = json::array();
    sent_.clear();
    for (const std::string& id : local_.dirtyIds()) {
        // The rest waits for the next round: pushed returns to nextDocument, which calls push
        // again until it finds nothing to send.
        if (static_cast<int>(docs.size()) >= limits_.bulkPage) break;
        const std::optional<LocalRecord> mine = local_.get(id);
        if (!mine || !mine->dirty) continue;
        json doc = mine->doc;
        doc["_id"] = id;
        if (!mine->rev.empty()) doc["_rev"] = mine->rev;
        docs.push_back(doc);
        // Kept without the _id and _rev added above, so that pushed compares like with like.
        sent_[id] = mine->doc;
    }
    if (docs.empty()) return writeCheckpoint();
    send("POST", url_ + "/_bulk_docs", json{{"docs", docs}}.dump(), &CouchSync::pushed, "sending this device's changes");
}

void CouchSync::pushed(const HttpResult& r)
{
    if (!r.ok) return fail(statusText(r));
    json results;
    if (!parsed(r, results, false)) return;
    std::vector<std::string> refused;
    bool conflicts = false;
    // The new revisions are stored as one change of the save file.
    local_.transaction([&] {
        for (const json& result : results) {
            if (!result.is_object() || !result.contains("id") || !result["id"].is_string()) continue;
            const std::string id = result["id"];
            if (result.contains("rev") && result["rev"].is_string() && !result.contains("error")) {
                std::optional<LocalRecord> mine = local_.get(id);
                if (!mine) continue;
                mine->rev = result["rev"];
                mine->dirty = mine->doc != sent_[id];
                local_.put(id, *mine);
            } else if (result.value("error", std::string()) == "conflict") {
                conflicts = true;
                // The record stays dirty, so reading the document again merges both sides in
                // resolve, and push sends the result on the newer revision.
                if (std::find(toRead_.begin(), toRead_.end(), id) == toRead_.end()) toRead_.push_back(id);
            } else {
                refused.push_back(
                    id + " (" + withoutUserInfo(result.value("reason", result.value("error", std::string("?")))) + ")");
            }
        }
    });
    // Tested after the transaction, so the revisions of accepted documents are stored even when
    // another was refused.
    if (!refused.empty()) {
        std::string list;
        for (const std::string& what : refused) list += (list.empty() ? "" : ", ") + what;
        return fail("the server refused " + list);
    }
    // Only rounds with a conflict count: three are read again and retried, the fourth fails the
    // sync and leaves the rest to the retry after the pause.
    if (conflicts && ++pushRounds_ > 3) return fail("documents kept changing on the server while they were sent");
    nextDocument();
}

// 5. The checkpoint -----------------------------------------------------------------------

void CouchSync::writeCheckpoint()
{
    // Nothing has moved since an agreed checkpoint, so no write is needed. When the two differed,
    // it is written even if the sequence is the same, to make them agree again.
    if (checkpointAgrees_ && lastSeq_ == startSeq_) return finish();
    json body{{"last_seq", lastSeq_}, {"device", device_}};
    if (!checkpointRev_.is_null()) body["_rev"] = checkpointRev_;
    send("PUT", docUrl(checkpointId_), body.dump(), &CouchSync::checkpointWritten, "writing the checkpoint");
}

void CouchSync::checkpointWritten(const HttpResult& r)
{
    if (!r.ok) return fail(statusText(r));
    // Set only after the server took its copy. If the run is cut off in between, the two differ,
    // and the next sync reads from the start instead of skipping changes.
    local_.setSince(lastSeq_);
    finish();
}

}  // namespace hexaletra
