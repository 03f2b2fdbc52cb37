/*
 * Serves HTTP/1.1 on a loopback port from one background thread. The constructor binds, listens
 * and then starts the thread, which takes a connection, reads one request, asks the handler for an
 * answer, records the request and replies. The handler runs on the server's thread outside mutex_,
 * which guards the request list shared with the test's thread.
 */
#include "support/CannedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <sstream>

namespace hexaletra::test {

int loopbackSocket(int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 in the zeroed address asks the system for a free port; getsockname then tells which
    // one it chose.
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

CannedServer::CannedServer(Handler h) : handler_(std::move(h))
{
    fd_ = loopbackSocket(port);
    listen(fd_, 8);
    thread_ = std::thread([this] { serve(); });
}

CannedServer::~CannedServer()
{
    stop_ = true;
    // The join comes before the close because serve() goes on polling and accepting on fd_ until
    // it sees stop_.
    thread_.join();
    close(fd_);
}

std::string CannedServer::url(const std::string& path, const std::string& userinfo) const
{
    return "http://" + userinfo + "127.0.0.1:" + std::to_string(port) + "/" + path;
}

std::vector<CannedServer::Request> CannedServer::requests()
{
    std::lock_guard<std::mutex> l(mutex_);
    return requests_;
}

void CannedServer::clearRequests()
{
    std::lock_guard<std::mutex> l(mutex_);
    requests_.clear();
}

void CannedServer::serve()
{
    while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        // The 50 ms timeout lets an idle server notice stop_; without it the destructor's join
        // would wait for a connection that may not come.
        if (poll(&p, 1, 50) <= 0) continue;
        const int c = accept(fd_, nullptr, nullptr);
        if (c < 0) continue;
        answer(c);
        close(c);
    }
}

void CannedServer::answer(int c)
{
    std::string data;
    char buf[65536];
    std::size_t headerEnd;
    // A read may end inside the head or carry part of the body with it, so bytes gather until the
    // blank line; what follows it starts the body.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) return;
        data.append(buf, static_cast<std::size_t>(n));
    }
    Request r;
    std::istringstream head(data.substr(0, headerEnd));
    std::string line;
    std::getline(head, line);
    std::istringstream first(line);
    first >> r.method >> r.path;
    std::size_t length = 0;
    while (std::getline(head, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon), value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        // Header names are case-insensitive, so they are lowered before the comparisons below.
        for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (name == "content-length") length = std::stoul(value);
        if (name == "authorization") r.authorization = value;
    }
    r.body = data.substr(headerEnd + 4);
    while (r.body.size() < length) {
        const ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        r.body.append(buf, static_cast<std::size_t>(n));
    }
    const Answer a = handler_(r);
    {
        std::lock_guard<std::mutex> l(mutex_);
        // Recorded before the delay and the reply, so a client that has its answer, or was
        // dropped, finds its request already listed.
        requests_.push_back(r);
    }
    if (a.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
    if (a.drop) return;
    const std::string reply = "HTTP/1.1 " + std::to_string(a.status) + " X\r\nContent-Type: " + a.contentType +
                              "\r\nContent-Length: " + std::to_string(a.body.size()) +
                              "\r\nConnection: close\r\n\r\n" + a.body;
    // MSG_NOSIGNAL keeps a client that has hung up from raising SIGPIPE, which would end the test
    // process.
    send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
}

}  // namespace hexaletra::test
