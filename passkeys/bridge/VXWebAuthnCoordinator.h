#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/core/VXLogger.h>
#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/tasks/TaskHandle.h>
#include <OrvexSDKKit/platform/web/ScriptMessageHandler.h>
#include <OrvexSDKKit/platform/web/UserContentController.h>

class VXWebAuthnHandler;

namespace platform {
class WebView;
}

// The web-view front door of passkeys. A host installs the interceptor
// script through it and registers it for the page's three messages; pages
// then use WebAuthn as usual. Each request message (Base64 of the request
// JSON) becomes one ceremony; only the newest request is answered, through
// "__webauthn_callback__" with Base64 of the response JSON or
// "__webauthn_error__" with Base64 of the error's description. Main thread
// only.
class ORVEXSDKKIT_EXPORT VXWebAuthnCoordinator : public platform::Object, public platform::ScriptMessageHandler {
public:
    // initWithLogger:
    static std::shared_ptr<VXWebAuthnCoordinator> create(VXLoggerPtr logger);
    // With a ceremony facade of the caller's (another key client).
    static std::shared_ptr<VXWebAuthnCoordinator> create(VXLoggerPtr logger, std::shared_ptr<FidoUI> fidoUI);
    VXWebAuthnCoordinator() = delete;
    ~VXWebAuthnCoordinator() override;

    const VXLoggerPtr& logger() const { return logger_; }

    // addUserScriptWithUserContentController: adds the interceptor script,
    // at document start and for the main frame only, once per call.
    void addUserScript(platform::UserContentController& userContentController);
    // addScriptMessageHandlersWithUserContentController: registers this
    // coordinator under the three message names, once until removed.
    void addScriptMessageHandlers(platform::UserContentController& userContentController);
    // removeScriptMessageHandlersWithUserContentController:
    void removeScriptMessageHandlers(platform::UserContentController& userContentController);
    // userContentController:didReceiveScriptMessage:
    void userContentControllerDidReceiveScriptMessage(platform::UserContentController& userContentController,
                                                      const platform::ScriptMessage& message) override;

    // "__webauthn_create__", "__webauthn_get__", "__webauthn_console__".
    static const std::vector<std::string>& messageNames();
    // The text of the bundle's "WebAuthnInterceptor.js", read once per
    // process; a missing or unreadable resource stops the program.
    static const std::string& interceptorScript();
    // At most this many bytes of a console line reach the log.
    static constexpr std::size_t consoleLineLimit = 2000;
    // A page's console text as the log shows it: control characters escaped,
    // so that it cannot forge log lines, and bounded, ending in "…" when cut.
    static std::string consoleLogText(const std::string& text);

    bool scriptMessageHandlerWasAdded() const { return scriptMessageHandlerWasAdded_; }
    std::uint64_t ceremonyGeneration() const { return ceremonyGeneration_; }
    const std::optional<platform::TaskHandle<void>>& activeTask() const { return activeTask_; }
    const std::shared_ptr<FidoUI>& fidoUI() const;

private:
    VXWebAuthnCoordinator(VXLoggerPtr logger, std::shared_ptr<FidoUI> fidoUI);
    void logDebug(const std::string& message) const;
    static platform::Task<void> runRequest(std::shared_ptr<VXWebAuthnCoordinator> self,
                                           std::shared_ptr<platform::WebView> webView, platform::ScriptMessage message,
                                           std::vector<std::uint8_t> request, std::uint64_t generation);
    static platform::Task<void> cancelCeremony(std::shared_ptr<FidoUI> fidoUI);

    VXLoggerPtr logger_;
    bool scriptMessageHandlerWasAdded_ = false;
    std::shared_ptr<VXWebAuthnHandler> handler_;
    std::optional<platform::TaskHandle<void>> activeTask_;
    std::uint64_t ceremonyGeneration_ = 0;
};
