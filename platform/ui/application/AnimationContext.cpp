#include <OrvexSDKKit/platform/ui/application/AnimationContext.h>

#include <deque>

#include <OrvexSDKKit/platform/threads/RunLoop.h>

namespace platform {

namespace {

// Groups nest; the innermost is current. A deque keeps the outer groups in
// place while inner ones come and go.
std::deque<AnimationContext>& groups() {
    static thread_local std::deque<AnimationContext> stack;
    return stack;
}

}  // namespace

AnimationContext& AnimationContext::current() {
    auto& stack = groups();
    if (stack.empty()) {
        static thread_local AnimationContext outside;
        outside = AnimationContext();
        return outside;
    }
    return stack.back();
}

void AnimationContext::runAnimationGroup(const std::function<void(AnimationContext&)>& changes,
                                         std::function<void()> completionHandler) {
    auto& stack = groups();
    stack.emplace_back();
    struct Pop {
        std::deque<AnimationContext>& stack;
        double duration = 0;
        ~Pop() { stack.pop_back(); }
    } pop{stack};
    if (changes) changes(stack.back());
    pop.duration = stack.back().duration();
    if (completionHandler) RunLoop::main().schedule(pop.duration, std::move(completionHandler));
}

}  // namespace platform
