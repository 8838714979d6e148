/*
 * Turns the model's list of proxy configurations into the one proxy setting that a WebKit network
 * session takes. A list that cannot be expressed is refused with an error before the session is
 * touched; an accepted one becomes a proxy URI and a list of domains to bypass. A null error means
 * success.
 */
#include "ProxySettings.h"

#include <string>

#include <OrvexSDKKit/gtk/web/WebKitWebViewAdapter.h>

namespace orvex::gtk::detail {

namespace {

platform::ErrorPtr refusal(const std::string& reason) {
    return platform::Error::make(webViewErrorDomain, proxyConfigurationUnsupported, reason);
}

// With no extra characters allowed, all but the URI's unreserved characters are percent-encoded: a
// password a:b@c becomes a%3Ab%40c and cannot be taken for the URI's own separators.
std::string escaped(const std::string& text) {
    gchar* escapedText = g_uri_escape_string(text.c_str(), nullptr, FALSE);
    std::string result(escapedText);
    g_free(escapedText);
    return result;
}

// The proxy's address as GIO's resolver reads it; a SOCKS 5 proxy's user
// name and password travel in it, and GIO offers them only when the proxy
// chooses that method.
std::string proxyURI(const platform::ProxyConfiguration& configuration) {
    const bool socks = configuration.kind() == platform::ProxyConfiguration::Kind::socksV5;
    std::string uri = socks ? "socks5://" : "http://";
    // Only a SOCKS 5 credential enters the URI; an HTTP proxy's is given when the proxy asks, in
    // WebKitBridge::answerProxy.
    if (socks && configuration.credential()) {
        uri += escaped(configuration.credential()->username) + ":" + escaped(configuration.credential()->password) +
               "@";
    }
    const auto& host = configuration.endpoint().host();
    // A colon marks an IPv6 host, which needs brackets to stand apart from the port: ::1 with port
    // 1080 ends as [::1]:1080.
    uri += host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return uri + ":" + std::to_string(configuration.endpoint().port().value());
}

}  // namespace

platform::ErrorPtr applyProxyConfigurations(WebKitNetworkSession* session,
                                            const std::vector<platform::ProxyConfigurationPtr>& configurations) {
    if (configurations.empty()) {
        webkit_network_session_set_proxy_settings(session, WEBKIT_NETWORK_PROXY_MODE_DEFAULT, nullptr);
        return nullptr;
    }
    if (configurations.size() > 1) return refusal("WebKitGTK sends all loads through one proxy.");
    const auto& configuration = *configurations.front();
    if (configuration.kind() == platform::ProxyConfiguration::Kind::httpConnect && configuration.tlsOptions()) {
        return refusal("WebKitGTK cannot reach an HTTP proxy over TLS.");
    }
    if (configuration.allowFailover()) {
        return refusal("WebKitGTK cannot go direct when the proxy cannot be reached.");
    }
    std::vector<const char*> ignored;
    for (const auto& domain : configuration.excludedDomains()) ignored.push_back(domain.c_str());
    // WebKit reads a null-terminated array, so the terminator is needed even when no domain is
    // excluded.
    ignored.push_back(nullptr);
    const std::string uri = proxyURI(configuration);
    WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(uri.c_str(), ignored.data());
    webkit_network_session_set_proxy_settings(session, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
    webkit_network_proxy_settings_free(settings);
    return nullptr;
}

}  // namespace orvex::gtk::detail
