/*
 * Compares the documents of a content file with what the CouchDB database holds and sends only the
 * differences. publish checks the input, makes sure the database is there, looks up the stored
 * revisions and contents, then sorts each document into unchanged, update or creation and posts
 * the last two kinds in batches. The order matters: the lookup needs the database, and an update
 * needs the revision that the lookup found. A failed request ends the run with false and a
 * message, while the refusal of a single document goes into the report and the run continues.
 */
#include "content/Publish.h"

#include <map>

#include "content/CouchClient.h"
#include "platform/Json.h"

namespace hexaletra {

namespace {

using json = nlohmann::json;

// Bounds both the ids of one lookup and the documents of one upload, so that no request grows with
// the content file: 250 documents go out as 100, 100 and 50.
constexpr std::size_t batch = 100;

// What went wrong with an answer, for a message: the status and the server's reason, if any.
std::string describe(const HttpAnswer& a)
{
    // With an error set there is no answer worth describing, so status and body are left out.
    if (!a.error.empty()) return a.error;
    std::string s = "HTTP " + std::to_string(a.status);
    // The body need not be JSON at all; unless it is an object with a string as reason, the
    // message stays with the status.
    const json body = parseJson(a.body);
    if (body.is_object() && body.contains("reason") && body["reason"].is_string())
        s += ": " + body["reason"].get<std::string>();
    if (a.status == 401 || a.status == 403) s += " (check HEXALETRA_DB_USER and HEXALETRA_DB_PASSWORD)";
    return s;
}

// A missing key, a value of another type (1 or "true") and an object that is none all count as
// false, so callers can pass parts of an answer unchecked.
bool isTrue(const json& object, const char* key)
{
    if (!object.is_object()) return false;
    auto it = object.find(key);
    return it != object.end() && *it == json(true);
}

// Works on its own copy, so the caller's document keeps its _rev; a document without one passes
// unchanged.
json withoutRev(json doc)
{
    doc.erase("_rev");
    return doc;
}

// Only a 404 leads to an attempt to create the database. Any other failure, such as a 401, is
// reported as it is, because creating would not cure it.
bool ensureDatabase(CouchClient& db, PublishReport& report, std::string& error)
{
    const HttpAnswer info = db.get("");
    if (info.error.empty() && info.status == 200) return true;
    if (!info.error.empty() || info.status != 404) {
        error = "cannot reach the database " + db.url() + ": " + describe(info);
        return false;
    }
    const HttpAnswer made = db.put("", "");
    // 412: someone else created it in the meantime.
    if (made.error.empty() && (made.status == 201 || made.status == 202 || made.status == 412)) {
        report.databaseCreated = made.status != 412;
        return true;
    }
    error = "cannot create the database " + db.url() + ": " + describe(made);
    return false;
}

// What the lookup found for one id: rev goes back to the server as _rev when the document is
// updated, and a null doc makes publish treat the id as a creation.
struct Existing {
    std::string rev;
    json doc;  // null for a deleted document
};

// The current revision and content of every id that the database holds.
bool fetchExisting(CouchClient& db, const std::vector<std::string>& ids, std::map<std::string, Existing>& out,
                   std::string& error)
{
    for (std::size_t from = 0; from < ids.size(); from += batch) {
        json keys = json::array();
        for (std::size_t i = from; i < ids.size() && i < from + batch; ++i) keys.push_back(ids[i]);
        // Asked with keys, _all_docs gives a row for each id, also for deleted and unknown ones,
        // which the loop below tells apart.
        const HttpAnswer a = db.post("/_all_docs?include_docs=true", json{{"keys", keys}}.dump());
        if (!a.error.empty() || a.status != 200) {
            error = "cannot read the documents of " + db.url() + ": " + describe(a);
            return false;
        }
        std::string why;
        const json body = parseJson(a.body, &why);
        if (!body.is_object() || !body.contains("rows") || !body["rows"].is_array()) {
            error = "the database answered _all_docs with something that is not a row list";
            if (!why.empty()) error += ": " + why;
            return false;
        }
        for (const json& row : body["rows"]) {
            if (!row.is_object() || !row.contains("id") || !row["id"].is_string() || !row.contains("value") ||
                !row["value"].is_object() || !row["value"].contains("rev") || !row["value"]["rev"].is_string())
                continue;  // {"key":..., "error":"not_found"}: not there
            Existing e;
            e.rev = row["value"]["rev"].get<std::string>();
            const bool deleted = isTrue(row["value"], "deleted");
            if (!deleted && row.contains("doc") && row["doc"].is_object()) e.doc = row["doc"];
            out[row["id"].get<std::string>()] = std::move(e);
        }
    }
    return true;
}

}  // namespace

// Checks every document before the first request, so a malformed content file changes nothing on
// the server. True does not mean that every document was written: the caller has to look at
// report.failures. Batches sent before a failing one stay written, and the counters are added to,
// not reset.
bool publish(CouchClient& db, const json& docs, PublishReport& report, std::string& error)
{
    if (!docs.is_array()) {
        error = "the content file has no docs array";
        return false;
    }
    std::vector<std::string> ids;
    for (const json& d : docs) {
        if (!d.is_object() || !d.contains("_id") || !d["_id"].is_string()) {
            error = "a document of the content file has no _id";
            return false;
        }
        ids.push_back(d["_id"].get<std::string>());
    }
    if (!ensureDatabase(db, report, error)) return false;
    std::map<std::string, Existing> existing;
    if (!fetchExisting(db, ids, existing, error)) return false;

    // What to send, and whether each is a creation or an update.
    std::vector<json> changes;
    // The answers name documents by id, so this tells which counter a success belongs to.
    std::map<std::string, bool> isUpdate;
    for (const json& d : docs) {
        const std::string id = d["_id"].get<std::string>();
        json want = withoutRev(d);
        auto it = existing.find(id);
        if (it != existing.end() && !it->second.doc.is_null()) {
            // Both sides are compared without _rev, which differs between file and server even
            // when the content is equal. The order of the keys plays no part in the comparison.
            if (withoutRev(it->second.doc) == want) {
                ++report.unchanged;
                continue;
            }
            // CouchDB refuses to overwrite a document without its current revision. If someone
            // changes it between lookup and upload, that conflict ends up in report.failures.
            want["_rev"] = it->second.rev;
            isUpdate[id] = true;
        } else {
            isUpdate[id] = false;  // new, or deleted earlier: written afresh
        }
        changes.push_back(std::move(want));
    }

    for (std::size_t from = 0; from < changes.size(); from += batch) {
        json body = {{"docs", json::array()}};
        for (std::size_t i = from; i < changes.size() && i < from + batch; ++i) body["docs"].push_back(changes[i]);
        const HttpAnswer a = db.post("/_bulk_docs", body.dump());
        // Success here covers the request alone; each document has its own result, which may still
        // be a conflict.
        if (!a.error.empty() || (a.status != 201 && a.status != 200)) {
            error = "the database refused the upload: " + describe(a);
            return false;
        }
        const json results = parseJson(a.body);
        if (!results.is_array()) {
            error = "the database answered _bulk_docs with something that is not a result list";
            return false;
        }
        const std::size_t sent = body["docs"].size();
        if (results.size() != sent)
            report.failures.push_back("the database gave " + std::to_string(results.size()) + " results for " +
                                      std::to_string(sent) + " documents");
        for (const json& r : results) {
            const std::string id = r.is_object() && r.contains("id") && r["id"].is_string() ? r["id"].get<std::string>() : "";
            const bool ok = isTrue(r, "ok");
            // The count check keeps an id that was never sent from being added to the map and
            // counted as a creation.
            if (ok && isUpdate.count(id)) {
                ++(isUpdate[id] ? report.updated : report.created);
            } else {
                std::string why = r.is_object() && r.contains("error") && r["error"].is_string()
                                      ? r["error"].get<std::string>()
                                      : "no result";
                if (r.is_object() && r.contains("reason") && r["reason"].is_string())
                    why += ": " + r["reason"].get<std::string>();
                report.failures.push_back((id.empty() ? std::string("(a document)") : id) + ": " + why);
            }
        }
    }
    return true;
}

}  // namespace hexaletra
