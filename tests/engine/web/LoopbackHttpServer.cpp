/*
 * Answers HTTP requests from tests over real loopback sockets. The constructor binds a port that
 * the system picks and starts an accept thread, which gives each connection its own thread to read
 * the target, ask the handler, and send or stall the reply. The accept and stall loops wait in
 * short polls so that they notice stopping_, which the destructor sets before it joins the
 * threads.
 */
#include "tests/engine/web/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace engine::test {
namespace {

constexpr int kPollMilliseconds = 20;

// Port 0 lets the system choose a free port, and getsockname then reads back which one it was. The
// caller owns the returned descriptor.
int BindLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Also true when the peer has hung up, since poll reports that unasked; the recv that follows then
// sees the end. A timeout gives false.
bool Readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, kPollMilliseconds) > 0;
}

// The request line's target; the rest of the head is read and ignored.
std::string ReadTarget(int fd) {
    std::string head;
    char buffer[1024];
    // The head may arrive in several pieces, so the search covers everything received so far.
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) return {};
        head.append(buffer, static_cast<std::size_t>(n));
    }
    // For "GET /hello HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from
    // index 4.
    const std::size_t start = head.find(' ');
    const std::size_t end = head.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos) return {};
    return head.substr(start + 1, end - start - 1);
}

void SendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // MSG_NOSIGNAL turns a write to a departed client into an error return instead of a
        // SIGPIPE that would end the test process.
        const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string Head(const HttpResponse& response, std::size_t announcedLength) {
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " Test\r\nConnection: close\r\n";
    if (response.sendLength) head += "Content-Length: " + std::to_string(announcedLength) + "\r\n";
    for (const std::string& header : response.headers) head += header + "\r\n";
    return head + "\r\n";
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = BindLoopback(port_);
    if (::listen(listener_, 16) != 0) {
        ::close(listener_);
        throw std::runtime_error("listen failed");
    }
    // Started last, because AcceptLoop uses the listening socket at once.
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    // The accept thread is joined first, so connections_ can no longer grow while it is walked.
    acceptThread_.join();
    for (std::thread& connection : connections_) connection.join();
    ::close(listener_);
}

std::string LoopbackHttpServer::Address(std::string_view target) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(target);
}

void LoopbackHttpServer::AcceptLoop() {
    while (!stopping_) {
        if (!Readable(listener_)) continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        std::lock_guard lock(connectionsMutex_);
        connections_.emplace_back([this, connection] { Serve(connection); });
    }
}

void LoopbackHttpServer::Serve(int connection) {
    const std::string target = ReadTarget(connection);
    if (!target.empty()) {
        const HttpResponse response = handler_(target);
        if (response.stallSeconds > 0.0) {
            // Announces one byte more than is ever sent, so the client keeps waiting.
            SendAll(connection, Head(response, response.body.size() + 1));
            Stall(connection, response.stallSeconds);
        } else {
            SendAll(connection, Head(response, response.body.size()) + response.body);
        }
    }
    ::close(connection);
}

// Bytes the client sends are discarded. Only a closed or failed connection counts in clientsLeft_;
// running out of time or stopping the server does not.
void LoopbackHttpServer::Stall(int connection, double seconds) {
    ++stalled_;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!stopping_ && std::chrono::steady_clock::now() < end) {
        if (!Readable(connection)) continue;
        char byte;
        if (::recv(connection, &byte, 1, 0) <= 0) {
            ++clientsLeft_;
            return;
        }
    }
}

RefusingPort::RefusingPort() { socket_ = BindLoopback(port_); }

RefusingPort::~RefusingPort() { ::close(socket_); }

} // namespace engine::test
