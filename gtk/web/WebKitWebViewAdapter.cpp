/*
 * Forwards the public functions to WebKitBridge: one wraps a WebKit view, the others look up the
 * bridge behind a web view. Without a bridge, the data store is null and the handler is dropped.
 */
#include <OrvexSDKKit/gtk/web/WebKitWebViewAdapter.h>

#include "detail/WebKitBridge.h"

namespace orvex::gtk {

std::shared_ptr<platform::WebView> wrapWebKitWebView(WebKitWebView* webView) {
    return detail::WebKitBridge::wrap(webView);
}

std::shared_ptr<platform::WebsiteDataStore> websiteDataStore(const platform::WebView& webView) {
    auto bridge = detail::WebKitBridge::of(webView);
    return bridge ? bridge->dataStore() : nullptr;
}

void setClientCertificateHandler(const platform::WebView& webView,
                                 std::shared_ptr<VXWebKitClientCertificateAuthenticationHandler> handler) {
    if (auto bridge = detail::WebKitBridge::of(webView)) bridge->setClientCertificateHandler(std::move(handler));
}

}  // namespace orvex::gtk
