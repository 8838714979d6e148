/*
 * Serves canned pages over TLS on a loopback port, with the work split between GLib's main
 * context, which accepts, and worker threads, which answer. A connection passes through run, which
 * counts it, handle, which does the handshake and records a client certificate, and answer, which
 * reads one request and writes one response. The mutex guards the pages, the records and the
 * count, since tests use them while workers run. Destruction relies on that count: it cancels the
 * blocking calls and waits for zero before releasing what the workers use.
 */
#include "gtk/web/HttpsTestServer.h"

#include <stdexcept>

namespace webtest {

HttpsTestServer::HttpsTestServer(const std::string& certificatePEM, const std::string& keyPEM) {
    GError* error = nullptr;
    const std::string pem = certificatePEM + "\n" + keyPEM;
    certificate_ = g_tls_certificate_new_from_pem(pem.c_str(), static_cast<gssize>(pem.size()), &error);
    if (!certificate_) {
        std::string reason = error ? error->message : "no certificate";
        g_clear_error(&error);
        throw std::runtime_error("the test server's certificate: " + reason);
    }
    cancellable_ = g_cancellable_new();
    // At most four connections are answered at the same time.
    service_ = g_threaded_socket_service_new(4);
    GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
    // Port 0 lets the system pick a free port; the real number is read from the bound address
    // below.
    GSocketAddress* address = g_inet_socket_address_new(loopback, 0);
    GSocketAddress* bound = nullptr;
    const bool listening = g_socket_listener_add_address(G_SOCKET_LISTENER(service_), address, G_SOCKET_TYPE_STREAM,
                                                         G_SOCKET_PROTOCOL_TCP, nullptr, &bound, &error);
    g_object_unref(address);
    g_object_unref(loopback);
    if (!listening) {
        std::string reason = error ? error->message : "cannot listen";
        g_clear_error(&error);
        throw std::runtime_error("the test server: " + reason);
    }
    port_ = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound));
    g_object_unref(bound);
    g_signal_connect(service_, "run", G_CALLBACK(run), this);
    g_socket_service_start(service_);
}

// The order matters: accepting stops first, then cancelling wakes workers blocked in a handshake
// or a read, and only when the count is zero are the shared objects released.
HttpsTestServer::~HttpsTestServer() {
    g_socket_service_stop(service_);
    g_socket_listener_close(G_SOCKET_LISTENER(service_));
    g_signal_handlers_disconnect_by_data(service_, this);
    g_cancellable_cancel(cancellable_);
    {
        std::unique_lock lock(mutex_);
        answered_.wait(lock, [this] { return answering_ == 0; });
    }
    g_object_unref(service_);
    g_object_unref(certificate_);
    g_object_unref(cancellable_);
}

void HttpsTestServer::serve(const std::string& path, std::string contentType, std::string body) {
    std::lock_guard lock(mutex_);
    resources_[path] = {std::move(contentType), std::move(body)};
}

std::vector<std::string> HttpsTestServer::requestedPaths() const {
    std::lock_guard lock(mutex_);
    return requested_;
}

std::vector<std::vector<std::uint8_t>> HttpsTestServer::clientCertificates() const {
    std::lock_guard lock(mutex_);
    return clientCertificates_;
}

gboolean HttpsTestServer::run(GThreadedSocketService*, GSocketConnection* connection, GObject*, gpointer self) {
    auto* server = static_cast<HttpsTestServer*>(self);
    {
        // The cancel check and the count share one lock. The destructor cancels before it takes
        // this lock, so a connection is either counted and waited for, or sees the cancel and
        // leaves without touching the rest.
        std::lock_guard lock(server->mutex_);
        if (g_cancellable_is_cancelled(server->cancellable_)) return TRUE;
        ++server->answering_;
    }
    server->handle(G_IO_STREAM(connection));
    std::lock_guard lock(server->mutex_);
    --server->answering_;
    // Notified with the lock still held, so the destructor cannot wake and destroy the condition
    // variable while this call is using it.
    server->answered_.notify_all();
    return TRUE;
}

