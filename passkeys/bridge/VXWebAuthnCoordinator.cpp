/*
 * Carries passkey requests from a web page to the native ceremony and the outcome back. An
 * incoming message is checked for its frame and encoding, then run as a task on the main executor;
 * runRequest() passes it to the handler and answers by evaluating a callback script in the same
 * web view. Each accepted request cancels the one before and takes a new generation number, and a
 * request whose number is no longer current does not answer the page.
 */
#include <OrvexSDKKit/passkeys/bridge/VXWebAuthnCoordinator.h>

#include <fstream>
#include <sstream>

#include <OrvexSDKKit/core/VXLogCategory.h>
#include <OrvexSDKKit/passkeys/bridge/VXWebAuthnHandler.h>
#include <OrvexSDKKit/passkeys/bridge/detail/WellFormedUTF8.h>
#include <OrvexSDKKit/passkeys/ceremony/FidoUIError.h>
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/fido/PublicSuffixList.h>
#include <OrvexSDKKit/platform/tasks/Continuation.h>
#include <OrvexSDKKit/platform/tasks/Executor.h>
#include <OrvexSDKKit/platform/values/Base64.h>
#include <OrvexSDKKit/platform/web/WebView.h>

namespace {

// Page scripts must post under exactly these names; runRequest() also tells the two kinds of
// ceremony apart by them.
const std::string createMessage = "__webauthn_create__";
const std::string getMessage = "__webauthn_get__";
const std::string consoleMessage = "__webauthn_console__";

}  // namespace

// Turns control characters into visible escapes, so that whatever a page logs stays on one line of
// the log.
std::string VXWebAuthnCoordinator::consoleLogText(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string result;
    // The limit counts bytes of the escaped result, not of the input, and is tested before a
    // character is added. The last character and the ellipsis may therefore go past it, and a text
    // that ends just at the limit gets no ellipsis.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Cut only before a character, never inside one.
        if (result.size() >= VXWebAuthnCoordinator::consoleLineLimit && (byte & 0xC0) != 0x80) {
            result += "…";
            break;
        }
        // Zero past the end fails the range test below, so a final lone 0xC2 is copied as it is.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte == '\n') {
            result += "\\n";
        } else if (byte == '\r') {
            result += "\\r";
        } else if (byte == '\t') {
            result += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Byte 0x1b, for instance, splits into 1 and 0xb and becomes \x1b.
            result += "\\x";
            result += digits[byte >> 4];
            result += digits[byte & 0xf];
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            // The C1 controls (U+0080 to U+009F, NEL among them) end lines
            // in some log readers too.
            result += "\\u00";
            result += digits[next >> 4];
            result += digits[next & 0xf];
            // The second byte is already written out, so the loop must not see it again.
            ++i;
        } else {
            result += static_cast<char>(byte);
        }
    }
    return result;
}

namespace {

// The textual description of a failure, for the log.
std::string describeFailure(std::exception_ptr failure) {
    // Rethrowing is how the type behind the pointer is found. The pointer must not be null, as
    // std::rethrow_exception requires.
    try {
        std::rethrow_exception(failure);
    } catch (const FidoUI::Error& error) {
        // An error that carries no client error is logged as a cancellation.
        if (!error.clientError()) return "cancelled";
        return std::string("webAuthn(") + error.clientError()->what() + ")";
    } catch (const platform::ErrorException& error) {
        const auto& e = *error.error();
        return e.domain() + " " + std::to_string(e.code()) + ": " + e.localizedDescription();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown failure";
    }
}

// What the page is told: the failure's localised description.
std::string localizedDescriptionOf(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const FidoUI::Error& error) {
        return error.errorDescription();
    } catch (const platform::ErrorException& error) {
        return error.error()->localizedDescription();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "The operation failed.";
    }
}

// Base64 has no quote, backslash or line break, so no text can end the script's string literal
// early. "ok" gives function('b2s='), which the page has to decode.
std::string callbackScript(const std::string& function, const std::string& text) {
    return function + "('" + platform::base64Encode(platform::Data::fromString(text)) + "')";
}

