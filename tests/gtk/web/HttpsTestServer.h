#pragma once

#include <gio/gio.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace webtest {

// A web server on 127.0.0.1 over TLS with a certificate of the test's own,
// for pages a WebKit view loads: it answers GET requests for the paths it
// was given and 404 for the rest, and records the paths asked for. Each
// connection is answered on a thread of its own; it accepts while GLib's
// main context runs.
class HttpsTestServer {
public:
    // The certificate and its key, in PEM.
    HttpsTestServer(const std::string& certificatePEM, const std::string& keyPEM);
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    void serve(const std::string& path, std::string contentType, std::string body);
    int port() const { return port_; }
    GTlsCertificate* certificate() const { return certificate_; }
    std::vector<std::string> requestedPaths() const;
    // From now on the handshake requires a client certificate (any is
    // accepted); the DER of each one presented is recorded.
    void requireClientCertificate() { requiresClientCertificate_ = true; }
    std::vector<std::vector<std::uint8_t>> clientCertificates() const;

private:
    static gboolean run(GThreadedSocketService*, GSocketConnection* connection, GObject*, gpointer self);
    void handle(GIOStream* connection);
    void answer(GIOStream* stream);

    GTlsCertificate* certificate_ = nullptr;
    GSocketService* service_ = nullptr;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, std::pair<std::string, std::string>> resources_;
    std::vector<std::string> requested_;
    std::atomic<bool> requiresClientCertificate_{false};
    // Connections still being answered on the service's threads, which the
    // destructor cancels and waits for.
    GCancellable* cancellable_ = nullptr;
    int answering_ = 0;
    std::condition_variable answered_;
    std::vector<std::vector<std::uint8_t>> clientCertificates_;
};

}  // namespace webtest
