#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/web/ScriptMessageHandler.h>
#include <OrvexSDKKit/platform/web/UserScript.h>

namespace platform {

// The scripts a web view adds to its pages and the handlers its pages may post
// to. Handlers are held strongly until they are removed, as the engine holds
// them. The page side is played by deliver(), which tests and the engine's
// bridge call with what a page posted.
class ORVEXSDKKIT_EXPORT UserContentController {
public:
    void addUserScript(UserScript script);
    void removeAllUserScripts();
    const std::vector<UserScript>& userScripts() const { return userScripts_; }

    // Registering a second handler under a name already taken is a
    // programming error and stops the program, as the engine does.
    void addScriptMessageHandler(std::shared_ptr<ScriptMessageHandler> handler, const std::string& name);
    void removeScriptMessageHandler(const std::string& name);
    void removeAllScriptMessageHandlers();
    bool hasScriptMessageHandler(const std::string& name) const;
    std::vector<std::string> scriptMessageHandlerNames() const;

    // Hands a posted message to the handler of its name, on the main thread.
    // A name without a handler is dropped, as a page's post to a missing
    // handler is. Returns whether a handler took the message.
    bool deliver(const ScriptMessage& message);

    // Told after every change to the scripts or the handlers, so that a page
    // engine's bridge keeps its own copy in step. One at a time; an empty
    // function stops the telling.
    void setContentDidChangeHandler(std::function<void()> handler) { contentDidChange_ = std::move(handler); }

private:
    void contentDidChange() const;

    std::vector<UserScript> userScripts_;
    std::map<std::string, std::shared_ptr<ScriptMessageHandler>> handlers_;
    std::function<void()> contentDidChange_;
};

using UserContentControllerPtr = std::shared_ptr<UserContentController>;

}  // namespace platform
