/*
 * Turns each fetch into one HTTP GET and sorts the result into Present, Missing or Failed. The
 * HTTP callback just queues the answer; the caller's callback runs from poll().
 */
#include "services/CouchDatabase.h"

#include "platform/HttpClient.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace hexaletra {

CouchDatabase::CouchDatabase(std::string databaseUrl, HttpClient& http, Log& log)
    : url_(std::move(databaseUrl)), http_(http), log_(log)
{
    while (!url_.empty() && url_.back() == '/') url_.pop_back();
}

CouchDatabase::~CouchDatabase() { *alive_ = false; }

std::string CouchDatabase::documentUrl(const std::string& collection, const std::string& id) const
{
    // The parts are encoded separately so the ':' between them stays literal. The constructor
    // trimmed trailing slashes, so "db//" yields "db/DAYS:20220401".
    return url_ + "/" + percentEncode(collection) + ":" + percentEncode(id);
}

void CouchDatabase::fetch(const std::string& collection, const std::string& id, Callback answer)
{
    const std::string url = documentUrl(collection, id);
    std::weak_ptr<bool> alive = alive_;
    // Raised before the request, so the count is right even if the client answers within get().
    ++inFlight_;
    http_.get(url, [this, alive, url, answer = std::move(answer)](const HttpResult& r) mutable {
        auto token = alive.lock();
        // The database may be gone by now; `this` must not be touched before this test, and the
        // caller's callback is then dropped.
        if (!token || !*token) return;
        --inFlight_;
        DocumentAnswer a;
        // Tested before `ok`, which CurlHttpClient also leaves false for a 404; the other order
        // would report Failed.
        if (r.status == 404) {
            a.status = DocumentAnswer::Status::Missing;
        } else if (!r.ok) {
            a.status = DocumentAnswer::Status::Failed;
            a.error = r.error;
        } else {
            std::string why;
            auto body = parseJson(r.body, &why);
            if (body.is_discarded() || !body.is_object()) {
                a.status = DocumentAnswer::Status::Failed;
                a.error = "GET " + urlForLog(url) + ": the answer is not a JSON document";
                if (!why.empty()) a.error += " (" + why + ")";
                log_.error(a.error);
            } else {
                body.erase("_id");
                body.erase("_rev");
                a.status = DocumentAnswer::Status::Present;
                a.fields = std::move(body);
            }
        }
        queue_.push(std::move(a), std::move(answer));
    });
}

void CouchDatabase::poll() { queue_.deliver(); }

}  // namespace hexaletra
