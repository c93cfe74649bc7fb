#pragma once
// A local web server for the tests of the page readers: cpp-httplib on 127.0.0.1 behind a
// small relay, also on 127.0.0.1, that records the bytes of every request as they were sent.
// Tests reach the server only through the relay's address, Base().

#include <httplib.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

class TestServer {
public:
    // `routes` adds the handlers; it gets the server and the address the tests use
    // ("http://127.0.0.1:port"), so that pages can point back at the server.
    using Routes = std::function<void(httplib::Server&, const std::string& base)>;
    explicit TestServer(const Routes& routes);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    const std::string& Base() const { return base_; }
    int Port() const { return relayPort_; }
    // The bytes sent by the client, one entry per connection, in the order of connection.
    std::vector<std::string> Requests() const;
    void ClearRequests();
    // Raised when the server goes down: slow handlers look at it.
    const std::atomic<bool>& Stopping() const { return stopping_; }

private:
    void AcceptLoop();
    void Relay(int client, std::size_t slot);

    httplib::Server server_;
    int serverPort_ = -1;
    int listenFd_ = -1;
    int relayPort_ = -1;
    std::string base_;
    std::thread serverThread_;
    std::thread acceptThread_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::size_t firstShown_ = 0;
    std::vector<std::thread> relays_;
};

// A port of 127.0.0.1 on which nothing listens (taken from the system and released).
int ClosedPort();

}  // namespace nettest
