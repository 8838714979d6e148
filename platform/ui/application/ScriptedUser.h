#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <deque>
#include <mutex>
#include <string>

#include <OrvexSDKKit/platform/base/Fatal.h>

namespace platform {

// One answer of the user to a modal run: what the run is told, and how
// messages name it.
struct ORVEXSDKKIT_EXPORT UserAction {
    std::string description;
    std::any answer;
};

// The user of a headless application. Everything that would wait for a
// person (a context menu, a modal alert, a panel) takes the next queued
// action instead, so tests say beforehand what the user will do.
class ORVEXSDKKIT_EXPORT ScriptedUser {
public:
    void will(UserAction action);
    std::size_t pendingActionCount() const;
    void forgetPendingActions();

    // The next action for the run, which must answer with a T. A run with
    // nothing queued, or with an action meant for another kind of run,
    // stops the program with a message naming the run, rather than waiting
    // for a user who never comes.
    template <class T>
    T next(const std::string& run) {
        UserAction action = take(run);
        if (auto* answer = std::any_cast<T>(&action.answer)) return *answer;
        fatal("The scripted user was asked to answer " + run + " but the next action is to " + action.description);
    }

private:
    UserAction take(const std::string& run);

    mutable std::mutex mutex_;
    std::deque<UserAction> actions_;
};

}  // namespace platform
