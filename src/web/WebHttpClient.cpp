/*
 * Runs GET requests for text and pictures through the page's script and hands the results to
 * callbacks from poll(). begin() checks the address, files the request in running_ under a new id
 * and starts the fetch. The script later calls an exported C function with that id, and
 * finishText() or finishImage() moves the request to ready_ with its result filled in. poll() then
 * empties ready_ and calls the callbacks, so an answer waits there until the next poll.
 */
#include "web/WebHttpClient.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/Log.h"

namespace hexaletra {

namespace {

// The exported C functions carry no object pointer, so they find the client here; the one
// constructed last is the one they reach.
WebHttpClient* gClient = nullptr;

// Starts a fetch; the page's script reports back through hexaletra_http_text/_image.
EM_JS(void, hx_http_start, (int id, const char* url, int image, double maxBytes, int timeoutMs, int maxPixels,
                            const char* authorization), {
    globalThis.hexaletraPage.httpGet(id, UTF8ToString(url), !!image, maxBytes, timeoutMs, maxPixels,
                                     UTF8ToString(authorization));
});

// Base64 of UTF-8 text, for a Basic authorization header.
std::string base64(const std::string& text)
{
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Three bytes make 24 bits, written as four digits of 6 bits: "Man" becomes "TWFu".
    for (; i + 2 < text.size(); i += 3) {
        const unsigned n = (static_cast<unsigned char>(text[i]) << 16) | (static_cast<unsigned char>(text[i + 1]) << 8) |
                           static_cast<unsigned char>(text[i + 2]);
        out += {digits[(n >> 18) & 63], digits[(n >> 12) & 63], digits[(n >> 6) & 63], digits[n & 63]};
    }
    // One byte left over gives two digits and two signs of padding ("M" becomes "TQ=="); two bytes
    // give three digits and one ("Ma" becomes "TWE=").
    if (i + 1 == text.size()) {
        const unsigned n = static_cast<unsigned char>(text[i]) << 16;
        out += {digits[(n >> 18) & 63], digits[(n >> 12) & 63], '=', '='};
    } else if (i + 2 == text.size()) {
        const unsigned n = (static_cast<unsigned char>(text[i]) << 16) | (static_cast<unsigned char>(text[i + 1]) << 8);
        out += {digits[(n >> 18) & 63], digits[(n >> 12) & 63], digits[(n >> 6) & 63], '='};
    }
    return out;
}

}  // namespace

WebHttpClient::WebHttpClient(Log* log, Limits limits) : log_(log), limits_(limits) { gClient = this; }

WebHttpClient::~WebHttpClient()
{
    // An older client that goes away must not unregister a newer one.
    if (gClient == this) gClient = nullptr;
}

WebHttpClient* WebHttpClient::current() { return gClient; }

bool WebHttpClient::setCredentials(const std::string& urlPrefix, const std::string& user, const std::string& password)
{
    credentialPrefix_ = urlPrefix;
    while (!credentialPrefix_.empty() && credentialPrefix_.back() == '/') credentialPrefix_.pop_back();
    // An empty user clears the header, and requests then go out without credentials.
    authorization_ = user.empty() ? std::string() : "Basic " + base64(user + ":" + password);
    return true;
}

void WebHttpClient::get(const std::string& url, std::function<void(const HttpResult&)> done)
{
    Request r;
    r.url = url;
    r.textDone = std::move(done);
    begin(std::move(r));
}

void WebHttpClient::getImage(const std::string& url, std::function<void(const ImageResult&)> done)
{
    Request r;
    r.url = url;
    r.image = true;
    r.imageDone = std::move(done);
    begin(std::move(r));
}

void WebHttpClient::begin(Request r)
{
    const std::string scheme = urlScheme(r.url);
    if (scheme != "http" && scheme != "https") {
        // A refused address takes the same way out as an answer, so its callback runs from poll()
        // and not inside get(). The error is set in both results because r.image decides which of
        // them is delivered.
        r.result.error = "GET " + urlForLog(r.url) + ": only http and https addresses are allowed";
        r.picture.error = r.result.error;
        if (log_) log_->error(r.result.error);
        ready_.push_back(std::move(r));
        return;
    }
    // Credentials only below the database's own address ("http://host/db" is not "http://host/dbx"),
    // and never with a dot segment, plain or encoded: fetch() takes them out before it sends.
    std::string authorization;
    const std::size_t n = credentialPrefix_.size();
    // compare() fails for an address shorter than the prefix, and the equal length is tested
    // before r.url[n], so that index is read only where a character exists.
    if (!authorization_.empty() && r.url.compare(0, n, credentialPrefix_) == 0 && !hasDotSegment(r.url) &&
        (r.url.size() == n || std::strchr("/?#", r.url[n]) != nullptr))
        authorization = authorization_;
    const int id = nextId_++;
    // The address and the image flag are copied out because r is moved into running_ next. The
    // request is filed before the fetch starts, so a report finds its id there.
    const std::string url = r.url;
    const bool image = r.image;
    running_.emplace(id, std::move(r));
    hx_http_start(id, url.c_str(), image ? 1 : 0,
                  static_cast<double>(image ? limits_.maxImageBytes : limits_.maxBodyBytes), limits_.timeoutMs,
                  limits_.maxPicturePixels, authorization.c_str());
}

std::string WebHttpClient::failure(const Request& r, int outcome, int status, const std::string& why) const
{
    std::string reason;
    switch (outcome) {
    case 0:
        // An empty text means success, and both finish functions rely on that: status 204 returns
        // nothing, status 404 a message.
        if (status >= 200 && status <= 299) return {};
        reason = "HTTP status " + std::to_string(status);
        break;
    case 2: {
        // The shift turns bytes into whole MiB: the default text cap of 8u << 20 reads as 8.
        const std::size_t cap = r.image ? limits_.maxImageBytes : limits_.maxBodyBytes;
        reason = "the answer is larger than " + std::to_string(cap >> 20) + " MiB";
        break;
    }
    case 3:
        reason = "no answer within " + std::to_string(limits_.timeoutMs / 1000) + " s";
        break;
    default:
        reason = why.empty() ? std::string("the request failed") : why;
        break;
    }
    return "GET " + urlForLog(r.url) + ": " + reason;
}

void WebHttpClient::finishText(int id, int outcome, int status, std::string body)
{
    const auto it = running_.find(id);
    // A request leaves running_ at its first report, so a second one with the same id ends here
    // and the callback is not run twice.
    if (it == running_.end()) return;
    Request r = std::move(it->second);
    running_.erase(it);
    r.result.status = outcome == 0 ? status : 0;
    // With outcome 1 the body holds the reason of the failure, not content, so it goes into the
    // message and not into result.body.
    r.result.error = failure(r, outcome, status, outcome == 1 ? body : std::string());
    r.result.ok = r.result.error.empty();
    if (outcome == 0) r.result.body = std::move(body);
    ready_.push_back(std::move(r));
}

void WebHttpClient::finishImage(int id, int outcome, int status, int width, int height, const unsigned char* rgba,
                                std::string why)
{
    const auto it = running_.find(id);
    if (it == running_.end()) return;
    Request r = std::move(it->second);
    running_.erase(it);
    r.picture.error = failure(r, outcome, status, why);
    // A good status can still come with a reason in `why`; the picture then counts as failed.
    if (r.picture.error.empty() && !why.empty()) r.picture.error = "GET " + urlForLog(r.url) + ": " + why;
    // The product is computed in 64 bits: sides of 100000 by 100000 would overflow an int and
    // could slip under the pixel limit.
    if (r.picture.error.empty() &&
        (width <= 0 || height <= 0 || static_cast<long long>(width) * height > limits_.maxPicturePixels || !rgba))
        r.picture.error = "GET " + urlForLog(r.url) + ": the picture's size is not usable";
    if (r.picture.error.empty()) {
        r.picture.ok = true;
        r.picture.picture.width = width;
        r.picture.picture.height = height;
        // Four bytes a pixel, copied, so the result does not depend on the script's buffer after
        // this call.
        r.picture.picture.rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    }
    ready_.push_back(std::move(r));
}

void WebHttpClient::poll()
{
    // Callbacks may start new requests: deliver from a batch of our own.
    auto batch = std::move(ready_);
    // A moved-from vector has no guaranteed content, so it is emptied before callbacks can add to
    // it. A request refused during this loop lands in ready_ and is delivered by the next poll().
    ready_.clear();
    for (auto& r : batch) {
        if (r.image) {
            if (r.imageDone) r.imageDone(r.picture);
        } else if (r.textDone) {
            r.textDone(r.result);
        }
    }
}

}  // namespace hexaletra

extern "C" {

// The explicit length keeps zero bytes inside the body; a null body counts as empty whatever the
// length says. A report that arrives when no client exists is dropped.
EMSCRIPTEN_KEEPALIVE void hexaletra_http_text(int id, int outcome, int status, const char* body, int length)
{
    if (auto* client = hexaletra::WebHttpClient::current())
        client->finishText(id, outcome, status, std::string(body ? body : "", body ? static_cast<std::size_t>(length) : 0));
}

EMSCRIPTEN_KEEPALIVE void hexaletra_http_image(int id, int outcome, int status, int width, int height,
                                               const unsigned char* rgba, const char* why)
{
    // A null `why` becomes an empty text, which finishImage() takes as no complaint.
    if (auto* client = hexaletra::WebHttpClient::current())
        client->finishImage(id, outcome, status, width, height, rgba, why ? why : "");
}
}
