#pragma once

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace quillet::testing {

// An HTTP server on 127.0.0.1 for tests: register handlers on server(), then start(); stopped on destruction.
class LoopbackHTTPServer {
public:
    httplib::Server& server() { return server_; }

    // Binds a free port, serves on a thread and returns once the server is accepting.
    void start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop() issued before the loop has started is lost and would leave the join waiting forever.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }
    ~LoopbackHTTPServer() { stop(); }

    int port() const { return port_; }
    std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace quillet::testing
