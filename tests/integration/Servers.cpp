#include "Servers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/HeadlessDriver.h"
#include "startup/Config.h"

extern char** environ;

namespace hexaletra::test {

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

bool waitFor(int fd, short events, int timeoutMs)
{
    pollfd p{fd, events, 0};
    return ::poll(&p, 1, timeoutMs) > 0;
}

void sendAll(int fd, const std::string& data)
{
    std::size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

RawResponse rawRequest(int port, const std::string& method, const std::string& path, const std::string& body,
                       int timeoutMs)
{
    RawResponse r;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return r;
    }
    std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                          "\r\nConnection: close\r\nAccept: application/json\r\n";
    if (!body.empty() || method == "POST" || method == "PUT")
        request += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    request += "\r\n" + body;
    sendAll(fd, request);
    std::string answer;
    char buffer[8192];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!waitFor(fd, POLLIN, 100)) continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (answer.rfind("HTTP/1.", 0) != 0 || answer.size() < 12) return r;
    r.status = std::atoi(answer.c_str() + 9);
    const auto split = answer.find("\r\n\r\n");
    if (split != std::string::npos) r.body = answer.substr(split + 4);
    // Chunked bodies (PouchDB sends some): join the chunks.
    if (answer.substr(0, split).find("Transfer-Encoding: chunked") != std::string::npos ||
        answer.substr(0, split).find("transfer-encoding: chunked") != std::string::npos) {
        std::string joined, rest = r.body;
        for (int guard = 0; guard < 100000; ++guard) {
            const auto eol = rest.find("\r\n");
            if (eol == std::string::npos) break;
            const std::size_t size = std::strtoul(rest.substr(0, eol).c_str(), nullptr, 16);
            if (size == 0 || eol + 2 + size > rest.size()) break;
            joined += rest.substr(eol + 2, size);
            rest = rest.substr(eol + 2 + size + 2 > rest.size() ? rest.size() : eol + 2 + size + 2);
        }
        r.body = joined;
    }
    return r;
}

// PouchDB Server ------------------------------------------------------------------------------

PouchServer::~PouchServer() { stop(); }

bool PouchServer::start(std::string& error)
{
    const std::string script =
        std::string(HEXALETRA_SOURCE_DIR) + "/tests/servers/node_modules/pouchdb-server/bin/pouchdb-server";
    if (!std::filesystem::exists(script)) {
        error = "PouchDB Server is not installed (" + script +
                " is missing): run `npm ci --no-audit --no-fund` in tests/servers";
        return false;
    }
    char folderTemplate[] = "/tmp/hexaletra-pouch-XXXXXX";
    if (!::mkdtemp(folderTemplate)) {
        error = "no temporary folder for PouchDB Server";
        return false;
    }
    folder_ = folderTemplate;
    const std::string logPath = folder_ + "/server-output.txt";
    // PouchDB Server cannot listen on port 0 and say which port it took: it is given a port
    // found free, which another server may take first in a parallel run. Then another one.
    for (int attempt = 0; attempt < 5; ++attempt) {
        port_ = freeLoopbackPort();
        const std::string portText = std::to_string(port_);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        std::vector<std::string> args = {"node", script, "--in-memory", "--host", "127.0.0.1", "--port", portText};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = ::posix_spawnp(&pid_, "node", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            pid_ = -1;
            error = std::string("node could not be started (is Node.js installed?): ") + std::strerror(rc);
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                std::ifstream output(logPath);
                bool taken = false;
                for (std::string line; !taken && std::getline(output, line);)
                    taken = line.find("already in use") != std::string::npos;
                if (taken) break;
                error = "PouchDB Server ended at start; see " + logPath;
                return false;
            }
            const RawResponse r = rawRequest(port_, "GET", "/", {}, 1000);
            if (r.status == 200) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (pid_ < 0) continue;  // its port was taken: another one
        break;
    }
    error = "PouchDB Server did not answer within 30 s; see " + logPath;
    stop();
    return false;
}

void PouchServer::stop()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        bool ended = false;
        for (int i = 0; i < 50 && !ended; ++i) {
            ended = ::waitpid(pid_, &status, WNOHANG) == pid_;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!ended) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        folder_.clear();
    }
}

