/*
 * Holds the scripted actions in a first-in, first-out queue, with a mutex around each access.
 */
#include <OrvexSDKKit/platform/ui/application/ScriptedUser.h>

namespace platform {

void ScriptedUser::will(UserAction action) {
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
}

std::size_t ScriptedUser::pendingActionCount() const {
    std::lock_guard lock(mutex_);
    return actions_.size();
}

void ScriptedUser::forgetPendingActions() {
    std::lock_guard lock(mutex_);
    actions_.clear();
}

// The action leaves the queue before next checks its type, which happens after the lock is
// released. An empty queue stops the program.
UserAction ScriptedUser::take(const std::string& run) {
    std::lock_guard lock(mutex_);
    if (actions_.empty()) fatal("Nothing was scripted for the user to answer " + run + ": the run would block forever");
    UserAction action = std::move(actions_.front());
    actions_.pop_front();
    return action;
}

}  // namespace platform
