/*
 * Sends a control's action to its target or, when that is unset or gone, up the responder chain.
 */
#include <OrvexSDKKit/platform/ui/Control.h>

#include <OrvexSDKKit/platform/ui/Window.h>

namespace platform {

bool Control::sendAction() {
    if (!enabled_ || action_.empty()) return false;
    auto self = shared_from_this();
    if (auto receiver = target()) {
        // A live target without the selector ends the attempt; the chain is not tried.
        if (!receiver->respondsTo(action_)) return false;
        receiver->perform(action_, {self});
        return true;
    }
    auto window = this->window();
    return window && window->firstResponder()->tryToPerform(action_, self);
}

}  // namespace platform