// Evaluates a script in the page and waits for it; the evaluation's error is
// ignored, as the answer is then lost whatever we do.
platform::Task<void> evaluate(std::shared_ptr<platform::WebView> webView, std::string script) {
    // Capturing by reference works because webView and script are by-value parameters of the
    // coroutine and live in its frame until the wait below is over.
    auto start = [&webView, &script](platform::Continuation<void> done) {
        // Shared, so that every copy of the callback resumes the same continuation.
        auto shared = std::make_shared<platform::Continuation<void>>(std::move(done));
        webView->evaluateJavaScript(
            script, [shared](std::optional<platform::PropertyListValue>, platform::ErrorPtr) { shared->resume(); });
    };
    co_await platform::withCheckedContinuation<void>(start);
}

}  // namespace

VXWebAuthnCoordinator::VXWebAuthnCoordinator(VXLoggerPtr logger, std::shared_ptr<FidoUI> fidoUI)
    : logger_(std::move(logger)), handler_(std::make_shared<VXWebAuthnHandler>(std::move(fidoUI))) {
    // Checked once here, as later code uses logger_ without a test.
    if (!logger_) platform::fatal("VXWebAuthnCoordinator needs a logger");
}

std::shared_ptr<VXWebAuthnCoordinator> VXWebAuthnCoordinator::create(VXLoggerPtr logger) {
    return create(std::move(logger), FidoUI::create(platform::fido::systemPublicSuffixList()));
}

std::shared_ptr<VXWebAuthnCoordinator> VXWebAuthnCoordinator::create(VXLoggerPtr logger,
                                                                     std::shared_ptr<FidoUI> fidoUI) {
    // Owned by a shared_ptr from the start, since registering handlers and starting a request both
    // call shared_from_this().
    return std::shared_ptr<VXWebAuthnCoordinator>(new VXWebAuthnCoordinator(std::move(logger), std::move(fidoUI)));
}

// A destructor cannot await, so the facade's cancellation is spawned as a task of its own and may
// end after the coordinator is gone.
VXWebAuthnCoordinator::~VXWebAuthnCoordinator() {
    if (activeTask_) activeTask_->cancel();
    activeTask_.reset();
    // Holds the facade, not the coordinator, which is going.
    platform::spawn(cancelCeremony(handler_->fidoUI()), platform::mainExecutor());
}

const std::shared_ptr<FidoUI>& VXWebAuthnCoordinator::fidoUI() const { return handler_->fidoUI(); }

const std::vector<std::string>& VXWebAuthnCoordinator::messageNames() {
    static const auto& names = *new std::vector<std::string>{createMessage, getMessage, consoleMessage};
    return names;
}

const std::string& VXWebAuthnCoordinator::interceptorScript() {
    // Runs on the first call only, and later calls return the same text. A resource that is
    // missing, cannot be opened or is not well-formed UTF-8 ends the process; an empty text is
    // left for addUserScript() to report.
    static const auto& script = *new std::string([] {
        const char* failure = "Failed to access WebAuthnInterceptor.js in Viz Iruvazeder plugin bundle";
        auto path = platform::Bundle::framework()->pathForResource("WebAuthnInterceptor", "js");
        if (!path) platform::fatal(failure);
        std::ifstream file(*path, std::ios::binary);
        if (!file) platform::fatal(failure);
        std::stringstream text;
        text << file.rdbuf();
        std::string bytes = text.str();
        if (!passkeysdetail::isWellFormedUTF8(bytes)) platform::fatal(failure);
        return bytes;
    }());
    return script;
}

void VXWebAuthnCoordinator::logDebug(const std::string& message) const {
    logger_->log(message, VXLogLevel::debug, VXLogCategory::application());
}

void VXWebAuthnCoordinator::addUserScript(platform::UserContentController& userContentController) {
    const auto& script = interceptorScript();
    if (script.empty()) {
        logger_->log("WebAuthn interceptor JS is empty", VXLogLevel::error, VXLogCategory::application());
        return;
    }
    // Injected at document start, so that the interceptor is in place before the page's own
    // scripts run.
    userContentController.addUserScript({script, platform::UserScriptInjectionTime::atDocumentStart, true});
}

void VXWebAuthnCoordinator::addScriptMessageHandlers(platform::UserContentController& userContentController) {
    // One flag serves whatever controller is passed: a second controller given before removal gets
    // no handlers.
    if (scriptMessageHandlerWasAdded_) return;
    auto self = std::static_pointer_cast<VXWebAuthnCoordinator>(shared_from_this());
    for (const auto& name : messageNames()) userContentController.addScriptMessageHandler(self, name);
    scriptMessageHandlerWasAdded_ = true;
}

