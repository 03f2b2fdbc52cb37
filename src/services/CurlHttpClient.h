#pragma once
// HTTP requests and picture download over libcurl's multi interface, stepped by poll()
// once a frame on the main thread: no threads. Only http and https URLs, and file URLs
// below the one folder the program allows; on redirects only http and https; TLS peers
// are verified; every body has a size cap.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace hexaletra {

class Log;

struct HttpLimits {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 20000;
    std::size_t maxBodyBytes = 8u << 20;   // text bodies
    std::size_t maxImageBytes = 4u << 20;  // picture downloads
    int maxPicturePixels = 4096 * 4096;    // a decoded picture's width × height
};

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(Log* log = nullptr, HttpLimits limits = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void get(const std::string& url, std::function<void(const HttpResult&)> done) override;
    void request(const HttpRequest& request, std::function<void(const HttpResult&)> done) override;
    void getImage(const std::string& url, std::function<void(const ImageResult&)> done) override;
    void poll() override;

    bool setCredentials(const std::string& urlPrefix, const std::string& user, const std::string& password) override;

    // file:// addresses are read only below `fileUrlPrefix` (the site the program names
    // itself); every other address must be http or https.
    void allowFilesUnder(const std::string& fileUrlPrefix);

    std::size_t pending() const { return requests_.size() + ready_.size(); }
    bool busy() const override { return pending() > 0; }

private:
    struct Request;
    bool startEngine();  // at the first request
    void begin(std::unique_ptr<Request> request);
    void finish(Request& request, int curlCode);

    Log* log_;
    HttpLimits limits_;
    void* multi_ = nullptr;  // CURLM*, made at the first request
    bool engineFailed_ = false;
    std::map<void*, std::unique_ptr<Request>> requests_;  // by CURL* handle
    std::vector<std::unique_ptr<Request>> ready_;        // finished, delivered on the next poll
    struct Credentials {
        std::string prefix, user, password;
    };
    std::vector<Credentials> credentials_;  // one a database
    std::string fileFolder_;  // the folder of filePrefix_, as a local path
    std::string filePrefix_;
};

// Decodes a PNG held in memory into 8-bit RGBA; false with a reason when it is not one.
bool decodePicture(const std::string& bytes, int maxPixels, Picture& picture, std::string& error);

}  // namespace hexaletra
