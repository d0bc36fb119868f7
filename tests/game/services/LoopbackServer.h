#pragma once
// LoopbackServer: a small HTTP/1.0 server on 127.0.0.1 for tests. It serves
// bodies by path (query included, as the client sent it), answers 404 for
// anything else, and counts the requests per path. One thread, one
// connection at a time.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace wm_test {

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// "http://127.0.0.1:<port>".
    std::string base() const;
    void Serve(const std::string& path, std::string body);
    void Remove(const std::string& path);
    int Hits(const std::string& path) const;
    int TotalHits() const;

private:
    void Loop();
    void Answer(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, std::string> bodies_;
    std::map<std::string, int> hits_;
    std::thread thread_;
};

} // namespace wm_test
