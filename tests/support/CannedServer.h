#pragma once
// A loopback HTTP server of the tests' own that answers each request from a handler,
// one connection at a time, on a thread of its own; every answer closes its connection.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hexaletra::test {

// A TCP socket bound to a free loopback port (not listening yet).
int loopbackSocket(int& port);

class CannedServer {
public:
    struct Request {
        std::string method, path, authorization, body;
    };
    struct Answer {
        int status;
        std::string body;
        std::string contentType = "application/json";
        int delayMs = 0;    // waits this long before answering
        bool drop = false;  // closes the connection without a word
    };
    using Handler = std::function<Answer(const Request&)>;

    explicit CannedServer(Handler h);
    ~CannedServer();
    CannedServer(const CannedServer&) = delete;
    CannedServer& operator=(const CannedServer&) = delete;

    // "http://[userinfo]127.0.0.1:PORT/" followed by `path`.
    std::string url(const std::string& path, const std::string& userinfo = "") const;
    std::vector<Request> requests();
    void clearRequests();
    int port = 0;

private:
    void serve();
    void answer(int c);

    Handler handler_;
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Request> requests_;
};

}  // namespace hexaletra::test
