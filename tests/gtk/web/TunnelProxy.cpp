/*
 * Runs a small proxy on threads so a test can see which tunnels a client asks for. The constructor
 * opens a loopback listener and starts the accept loop, which gives each client its own thread.
 * That thread does the HTTP CONNECT or SOCKS 5 handshake, connects to the requested host, confirms
 * to the client and then copies bytes both ways until one side ends. The records, sockets and
 * thread list are shared under one mutex. Sockets are shut down when a tunnel ends but closed in
 * the destructor, after the threads have been joined.
 */
#include "gtk/web/TunnelProxy.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include <OrvexSDKKit/platform/values/Base64.h>

namespace webtest {

namespace {

// A stream may deliver fewer bytes than asked, so this loops until the size is met. A size of zero
// succeeds without reading, which an empty user name or password relies on.
bool readExactly(int fd, void* buffer, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        const ssize_t got = ::recv(fd, bytes, size, 0);
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool writeAll(int fd, const void* buffer, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    while (size > 0) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // could end the whole test process.
        const ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool writeText(int fd, const std::string& text) { return writeAll(fd, text.data(), text.size()); }

// The request head up to its empty line.
std::optional<std::string> readHead(int fd) {
    std::string head;
    char c;
    // Reads one byte at a time so that nothing after the empty line is consumed: those bytes
    // belong to the tunnel. The limit stops a head that never ends.
    while (head.size() < 16384) {
        if (::recv(fd, &c, 1, 0) != 1) return std::nullopt;
        head += c;
        if (head.ends_with("\r\n\r\n")) return head;
    }
    return std::nullopt;
}

// Tries the first IPv4 address found and returns -1 on failure. The caller owns the descriptor it
// gets.
int connectTo(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(fd, found->ai_addr, found->ai_addrlen) != 0) {
        ::close(fd);
        fd = -1;
    }
    ::freeaddrinfo(found);
    return fd;
}

void relay(int a, int b) {
    char buffer[16384];
    pollfd fds[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
    for (;;) {
        // Thirty seconds without traffic on either side, or a poll error, ends the tunnel.
        if (::poll(fds, 2, 30000) <= 0) return;
        for (int i = 0; i < 2; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t got = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
            // End of stream on one side ends both directions; 1 - i picks the other socket.
            if (got <= 0 || !writeAll(fds[1 - i].fd, buffer, static_cast<std::size_t>(got))) return;
        }
    }
}

}  // namespace

TunnelProxy::TunnelProxy(Kind kind, std::optional<Credential> required) : kind_(kind), required_(std::move(required)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the address is still 0, so the system picks a free one, and getsockname reads it
    // back. Tests can therefore run side by side.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("the test proxy cannot listen");
    }
    port_ = ntohs(address.sin_port);
    // Started last, when the listener and port are ready for the new thread.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

TunnelProxy::~TunnelProxy() {
    // The flag is set before the shutdown, which on Linux wakes the blocked accept with an error,
    // so the loop ends either way.
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    // Once the acceptor is gone, no thread can be added to threads_ any more, and the joins below
    // need no lock.
    acceptor_.join();
    {
        std::lock_guard lock(mutex_);
        // Wakes threads blocked in recv or poll. The lock must be released before the joins,
        // because those threads may need it to finish.
        for (int fd : sockets_) ::shutdown(fd, SHUT_RDWR);
    }
    for (auto& thread : threads_) thread.join();
    // Closing waits until now so that no descriptor number is reused while a thread or the loop
    // above still refers to it.
    for (int fd : sockets_) ::close(fd);
    ::close(listener_);
}

std::vector<std::string> TunnelProxy::targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
}

std::vector<std::string> TunnelProxy::credentialsGiven() const {
    std::lock_guard lock(mutex_);
    return credentials_;
}

void TunnelProxy::record(std::vector<std::string>& list, std::string text) {
    std::lock_guard lock(mutex_);
    list.push_back(std::move(text));
}

void TunnelProxy::acceptLoop() {
    while (!stopping_) {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        ++connections_;
        // Taken after accept returns, so the lock is not held while waiting for a client. The new
        // thread may block on it briefly until this pass ends.
        std::lock_guard lock(mutex_);
        sockets_.push_back(client);
        threads_.emplace_back([this, client] { serve(client); });
    }
}

void TunnelProxy::serve(int client) {
    std::string host;
    int port = 0;
    const bool open = kind_ == Kind::httpConnect ? httpConnect(client, host, port) : socks5(client, host, port);
    if (open) {
        const int upstream = connectTo(host, port);
        if (upstream >= 0) {
            {
                // Registered before relaying, so the destructor can interrupt this socket too.
                std::lock_guard lock(mutex_);
                sockets_.push_back(upstream);
            }
            // Success is confirmed after the upstream connection stands; if that failed, the
            // client just sees its connection end.
            if (kind_ == Kind::httpConnect) {
                writeText(client, "HTTP/1.1 200 Connection Established\r\n\r\n");
            } else {
                // A SOCKS 5 success reply with an all-zero IPv4 address and port as the bound
                // address.
                const unsigned char reply[] = {5, 0, 0, 1, 0, 0, 0, 0, 0, 0};
                writeAll(client, reply, sizeof reply);
            }
            relay(client, upstream);
            ::shutdown(upstream, SHUT_RDWR);
        }
    }
    ::shutdown(client, SHUT_RDWR);
}

bool TunnelProxy::httpConnect(int client, std::string& host, int& port) {
    // Loops because a client may answer the 407 on the same connection; if it closes instead,
    // readHead fails and ends the loop.
    for (;;) {
        auto head = readHead(client);
        if (!head || !head->starts_with("CONNECT ")) return false;
        // Position 8 follows "CONNECT ". In "CONNECT localhost:8443 HTTP/1.1" the next space is at
        // 22, so the target is the 14 characters "localhost:8443".
        const auto end = head->find(' ', 8);
        const std::string target = head->substr(8, end - 8);
        const auto colon = target.rfind(':');
        host = target.substr(0, colon);
        port = std::stoi(target.substr(colon + 1));
        if (!required_) {
            record(targets_, target);
            return true;
        }
        std::string given;
        // The leading line break ties the match to the start of a header line.
        const std::string key = "\r\nProxy-Authorization: Basic ";
        if (auto at = head->find(key); at != std::string::npos) {
            const auto start = at + key.size();
            auto decoded = platform::base64Decode(head->substr(start, head->find("\r\n", start) - start));
            if (decoded) given = decoded->toString();
        }
        // Recorded before the comparison, so wrong credentials show as well; a missing or
        // undecodable one counts as "(none)".
        record(credentials_, given.empty() ? "(none)" : given);
        if (given == required_->username + ":" + required_->password) {
            record(targets_, target);
            return true;
        }
        if (!writeText(client,
                       "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"test\", "
                       "charset=\"UTF-8\"\r\n"
                       "Content-Length: 0\r\n\r\n")) {
            return false;
        }
    }
}

bool TunnelProxy::socks5(int client, std::string& host, int& port) {
    unsigned char greeting[2];
    if (!readExactly(client, greeting, 2) || greeting[0] != 5) return false;
    // The second greeting byte says how many method bytes follow, from 0 to 255.
    std::vector<unsigned char> methods(greeting[1]);
    if (!readExactly(client, methods.data(), methods.size())) return false;
    // Method 2 is user name and password, method 0 is no authentication; 0xff below tells the
    // client that none of its offers will do.
    const unsigned char wanted = required_ ? 2 : 0;
    bool offered = false;
    for (auto method : methods) offered |= method == wanted;
    const unsigned char choice[] = {5, static_cast<unsigned char>(offered ? wanted : 0xff)};
    if (!writeAll(client, choice, 2) || !offered) return false;
    if (required_) {
        unsigned char version, length;
        if (!readExactly(client, &version, 1) || !readExactly(client, &length, 1)) return false;
        std::string user(length, '\0');
        if (!readExactly(client, user.data(), length) || !readExactly(client, &length, 1)) return false;
        std::string password(length, '\0');
        if (!readExactly(client, password.data(), length)) return false;
        record(credentials_, user + ":" + password);
        const bool right = user == required_->username && password == required_->password;
        const unsigned char status[] = {1, static_cast<unsigned char>(right ? 0 : 1)};
        if (!writeAll(client, status, 2) || !right) return false;
    }
    unsigned char request[4];
    // Command 1 is CONNECT, the one command served here.
    if (!readExactly(client, request, 4) || request[1] != 1) return false;
    // Type 1 is a raw IPv4 address and type 3 a length-prefixed name. The name is kept as sent, so
    // the record shows whether the client resolved it.
    if (request[3] == 1) {
        unsigned char address[4];
        if (!readExactly(client, address, 4)) return false;
        char text[INET_ADDRSTRLEN];
        ::inet_ntop(AF_INET, address, text, sizeof text);
        host = text;
    } else if (request[3] == 3) {
        unsigned char length;
        if (!readExactly(client, &length, 1)) return false;
        host.assign(length, '\0');
        if (!readExactly(client, host.data(), length)) return false;
    } else {
        return false;
    }
    unsigned char portBytes[2];
    if (!readExactly(client, portBytes, 2)) return false;
    // The port is in network order: bytes 0x20 and 0xFB give 32 * 256 + 251 = 8443.
    port = portBytes[0] << 8 | portBytes[1];
    record(targets_, host + ":" + std::to_string(port));
    return true;
}

}  // namespace webtest
