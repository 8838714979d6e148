#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform::declarative {

// How a change moves from its old to its new value over time.
struct ORVEXSDKKIT_EXPORT Animation {
    enum class Curve : std::int32_t { linear, easeIn, easeOut, easeInOut };

    Curve curve = Curve::easeInOut;
    double duration = 0.35;
    bool repeatsForever = false;
    // A repeated run goes back the way it came before it starts again.
    bool autoreverses = false;

    static Animation easeOut(double duration) { return {Curve::easeOut, duration}; }
    static Animation easeIn(double duration) { return {Curve::easeIn, duration}; }
    static Animation easeInOut(double duration) { return {Curve::easeInOut, duration}; }
    static Animation linear(double duration) { return {Curve::linear, duration}; }
    Animation repeatForever(bool reversing) const {
        Animation repeated = *this;
        repeated.repeatsForever = true;
        repeated.autoreverses = reversing;
        return repeated;
    }

    // The eased progress (0 to 1) at a moment `elapsed` seconds after the
    // start; the curves are the cubic Béziers the platform names so.
    double progress(double elapsed) const;

    bool operator==(const Animation&) const = default;
};

// What a change made inside withAnimation() recorded: which view's state
// changed (its identity path), how it animates and when it started.
struct ORVEXSDKKIT_EXPORT AnimationRecord {
    std::string identity;
    Animation animation;
    double startTime = 0;
};

// Runs `change` as one transaction: state it changes animates with
// `animation`. Without an animation (the other overload, or outside any
// call), changes take effect at once.
ORVEXSDKKIT_EXPORT void withAnimation(const Animation& animation, const std::function<void()>& change);
// Runs `change` without animation, even inside withAnimation().
ORVEXSDKKIT_EXPORT void withoutAnimation(const std::function<void()>& change);
// The animation of the transaction in progress on this thread.
ORVEXSDKKIT_EXPORT std::optional<Animation> currentAnimation();
// The clock animations read: the main run loop's.
ORVEXSDKKIT_EXPORT double animationClockNow();

// A number that a change inside withAnimation() moves gradually: its target
// is what the state holds; presentation() is where the drawing is at a
// moment of the host's clock.
class ORVEXSDKKIT_EXPORT AnimatedValue {
public:
    AnimatedValue(double value = 0) : target_(value) {}  // NOLINT: a number is its resting value

    double target() const { return target_; }
    // Moves to `value`: at once, or along the animation of the change in
    // progress (withAnimation) from where the drawing is now.
    void set(double value);
    double presentation(double now) const;
    bool isAnimating(double now) const;

    bool operator==(const AnimatedValue& other) const { return target_ == other.target_; }

private:
    double target_;
    double from_ = 0;
    double start_ = 0;
    std::optional<Animation> animation_;
};

}  // namespace platform::declarative
