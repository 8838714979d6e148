#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace webtest {

// A proxy on 127.0.0.1 run by the test, HTTP CONNECT or SOCKS 5: it records
// the host and port each tunnel was asked for and relays the bytes. With a
// user name and password it asks for them (HTTP: a 407 challenge; SOCKS 5:
// the user name and password method) and records what it was given.
class TunnelProxy {
public:
    enum class Kind { httpConnect, socks5 };
    struct Credential {
        std::string username;
        std::string password;
    };

    TunnelProxy(Kind kind, std::optional<Credential> required = std::nullopt);
    ~TunnelProxy();
    TunnelProxy(const TunnelProxy&) = delete;
    TunnelProxy& operator=(const TunnelProxy&) = delete;

    int port() const { return port_; }
    // "host:port" of each tunnel opened, in order.
    std::vector<std::string> targets() const;
    // The "user:password" texts the clients gave, right or wrong, where the
    // proxy asks for them; "(none)" for an HTTP request without any.
    std::vector<std::string> credentialsGiven() const;
    // How many connections reached the proxy at all.
    int connections() const { return connections_; }

private:
    void acceptLoop();
    void serve(int client);
    bool httpConnect(int client, std::string& host, int& port);
    bool socks5(int client, std::string& host, int& port);
    void record(std::vector<std::string>& list, std::string text);

    Kind kind_;
    std::optional<Credential> required_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
    std::vector<std::string> credentials_;
    std::vector<int> sockets_;
    std::vector<std::thread> threads_;
    std::thread acceptor_;
};

}  // namespace webtest
