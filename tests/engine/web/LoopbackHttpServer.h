#pragma once
// LoopbackHttpServer: a minimal HTTP/1.1 server on 127.0.0.1 for tests, one
// thread per connection, one request per connection. The handler maps a
// request target ("/path?query") to a response.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine::test {

struct HttpResponse {
    int status = 200;
    std::string body;
    std::vector<std::string> headers; // extra "Name: value" lines
    /// Without a Content-Length the body ends when the connection closes.
    bool sendLength = true;
    /// Sends the head only, then holds the connection open up to this many
    /// seconds (or until the client leaves).
    double stallSeconds = 0.0;
};

class LoopbackHttpServer {
public:
    using Handler = std::function<HttpResponse(const std::string& target)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    /// "http://127.0.0.1:PORT" + target.
    std::string Address(std::string_view target) const;
    /// Connections that reached a stalling response.
    int stalledClients() const { return stalled_; }
    /// Stalled connections that the client closed before the stall ended.
    int clientsLeftDuringStall() const { return clientsLeft_; }

private:
    void AcceptLoop();
    void Serve(int connection);
    void Stall(int connection, double seconds);

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> stalled_{0};
    std::atomic<int> clientsLeft_{0};
    std::mutex connectionsMutex_;
    std::vector<std::thread> connections_;
    std::thread acceptThread_;
};

/// A port on 127.0.0.1 that refuses connections while this object lives
/// (bound, never listening).
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
};

} // namespace engine::test