void VXWebAuthnCoordinator::removeScriptMessageHandlers(platform::UserContentController& userContentController) {
    // Pass the controller that got the handlers, as the flag is cleared whichever one comes.
    if (!scriptMessageHandlerWasAdded_) return;
    // The controller may hold the last reference to this coordinator.
    auto self = shared_from_this();
    for (const auto& name : messageNames()) userContentController.removeScriptMessageHandler(name);
    scriptMessageHandlerWasAdded_ = false;
}

void VXWebAuthnCoordinator::userContentControllerDidReceiveScriptMessage(platform::UserContentController&,
                                                                         const platform::ScriptMessage& message) {
    // With the web view gone there is nobody to answer, so the message is dropped.
    auto webView = message.webView.lock();
    if (!webView) return;
    // The script runs in the main frame only, but every frame of the page can
    // reach the handlers: a cross-origin frame must not start a ceremony
    // whose client data would say it came from the page itself.
    if (!message.frameInfo.isMainFrame) {
        logDebug("WebAuthn: Refused a message from a frame that is not the main frame");
        return;
    }
    // Console text is logged as it comes, without Base64, and leaves before the generation
    // changes, so logging does not disturb a running ceremony.
    if (message.name == consoleMessage) {
        logDebug("WebAuthn: JS: " + consoleLogText(platform::describeScriptMessageBody(message.body)));
        return;
    }
    const std::string* text = message.body ? message.body->string() : nullptr;
    // Strict standard Base64: a text without its "=" padding is refused, so
    // that a request has one spelling only.
    const bool padded = text && text->size() % 4 == 0;
    // A missing body, one that is not a string and a wrong length all end as an empty request.
    // "b2s" has three characters and is refused, while "b2s=" has four and is decoded.
    auto request = padded ? platform::base64Decode(*text) : std::nullopt;
    if (!request) {
        logDebug("WebAuthn: Failed to decode message body");
        return;
    }
    // Raised before the old task is cancelled, so that its outcome finds a newer number and stays
    // silent: request 1 resumes, sees 2 and returns. A message refused above does not get here and
    // leaves the current ceremony alone.
    const std::uint64_t generation = ++ceremonyGeneration_;
    if (activeTask_) activeTask_->cancel();
    auto self = std::static_pointer_cast<VXWebAuthnCoordinator>(shared_from_this());
    // The task holds strong references to the coordinator and the web view, so both last until the
    // request has ended.
    activeTask_ = platform::spawn(runRequest(self, std::move(webView), message, request->bytes(), generation),
                                  platform::mainExecutor());
}

platform::Task<void> VXWebAuthnCoordinator::cancelCeremony(std::shared_ptr<FidoUI> fidoUI) {
    co_await fidoUI->cancel();
}

platform::Task<void> VXWebAuthnCoordinator::runRequest(std::shared_ptr<VXWebAuthnCoordinator> self,
                                                       std::shared_ptr<platform::WebView> webView,
                                                       platform::ScriptMessage message,
                                                       std::vector<std::uint8_t> request, std::uint64_t generation) {
    auto handler = self->handler_;
    // The facade queues its ceremonies, so without this the request would wait behind an earlier
    // one still showing its panels.
    co_await handler->fidoUI()->cancel();
    platform::Data bytes(std::move(request));
    std::optional<std::string> response;
    std::exception_ptr failure;
    try {
        if (message.name == createMessage) {
            // The origin comes from the web view's frame information, not from the request the
            // page wrote.
            response = co_await handler->handleCreate(bytes, message.frameInfo.securityOrigin);
        } else if (message.name == getMessage) {
            response = co_await handler->handleGet(bytes, message.frameInfo.securityOrigin);
        } else {
            co_return;
        }
    } catch (...) {
        // Only stored here, because C++ does not allow co_await inside a catch handler; the answer
        // is sent below.
        failure = std::current_exception();
    }
    // A newer request took over: this one's outcome is nobody's business.
    if (generation != self->ceremonyGeneration_) co_return;
    if (response) {
        co_await evaluate(webView, callbackScript("__webauthn_callback__", *response));
        co_return;
    }
    // The log gets the technical description, the page the localised one.
    self->logDebug("WebAuthn: WebAuthn operation failed: " + describeFailure(failure));
    co_await evaluate(webView, callbackScript("__webauthn_error__", localizedDescriptionOf(failure)));
}
