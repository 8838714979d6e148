#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace testkit {

// A web server on 127.0.0.1 for pages that a browser in a test loads: it
// answers GET requests for the paths it was given, and 404 for the rest.
// Pages from it are in a secure context, as every loopback origin is.
class LocalWebServer {
public:
    LocalWebServer();
    ~LocalWebServer();
    LocalWebServer(const LocalWebServer&) = delete;
    LocalWebServer& operator=(const LocalWebServer&) = delete;

    void serve(const std::string& path, std::string contentType, std::string body);
    int port() const { return port_; }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return origin() + path; }

private:
    void acceptLoop();
    void answer(int client);

    int listener_ = -1;
    int port_ = 0;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::mutex mutex_;
    std::map<std::string, std::pair<std::string, std::string>> resources_;
    std::thread thread_;
};

}  // namespace testkit