// Tiny HTTP server ---------------------------------------------------------------------------------

TinyHttpServer::~TinyHttpServer() { stop(); }

bool TinyHttpServer::start(int port)
{
    stop();
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a = loopback(port ? port : port_);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener_, 16) != 0) {
        ::close(listener_);
        listener_ = -1;
        return false;
    }
    socklen_t len = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    running_ = true;
    thread_ = std::thread([this] { serve(); });
    return true;
}

void TinyHttpServer::stop()
{
    if (!running_) return;
    running_ = false;
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
    listener_ = -1;
    std::lock_guard<std::mutex> lock(mutex_);
    for (int fd : hung_) ::close(fd);
    hung_.clear();
}

void TinyHttpServer::misbehave(const std::string& prefix, Mode mode)
{
    std::lock_guard<std::mutex> lock(mutex_);
    prefix_ = prefix;
    mode_ = mode;
    if (mode != Mode::Hang) {
        for (int fd : hung_) ::close(fd);
        hung_.clear();
    }
}

void TinyHttpServer::route(const std::string& path, int status, const std::string& body, const std::string& type,
                           bool announceLength)
{
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = Route{status, body, type, announceLength};
}

std::vector<std::string> TinyHttpServer::heads()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return heads_;
}

int TinyHttpServer::hits(const std::string& pathPart)
{
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (auto& h : heads_) {
        const std::string line = h.substr(0, h.find("\r\n"));
        if (line.find(pathPart) != std::string::npos) ++n;
    }
    return n;
}

void TinyHttpServer::serve()
{
    while (running_) {
        if (!waitFor(listener_, POLLIN, 20)) continue;
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) continue;
        std::string head;
        char buffer[4096];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 &&
               std::chrono::steady_clock::now() < deadline && running_) {
            if (!waitFor(fd, POLLIN, 50)) continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, static_cast<std::size_t>(n));
        }
        answer(fd, head);
    }
}

void TinyHttpServer::answer(int fd, const std::string& head)
{
    std::lock_guard<std::mutex> lock(mutex_);
    heads_.push_back(head);
    const auto firstSpace = head.find(' ');
    const auto secondSpace = head.find(' ', firstSpace + 1);
    const std::string path =
        firstSpace == std::string::npos ? "" : head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    auto reply = [&](int status, const std::string& reason, const std::string& body, const std::string& type,
                     bool announceLength = true) {
        std::string out = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
        if (status >= 300 && status < 400) {
            out += "Location: " + body + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        } else {
            out += "Content-Type: " + type + "\r\n";
            if (announceLength) out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
            out += "Connection: close\r\n\r\n" + body;
        }
        sendAll(fd, out);
        ::close(fd);
    };
    if (!prefix_.empty() && path.rfind(prefix_, 0) == 0) {
        switch (mode_) {
        case Mode::Hang:
            hung_.push_back(fd);  // never answered; closed when the server stops or behaves
            return;
        case Mode::Error500:
            return reply(500, "Internal Server Error", R"({"error":"internal"})", "application/json");
        case Mode::Garbage:
            return reply(200, "OK", "\x01\x02<html>not a document", "text/html");
        case Mode::Answer:
            break;
        }
    }
    auto it = routes_.find(path);
    if (it == routes_.end()) return reply(404, "Not Found", R"({"error":"not_found"})", "application/json");
    const Route& r = it->second;
    reply(r.status, r.status == 200 ? "OK" : "Other", r.body, r.type, r.announceLength);
}

// Stepping -------------------------------------------------------------------------------------------

TinyHttpServer& siteServer()
{
    static TinyHttpServer server;
    static const bool started = [] {
        const bool ok = server.start();
        Config::setSite(server.url());
        server.route("/GAMES/HEXALETRA/iTest.txt", 200, "Hexaletra\n", "text/plain");
        return ok;
    }();
    EXPECT_TRUE(started);
    return server;
}

bool stepUntil(HeadlessDriver& driver, const std::function<bool()>& condition, double realSeconds,
               const std::function<void()>& eachFrame)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        if (eachFrame) eachFrame();
        driver.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace hexaletra::test
