#pragma once
// Servers the integration tests run on loopback: PouchDB Server (a CouchDB-protocol
// database, from tests/servers/node_modules) in a process of its own, and a small HTTP
// server on a thread that can answer, hang, fail with 500, send garbage or go away.

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace hexaletra {
class HeadlessDriver;
}

namespace hexaletra::test {

struct RawResponse {
    int status = 0;  // 0 when no answer
    std::string body;
};

// A blocking HTTP/1.1 request to 127.0.0.1:port (Connection: close), bounded by `timeoutMs`.
RawResponse rawRequest(int port, const std::string& method, const std::string& path, const std::string& body = {},
                       int timeoutMs = 5000);

// A port on 127.0.0.1 that nothing listened on a moment ago.
int freeLoopbackPort();

class PouchServer {
public:
    PouchServer() = default;
    ~PouchServer();
    PouchServer(const PouchServer&) = delete;
    PouchServer& operator=(const PouchServer&) = delete;

    // Starts `pouchdb-server --in-memory` in a temporary folder and waits until it answers;
    // false with the reason in `error` when node or the package is missing or it does not come up.
    bool start(std::string& error);
    void stop();
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string folder_;
};

class TinyHttpServer {
public:
    enum class Mode { Answer, Hang, Error500, Garbage };

    TinyHttpServer() = default;
    ~TinyHttpServer();
    TinyHttpServer(const TinyHttpServer&) = delete;
    TinyHttpServer& operator=(const TinyHttpServer&) = delete;

    // Listens on 127.0.0.1:port (0: any free port). Starting again after stop() reuses the port.
    bool start(int port = 0);
    void stop();  // nothing listens any more: connections are refused
    int port() const { return port_; }
    bool listening() const { return running_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // What paths under `prefix` get; other paths always get their route (or 404).
    void misbehave(const std::string& prefix, Mode mode);
    // A 3xx status redirects to `body`; without `announceLength` the body ends with the connection.
    void route(const std::string& path, int status, const std::string& body,
               const std::string& contentType = "application/json", bool announceLength = true);
    // The request heads received so far (request line and headers).
    std::vector<std::string> heads();
    int hits(const std::string& pathPart);

private:
    void serve();
    void answer(int fd, const std::string& head);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> running_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::string prefix_;
    Mode mode_ = Mode::Answer;
    struct Route {
        int status;
        std::string body, type;
        bool announceLength;
    };
    std::map<std::string, Route> routes_;
    std::vector<std::string> heads_;
    std::vector<int> hung_;
};

// Steps the driver, sleeping a little each frame so that real transfers progress, until
// the condition holds or `realSeconds` pass. Each frame adds `frameTime` of game time.
bool stepUntil(HeadlessDriver& driver, const std::function<bool()>& condition, double realSeconds,
               const std::function<void()>& eachFrame = {});

}  // namespace hexaletra::test