void HttpsTestServer::handle(GIOStream* connection) {
    GError* error = nullptr;
    auto* server = this;
    GIOStream* tls = g_tls_server_connection_new(connection, server->certificate_, &error);
    if (!tls) {
        g_clear_error(&error);
        return;
    }
    if (server->requiresClientCertificate_) {
        g_object_set(tls, "authentication-mode", G_TLS_AUTHENTICATION_REQUIRED, nullptr);
        // Returning TRUE accepts a certificate that GLib's own verification rejects, such as one
        // issued by a test's private authority.
        g_signal_connect(
            tls, "accept-certificate",
            G_CALLBACK(+[](GTlsConnection*, GTlsCertificate*, GTlsCertificateFlags, gpointer) { return TRUE; }),
            nullptr);
    }
    // After a failed handshake nothing is recorded or answered, so a client that presents no
    // required certificate leaves both lists unchanged.
    if (g_tls_connection_handshake(G_TLS_CONNECTION(tls), cancellable_, &error)) {
        if (GTlsCertificate* peer = g_tls_connection_get_peer_certificate(G_TLS_CONNECTION(tls))) {
            GByteArray* der = nullptr;
            // g_object_get hands over a reference to the byte array, which is why it is released
            // after copying.
            g_object_get(peer, "certificate", &der, nullptr);
            if (der) {
                std::lock_guard lock(server->mutex_);
                server->clientCertificates_.emplace_back(der->data, der->data + der->len);
                g_byte_array_unref(der);
            }
        }
        server->answer(tls);
    }
    g_clear_error(&error);
    g_io_stream_close(tls, nullptr, nullptr);
    g_object_unref(tls);
}

void HttpsTestServer::answer(GIOStream* stream) {
    GDataInputStream* input = g_data_input_stream_new(g_io_stream_get_input_stream(stream));
    // Releasing the reader must not close the TLS stream under it; handle closes that itself.
    g_filter_input_stream_set_close_base_stream(G_FILTER_INPUT_STREAM(input), FALSE);
    g_data_input_stream_set_newline_type(input, G_DATA_STREAM_NEWLINE_TYPE_ANY);
    gsize length = 0;
    gchar* requestLine = g_data_input_stream_read_line(input, &length, cancellable_, nullptr);
    std::string path;
    if (requestLine) {
        std::string line(requestLine);
        // For "GET /private.html?again HTTP/1.1" the spaces are at 3 and 23, so the path is the 19
        // characters from 4. A line without two spaces leaves the path empty, which is still
        // recorded.
        const auto first = line.find(' ');
        const auto second = line.find(' ', first + 1);
        if (first != std::string::npos && second != std::string::npos)
            path = line.substr(first + 1, second - first - 1);
    }
    g_free(requestLine);
    // The headers are read and left unused.
    for (;;) {
        gchar* header = g_data_input_stream_read_line(input, &length, cancellable_, nullptr);
        // A blank line ends the headers; null means the stream ended, failed or was cancelled, and
        // stops the loop as well.
        const bool end = !header || !*header;
        g_free(header);
        if (end) break;
    }
    std::string response;
    {
        std::lock_guard lock(mutex_);
        requested_.push_back(path);
        // The query is dropped for the lookup only: "/private.html?again" is recorded whole but
        // finds "/private.html". Without a "?" the position is npos and substr keeps the whole
        // path.
        const auto query = path.find('?');
        auto found = resources_.find(path.substr(0, query));
        if (found == resources_.end()) {
            response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        } else {
            response = "HTTP/1.1 200 OK\r\nContent-Type: " + found->second.first +
                       "\r\nCache-Control: no-store\r\nContent-Length: " + std::to_string(found->second.second.size()) +
                       "\r\nConnection: close\r\n\r\n" + found->second.second;
        }
    }
    // The response is a complete copy by now, so a slow client does not hold the mutex.
    g_output_stream_write_all(g_io_stream_get_output_stream(stream), response.data(), response.size(), nullptr, nullptr,
                              nullptr);
    g_object_unref(input);
}

}  // namespace webtest
