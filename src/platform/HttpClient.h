#pragma once
// HTTP GET and image download, and requests of any method with a body (a database's
// writes). Only http, https and file URLs.
// Results are delivered on the main thread from poll(), in a later frame.

#include <functional>
#include <string>
#include <string_view>

#include "platform/Types.h"

namespace hexaletra {

struct HttpResult {
    bool ok = false;         // the request completed with a 2xx status (or a file was read)
    std::string error;       // why not, when !ok
    long status = 0;         // HTTP status, 0 when none
    std::string body;
};

struct ImageResult {
    bool ok = false;
    std::string error;
    Picture picture;
};

// A request with a method of its own ("POST", "PUT", "DELETE", ...) and a body. The answer
// is awaited as JSON (Accept: application/json).
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::string body;
    std::string contentType = "application/json";  // of the body; none sent without a body
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual void get(const std::string& url, std::function<void(const HttpResult&)> done) = 0;
    // Any method; the result as get()'s, the body of an answer kept whatever its status.
    virtual void request(const HttpRequest& request, std::function<void(const HttpResult&)> done) = 0;
    virtual void getImage(const std::string& url, std::function<void(const ImageResult&)> done) = 0;
    virtual void poll() = 0;
    // True while a request has not been answered yet (a transfer on its way, a result
    // waiting for poll()): the frame loop keeps polling instead of sleeping.
    virtual bool busy() const { return false; }
    // Basic-auth credentials sent with requests whose URL starts with `urlPrefix` (a
    // database's address) and with no other request. Each database its own: a later call for
    // the same prefix replaces its credentials, an empty user removes them. False when this
    // client cannot send them.
    virtual bool setCredentials(const std::string& urlPrefix, const std::string& user, const std::string& password)
    {
        (void)urlPrefix, (void)user, (void)password;
        return false;
    }
};

// Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~).
std::string percentEncode(const std::string& text);

// The scheme of an absolute URL in lower case ("https"); empty when there is none.
std::string urlScheme(const std::string& url);

// Whether the path of `url` (up to its query or fragment) has a "." or ".." segment once
// percent-encoded dots, slashes and backslashes are decoded ("%2e%2e/", "..%2f", ".%2E"),
// a backslash counting as a slash. A server or proxy that normalises such a path serves
// another one than the address seems to name, so no "below this folder" rule holds for it.
bool hasDotSegment(std::string_view url);

// Whether a name and password may go to `url`: over https, or over http to this machine
// (localhost, 127.x.x.x, [::1]); never in the clear to another host.
bool credentialsSafeTo(const std::string& url);

// The server of an http(s) address: its scheme and host (and port), without user
// information or path ("https://couch.example.org:6984"); empty for other addresses.
std::string serverOf(const std::string& url);

// The URL with any user name and password removed, for log lines and error texts.
std::string urlForLog(const std::string& url);
// `text` with the user name and password taken out of every address in it ("scheme://user:pw@host").
std::string withoutUserInfo(std::string_view text);

}  // namespace hexaletra
