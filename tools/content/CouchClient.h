#pragma once
// A small synchronous CouchDB client for the content tool: JSON requests to one
// database, over http or https only, with TLS verification, timeouts and a cap on
// the size of an answer. Credentials travel in the request's authorisation, never in
// a URL the tool shows.

#include <memory>
#include <string>

namespace hexaletra {

struct HttpAnswer {
    long status = 0;      // 0 when no answer came
    std::string body;
    std::string error;    // transport error; empty when an answer came
};

class CouchClient {
public:
    // A client of the database at `url`. User and password come from the URL's
    // userinfo, or else from `user`/`password` (for example the environment).
    // Null, with a message, for anything but an http(s) URL of a database.
    static std::unique_ptr<CouchClient> open(const std::string& url, const std::string& user,
                                             const std::string& password, std::string& error);

    // The database URL without credentials: safe to print.
    const std::string& url() const { return url_; }

    // `path` is appended to the database URL ("" for the database itself, "/_bulk_docs").
    HttpAnswer get(const std::string& path);
    HttpAnswer put(const std::string& path, const std::string& body);
    HttpAnswer post(const std::string& path, const std::string& body);

    static constexpr std::size_t maxAnswer = 64u << 20;

private:
    CouchClient() = default;
    HttpAnswer request(const char* method, const std::string& path, const std::string* body);

    std::string url_, user_, password_;
};

// `url` with any user and password taken out; unparseable text comes back as "(a URL)".
std::string withoutCredentials(const std::string& url);

}  // namespace hexaletra
