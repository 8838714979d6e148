/*
 * Offers a selector to this responder and then to its successors through nextResponder. The first
 * that responds performs it and ends the walk; false means the chain ran out.
 */
#include <OrvexSDKKit/platform/ui/Responder.h>

namespace platform {

bool Responder::tryToPerform(const Selector& selector, const std::shared_ptr<Object>& sender) {
    for (auto responder = std::static_pointer_cast<Responder>(shared_from_this()); responder;
         responder = responder->nextResponder()) {
        if (responder->respondsTo(selector)) {
            responder->perform(selector, {sender});
            return true;
        }
    }
    return false;
}

}  // namespace platform
