#pragma once
// HTTP requests and picture download in the browser, through fetch. Only http and https
// addresses; a timeout and a size cap on every body; pictures are decoded by the browser.
// The answers arrive from the browser's event loop and are delivered from poll(), on the
// next frame, like the desktop's. One client at a time (the page has one).

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace hexaletra {

class Log;

class WebHttpClient final : public HttpClient {
public:
    struct Limits {
        int timeoutMs = 20000;
        std::size_t maxBodyBytes = 8u << 20;
        std::size_t maxImageBytes = 4u << 20;
        int maxPicturePixels = 4096 * 4096;
    };

    explicit WebHttpClient(Log* log, Limits limits);
    explicit WebHttpClient(Log* log) : WebHttpClient(log, Limits{}) {}
    ~WebHttpClient() override;
    WebHttpClient(const WebHttpClient&) = delete;
    WebHttpClient& operator=(const WebHttpClient&) = delete;

    void get(const std::string& url, std::function<void(const HttpResult&)> done) override;
    void request(const HttpRequest& request, std::function<void(const HttpResult&)> done) override;
    void getImage(const std::string& url, std::function<void(const ImageResult&)> done) override;
    void poll() override;
    bool setCredentials(const std::string& urlPrefix, const std::string& user, const std::string& password) override;

    // From the page's script: a request finished. `outcome` 0 is an answer (`status`,
    // `body`), 1 a network failure (`body` says why), 2 an answer over the cap, 3 a timeout.
    void finishText(int id, int outcome, int status, std::string body);
    void finishImage(int id, int outcome, int status, int width, int height, const unsigned char* rgba, std::string why);

    static WebHttpClient* current();

private:
    struct Request {
        std::string method = "GET";
        std::string url;
        std::string body, contentType;
        bool image = false;
        std::function<void(const HttpResult&)> textDone;
        std::function<void(const ImageResult&)> imageDone;
        HttpResult result;
        ImageResult picture;
    };
    void begin(Request request);
    std::string failure(const Request& r, int outcome, int status, const std::string& why) const;

    Log* log_;
    Limits limits_;
    int nextId_ = 1;
    std::map<int, Request> running_;
    std::vector<Request> ready_;
    struct Credentials {
        std::string prefix, authorization;
    };
    std::vector<Credentials> credentials_;  // one a database
};

}  // namespace hexaletra
