#include "TestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace nettest {

namespace {

int ListenLocal(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 64) != 0) {
        ::close(fd);
        return -1;
    }
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

int ConnectLocal(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool SendAll(int fd, const char* p, std::size_t n)
{
    while (n > 0) {
        const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

int ClosedPort()
{
    int port = -1;
    const int fd = ListenLocal(port);
    if (fd >= 0) ::close(fd);
    return port;
}

TestServer::TestServer(const Routes& routes)
{
    listenFd_ = ListenLocal(relayPort_);
    base_ = "http://127.0.0.1:" + std::to_string(relayPort_);
    routes(server_, base_);
    serverPort_ = server_.bind_to_any_port("127.0.0.1");
    serverThread_ = std::thread([this] { server_.listen_after_bind(); });
    while (serverPort_ > 0 && !server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

TestServer::~TestServer()
{
    stopping_ = true;
    acceptThread_.join();
    for (auto& t : relays_) t.join();
    server_.stop();
    serverThread_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
}

std::vector<std::string> TestServer::Requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return std::vector<std::string>(requests_.begin() + static_cast<std::ptrdiff_t>(firstShown_), requests_.end());
}

void TestServer::ClearRequests()
{
    std::lock_guard<std::mutex> lock(mutex_);
    firstShown_ = requests_.size();
}

void TestServer::AcceptLoop()
{
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int client = ::accept(listenFd_, nullptr, nullptr);
        if (client < 0) continue;
        std::size_t slot;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            slot = requests_.size();
            requests_.emplace_back();
        }
        relays_.emplace_back([this, client, slot] { Relay(client, slot); });
    }
}

void TestServer::Relay(int client, std::size_t slot)
{
    const int upstream = ConnectLocal(serverPort_);
    if (upstream < 0) {
        ::close(client);
        return;
    }
    char buf[16384];
    bool open = true;
    while (open && !stopping_) {
        pollfd p[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
        if (::poll(p, 2, 20) <= 0) continue;
        for (int i = 0; i < 2 && open; ++i) {
            if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::recv(p[i].fd, buf, sizeof buf, 0);
            if (n <= 0) {
                open = false;
                break;
            }
            if (i == 0) {
                std::lock_guard<std::mutex> lock(mutex_);
                requests_[slot].append(buf, static_cast<std::size_t>(n));
            }
            if (!SendAll(i == 0 ? upstream : client, buf, static_cast<std::size_t>(n))) open = false;
        }
    }
    ::close(upstream);
    ::close(client);
}

}  // namespace nettest
