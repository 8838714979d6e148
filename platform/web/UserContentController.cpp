/*
 * Keeps the user scripts and the named message handlers of a page and routes posted messages to
 * them. Changes to either collection end in one callback, which runs after the change and so can
 * read the new state through the accessors. Delivery looks the handler up by the message's name
 * and calls it synchronously.
 */
#include <OrvexSDKKit/platform/web/UserContentController.h>

#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>

namespace platform {

void UserContentController::contentDidChange() const {
    if (contentDidChange_) contentDidChange_();
}

void UserContentController::addUserScript(UserScript script) {
    userScripts_.push_back(std::move(script));
    contentDidChange();
}

void UserContentController::removeAllUserScripts() {
    userScripts_.clear();
    contentDidChange();
}

void UserContentController::addScriptMessageHandler(std::shared_ptr<ScriptMessageHandler> handler,
                                                    const std::string& name) {
    if (!handler) fatal("A script message handler must not be null.");
    // Checked before emplace, which would otherwise keep the old handler and silently ignore the
    // new one.
    if (handlers_.contains(name)) {
        fatal("Attempt to add script message handler with name '" + name + "' when one already exists.");
    }
    handlers_.emplace(name, std::move(handler));
    contentDidChange();
}

void UserContentController::removeScriptMessageHandler(const std::string& name) {
    // Removing an unknown name changes nothing, so the callback is not run.
    if (handlers_.erase(name)) contentDidChange();
}

void UserContentController::removeAllScriptMessageHandlers() {
    handlers_.clear();
    contentDidChange();
}

bool UserContentController::hasScriptMessageHandler(const std::string& name) const { return handlers_.contains(name); }

std::vector<std::string> UserContentController::scriptMessageHandlerNames() const {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted, not in order of registration.
    for (const auto& entry : handlers_) names.push_back(entry.first);
    return names;
}

bool UserContentController::deliver(const ScriptMessage& message) {
    if (!RunLoop::isMainThread()) fatal("Script messages are delivered on the main thread.");
    auto found = handlers_.find(message.name);
    if (found == handlers_.end()) return false;
    // The handler may remove itself while it handles the message.
    auto handler = found->second;
    // The local shared pointer keeps the handler alive through this call, even if its map entry is
    // erased meanwhile.
    handler->userContentControllerDidReceiveScriptMessage(*this, message);
    return true;
}

}  // namespace platform
