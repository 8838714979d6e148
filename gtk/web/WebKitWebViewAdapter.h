#pragma once

// Makes a host's WebKitGTK 6.0 view the SDK's web view, so that the passkey
// bridge, proxy settings and client certificates reach a real page. The
// header names WebKit's view type only as an opaque structure: a host that
// includes it builds against WebKit itself anyway.

#include <OrvexSDKKit/OrvexSDKKitGtkExport.h>

#include <memory>

typedef struct _WebKitWebView WebKitWebView;

class VXWebKitClientCertificateAuthenticationHandler;

namespace platform {
class WebView;
class WebsiteDataStore;
}  // namespace platform

namespace orvex::gtk {

// The script world the bridge's own listener and the script message
// handlers live in. Page scripts never run in it.
inline constexpr const char* bridgeScriptWorldName = "orvex-bridge";

// The errors evaluations and snapshots complete with, in WebKit's own
// domain and numbers: the page's script threw (the description is the
// exception's), its value cannot be held by the model (nested too deeply or
// in a cycle; WebKit itself refuses functions with the other code), the
// script could not be run at all (the view went, or the engine refused it),
// the snapshot could not be taken.
inline constexpr const char* webViewErrorDomain = "WKErrorDomain";
inline constexpr int javaScriptEvaluationFailed = 1;
inline constexpr int javaScriptExceptionOccurred = 4;
inline constexpr int javaScriptResultTypeIsUnsupported = 5;
inline constexpr int snapshotFailed = 1;
// Proxies the view's network session cannot express.
inline constexpr int proxyConfigurationUnsupported = 2;

// Wraps the host's view (from the main thread; the view is kept alive by
// the wrapper) and answers the SDK's web view for it: its user scripts go
// to the view's pages, its message handlers receive what the main frame
// posts, scripts are evaluated and snapshots taken by WebKit. Completions
// reach the caller through the model's main run loop, which runs inside
// GLib's main context once the presenter is started. A view wrapped twice
// answers the wrapper it already has while that one lives.
ORVEXSDKKITGTK_EXPORT std::shared_ptr<platform::WebView> wrapWebKitWebView(WebKitWebView* webView);

// The data store of a wrapper's view, for VXWebProxyConfiguration: the
// proxies it takes govern every view of the view's network session (the
// host gives a view a session of its own to keep them to it). One proxy, an
// HTTP CONNECT proxy in the clear or a SOCKS 5 one, and domains that go
// direct; other proxies are refused, and the configuration says so. A
// proxy's user name and password are handed over only when the proxy asks
// for them. Nothing for a web view that is no wrapper.
ORVEXSDKKITGTK_EXPORT std::shared_ptr<platform::WebsiteDataStore> websiteDataStore(const platform::WebView& webView);

// Lets the handler answer the wrapper's view when a server asks for a TLS
// client certificate: the person's choice is handed to WebKit as the
// identity's certificate with its key; no choice cancels the request, and
// the load fails. The chooser runs on a later pass of the main run loop, not
// inside WebKit's signal; requests of one host that arrive meanwhile share
// the choice, and a choice the handler keeps for the session answers the
// host's later requests without asking again, while the wrapper lives. Without a handler (the default, or
// after passing none) WebKit's own handling applies. Nothing for a web view
// that is no wrapper.
ORVEXSDKKITGTK_EXPORT void setClientCertificateHandler(
    const platform::WebView& webView, std::shared_ptr<VXWebKitClientCertificateAuthenticationHandler> handler);

}  // namespace orvex::gtk
