/*
 * Answers loopback HTTP requests from an in-memory table on one background thread, one connection
 * at a time. The constructor is already listening when it returns, so a browser can connect at
 * once, and serve() can add pages before or during requests because mutex_ guards the table. The
 * destructor wakes the thread through a pipe and joins it before closing the descriptors it polls.
 */
#include <OrvexSDKKit/testing/LocalWebServer.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace testkit {

LocalWebServer::LocalWebServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("LocalWebServer: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so servers running side by side don't collide;
    // getsockname below reads back the choice.
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0) {
        ::close(listener_);
        throw std::runtime_error("LocalWebServer: cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC) != 0) throw std::runtime_error("LocalWebServer: no pipe");
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    // Started last, because the loop uses listener_ and wakeRead_ straight away.
    thread_ = std::thread([this] { acceptLoop(); });
}

LocalWebServer::~LocalWebServer() {
    char byte = 0;
    [[maybe_unused]] auto written = ::write(wakeWrite_, &byte, 1);
    thread_.join();
    ::close(listener_);
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

void LocalWebServer::serve(const std::string& path, std::string contentType, std::string body) {
    std::lock_guard lock(mutex_);
    // Serving a path again replaces its entry. The key must equal the request target exactly,
    // query string included.
    resources_[path] = {std::move(contentType), std::move(body)};
}

void LocalWebServer::acceptLoop() {
    for (;;) {
        // With no timeout, the thread sleeps until a connection arrives or the destructor writes
        // its byte.
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked before accepting, so shutdown wins over connections still queued.
        if (fds[1].revents) return;
        int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        answer(client);
        ::close(client);
    }
}

void LocalWebServer::answer(int client) {
    // One request per connection; the headers end the request of a GET.
    std::string request;
    char buffer[4096];
    // Headers may arrive in pieces, so reading goes on until the blank line or 64 KiB. Each wait
    // is limited to five seconds, since a silent client holds up the other connections and the
    // destructor's join.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd fd{client, POLLIN, 0};
        if (::poll(&fd, 1, 5000) <= 0) return;
        auto got = ::read(client, buffer, sizeof buffer);
        if (got <= 0) return;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    std::string path;
    if (request.rfind("GET ", 0) == 0) {
        // For "GET /a.html HTTP/1.1" the second space is at 11, giving the 7 characters "/a.html".
        // Other methods leave the path empty.
        auto end = request.find(' ', 4);
        if (end != std::string::npos) path = request.substr(4, end - 4);
    }
    std::string status = "404 Not Found", type = "text/plain", body = "not found";
    {
        // Held just for the copy, so a slow client doesn't block serve().
        std::lock_guard lock(mutex_);
        auto found = resources_.find(path);
        if (found != resources_.end()) {
            status = "200 OK";
            type = found->second.first;
            body = found->second.second;
        }
    }
    std::string response = "HTTP/1.1 " + status + "\r\nContent-Type: " + type +
                           "\r\nContent-Length: " + std::to_string(body.size()) +
                           "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body;
    std::size_t sent = 0;
    while (sent < response.size()) {
        // One send may take only part of the response. MSG_NOSIGNAL turns a closed connection into
        // an error return instead of a SIGPIPE that would end the test process.
        auto wrote = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) return;
        sent += static_cast<std::size_t>(wrote);
    }
}

}  // namespace testkit
