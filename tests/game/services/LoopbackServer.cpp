/*
 * A background thread accepts connections on a loopback port and answers each request from a map
 * of bodies, while the test's thread changes that map and reads the hit counts. The constructor
 * opens the listening socket before it starts the thread, and the destructor stops the thread
 * before it closes the socket. One mutex guards both maps, since the two threads share them.
 */
#include "tests/game/services/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace wm_test {

LoopbackServer::LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was, for
    // base().
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("loopback server cannot listen");
    }
    port_ = ntohs(address.sin_port);
    // The thread starts last, so Loop finds a listener that is already open.
    thread_ = std::thread([this] { Loop(); });
}

LoopbackServer::~LoopbackServer() {
    stop_ = true;
    // Joining before the close keeps Loop from polling a descriptor that is gone.
    thread_.join();
    ::close(listener_);
}

std::string LoopbackServer::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

void LoopbackServer::Serve(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    bodies_[path] = std::move(body);
}

void LoopbackServer::Remove(const std::string& path) {
    std::lock_guard lock(mutex_);
    bodies_.erase(path);
}

int LoopbackServer::Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = hits_.find(path);
    // Looking the path up with find leaves the map unchanged, so asking about an unrequested path
    // adds no entry.
    return it == hits_.end() ? 0 : it->second;
}

int LoopbackServer::TotalHits() const {
    std::lock_guard lock(mutex_);
    int total = 0;
    for (const auto& [path, count] : hits_) total += count;
    return total;
}

void LoopbackServer::Loop() {
    while (!stop_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 20 ms limit lets an idle loop notice stop_ soon; without it the destructor's join
        // could wait forever for a client.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        Answer(client);
        ::close(client);
    }
}

void LoopbackServer::Answer(int client) {
    std::string request;
    char chunk[1024];
    // A request may arrive in several pieces, so reading goes on until the blank line that ends
    // the headers. If the client closes or fails first, nothing is counted or sent.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::recv(client, chunk, sizeof chunk, 0);
        if (got <= 0) return;
        request.append(chunk, static_cast<std::size_t>(got));
    }
    // The path lies between the first two spaces: in "GET /a?b=1 HTTP/1.0" start is 4 and the path
    // is "/a?b=1".
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    std::string response;
    {
        std::lock_guard lock(mutex_);
        ++hits_[path];
        const auto it = bodies_.find(path);
        const std::string status = it == bodies_.end() ? "404 Not Found" : "200 OK";
        const std::string body = it == bodies_.end() ? std::string{} : it->second;
        response = "HTTP/1.0 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                   "\r\nConnection: close\r\n\r\n" + body;
    }
    // The response is a finished copy, so it is sent without the lock and a slow client does not
    // hold up Serve or Hits. A send may take just part of it, hence the loop.
    std::size_t sent = 0;
    while (sent < response.size()) {
        // MSG_NOSIGNAL turns a connection closed by the client into an error return; otherwise
        // SIGPIPE could end the test process.
        const ssize_t n = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

} // namespace wm_test
