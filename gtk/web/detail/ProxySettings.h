#pragma once

#include <optional>
#include <vector>

#include <webkit/webkit.h>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/web/ProxyConfiguration.h>

namespace orvex::gtk::detail {

// Puts the proxies into WebKit's network session, for every view of that
// session. WebKit expresses one proxy for all loads, HTTP CONNECT in the
// clear or SOCKS 5, with domains that go direct; none means the system's
// own settings. Anything else (several proxies, a proxy reached over TLS,
// going direct when the proxy cannot be reached) is refused with the
// reason, and the session is left as it was.
platform::ErrorPtr applyProxyConfigurations(WebKitNetworkSession* session,
                                            const std::vector<platform::ProxyConfigurationPtr>& configurations);

}  // namespace orvex::gtk::detail
