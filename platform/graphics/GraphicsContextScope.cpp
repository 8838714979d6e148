#include <OrvexSDKKit/platform/graphics/GraphicsContextScope.h>

namespace platform {

// The scope keeps the caller's context itself rather than on the shared stack
// of saveCurrentGraphicsState(): drawing code that throws between its own
// save and restore would otherwise leave an entry that this scope then pops
// in place of its own.
GraphicsContextScope::GraphicsContextScope(std::shared_ptr<GraphicsContext> context)
    : previous_(GraphicsContext::current()) {
    if (previous_) previous_->saveGraphicsState();
    GraphicsContext::setCurrent(std::move(context));
}

GraphicsContextScope::~GraphicsContextScope() {
    if (previous_) previous_->restoreGraphicsState();
    GraphicsContext::setCurrent(std::move(previous_));
}

}  // namespace platform
