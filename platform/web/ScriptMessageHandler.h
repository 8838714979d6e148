#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/web/ScriptMessage.h>

namespace platform {

class UserContentController;

// Receives the messages a page posts under the names it was registered for.
// Messages arrive on the main thread.
class ORVEXSDKKIT_EXPORT ScriptMessageHandler {
public:
    virtual ~ScriptMessageHandler() = default;
    virtual void userContentControllerDidReceiveScriptMessage(UserContentController& controller,
                                                              const ScriptMessage& message) = 0;
};

}  // namespace platform
