#include <OrvexSDKKit/gtk/web/WebKitWebViewAdapter.h>

#include "detail/WebKitBridge.h"

namespace orvex::gtk {

std::shared_ptr<platform::WebView> wrapWebKitWebView(WebKitWebView* webView) {
    return detail::WebKitBridge::wrap(webView);
}

}  // namespace orvex::gtk
