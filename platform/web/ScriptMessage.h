#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/bundles/PropertyListValue.h>

namespace platform {

class WebView;

// The origin of the document in a frame, as the browser engine states it:
// scheme and host in lower case, and the port only when the page's address
// gives one (0 when it gives none).
struct ORVEXSDKKIT_EXPORT SecurityOrigin {
    std::string protocol;
    std::string host;
    std::uint16_t port = 0;
    friend bool operator==(const SecurityOrigin&, const SecurityOrigin&) = default;
};

struct ORVEXSDKKIT_EXPORT FrameInfo {
    bool isMainFrame = true;
    SecurityOrigin securityOrigin;
};

// What a page posted to a named message handler. The body is what the page
// passed, converted as the engine converts script values (text, numbers,
// arrays and objects); a page that passes null or undefined posts no body.
struct ORVEXSDKKIT_EXPORT ScriptMessage {
    std::string name;
    std::optional<PropertyListValue> body;
    FrameInfo frameInfo;
    // The view whose page posted it; empty once the view is gone.
    std::weak_ptr<WebView> webView;
};

// The text a log shows for a message body: a text as itself, other values in
// a readable form.
ORVEXSDKKIT_EXPORT std::string describeScriptMessageBody(const std::optional<PropertyListValue>& body);

}  // namespace platform
