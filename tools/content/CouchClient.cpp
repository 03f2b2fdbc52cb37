/*
 * Turns a database URL into a client and runs blocking HTTP requests against it through libcurl.
 * open() takes the URL apart with curl's own parser, moves the credentials into the object and
 * keeps the bare address. get, put and post append their path to that address and share request(),
 * which makes and frees a curl handle for each call. No connection is therefore kept between
 * calls, and the client's own fields stay as open() left them.
 */
#include "content/CouchClient.h"

#include <curl/curl.h>

namespace hexaletra {

namespace {

// Owns a curl URL handle for one scope. u is null when curl cannot allocate it, so callers test it
// before setting a URL.
struct UrlHandle {
    CURLU* u = curl_url();
    ~UrlHandle() { curl_url_cleanup(u); }
    // A missing part and a failed read both come back empty. curl allocates the text, so it is
    // copied and then given back with curl_free.
    std::string part(CURLUPart which, unsigned flags = 0) const
    {
        char* p = nullptr;
        if (curl_url_get(u, which, &p, flags) != CURLUE_OK || !p) return {};
        std::string s = p;
        curl_free(p);
        return s;
    }
};

// curl reports a refused write only as a general write error; tooLong records that the size cap
// was the reason.
struct Sink {
    std::string body;
    bool tooLong = false;
};

// Called by curl for each piece of the answer. The size is tested before appending, so body never
// exceeds maxAnswer.
std::size_t collect(char* data, std::size_t size, std::size_t n, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const std::size_t len = size * n;
    if (sink->body.size() + len > CouchClient::maxAnswer) {
        sink->tooLong = true;
        return 0;  // ends the transfer
    }
    sink->body.append(data, len);
    return len;
}

}  // namespace

std::string withoutCredentials(const std::string& url)
{
    UrlHandle h;
    if (!h.u || curl_url_set(h.u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return "(a URL)";
    curl_url_set(h.u, CURLUPART_USER, nullptr, 0);
    curl_url_set(h.u, CURLUPART_PASSWORD, nullptr, 0);
    curl_url_set(h.u, CURLUPART_OPTIONS, nullptr, 0);
    const std::string clean = h.part(CURLUPART_URL);
    return clean.empty() ? "(a URL)" : clean;
}

std::unique_ptr<CouchClient> CouchClient::open(const std::string& url, const std::string& user,
                                               const std::string& password, std::string& error)
{
    UrlHandle h;
    if (!h.u || curl_url_set(h.u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        (h.part(CURLUPART_SCHEME) != "http" && h.part(CURLUPART_SCHEME) != "https")) {
        error = "--db must be the http or https URL of a CouchDB database, as in http://127.0.0.1:5984/hexaletra";
        return nullptr;
    }
    // request() appends its path to the end of the URL, so after a query or fragment it would no
    // longer be part of the path.
    if (!h.part(CURLUPART_QUERY).empty() || !h.part(CURLUPART_FRAGMENT).empty()) {
        error = "--db must name a database, without a query or a fragment: " + withoutCredentials(url);
        return nullptr;
    }
    // "/hexaletra/" becomes "/hexaletra", so appending "/_bulk_docs" gives no double slash; a lone
    // "/" becomes empty and is refused.
    std::string path = h.part(CURLUPART_PATH);
    while (!path.empty() && path.back() == '/') path.pop_back();
    if (path.empty()) {
        error = "--db names no database (add its name, as in http://host:5984/hexaletra)";
        return nullptr;
    }

    std::unique_ptr<CouchClient> c(new CouchClient);
    // Decoded here because curl takes the name and password options as plain text: "p%40ss" is
    // stored as "p@ss".
    c->user_ = h.part(CURLUPART_USER, CURLU_URLDECODE);
    c->password_ = h.part(CURLUPART_PASSWORD, CURLU_URLDECODE);
    // The fallback replaces the pair as a whole. A URL with only a user keeps its empty password.
    if (c->user_.empty() && c->password_.empty()) {
        c->user_ = user;
        c->password_ = password;
    }
    // Must happen before url_ is read below, since url() is meant for printing.
    curl_url_set(h.u, CURLUPART_USER, nullptr, 0);
    curl_url_set(h.u, CURLUPART_PASSWORD, nullptr, 0);
    curl_url_set(h.u, CURLUPART_OPTIONS, nullptr, 0);
    curl_url_set(h.u, CURLUPART_PATH, path.c_str(), 0);
    c->url_ = h.part(CURLUPART_URL);
    while (!c->url_.empty() && c->url_.back() == '/') c->url_.pop_back();
    return c;
}

HttpAnswer CouchClient::get(const std::string& path)
{
    return request("GET", path, nullptr);
}

HttpAnswer CouchClient::put(const std::string& path, const std::string& body)
{
    return request("PUT", path, &body);
}

HttpAnswer CouchClient::post(const std::string& path, const std::string& body)
{
    return request("POST", path, &body);
}

// A null body sends no content; an empty string still counts as a body. HTTP statuses such as 404
// or 409 are not errors here: they arrive in status with their body, and error is set only when
// the transfer itself fails.
HttpAnswer CouchClient::request(const char* method, const std::string& path, const std::string* body)
{
    HttpAnswer answer;
    CURL* curl = curl_easy_init();
    if (!curl) {
        answer.error = "could not start an HTTP request";
        return answer;
    }
    Sink sink;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Accept: application/json");
    if (body) headers = curl_slist_append(headers, "Content-Type: application/json");

    const std::string target = url_ + path;
    curl_easy_setopt(curl, CURLOPT_URL, target.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back to the caller as its 3xx status.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Both limits are in seconds; the 120 cover the whole transfer, connecting included.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 120L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    if (!user_.empty() || !password_.empty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(curl, CURLOPT_USERNAME, user_.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.c_str());
    }
    // Replaces only the verb: the post fields below make curl prepare a POST, which then goes out
    // as PUT when method says so.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
    if (body) {
        // curl keeps the pointer without copying, so body must live until the transfer ends. The
        // explicit size keeps curl from measuring it up to the first zero byte.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }

    const CURLcode rc = curl_easy_perform(curl);
    if (rc != CURLE_OK) {
        answer.error = sink.tooLong ? "the answer is larger than " + std::to_string(maxAnswer >> 20) + " MB"
                                    : std::string(errorText[0] ? errorText : curl_easy_strerror(rc));
    } else {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
        answer.body = std::move(sink.body);
    }
    // The handle refers to this list during the transfer, so it is freed only afterwards.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return answer;
}

}  // namespace hexaletra
