/*
 * Turns a change made during a transaction into motion over time. A thread-local slot holds the
 * animation in force while the change runs; AnimatedValue::set() reads it, takes the position
 * drawn at that moment as its new start, and presentation() later blends from there to the target
 * by Animation::progress(). The moments given to presentation() and isAnimating() must come from
 * the clock behind animationClockNow(), because set() takes its start time from it.
 */
#include <OrvexSDKKit/platform/declarative/Animation.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include <OrvexSDKKit/platform/threads/RunLoop.h>

namespace platform::declarative {

namespace {

thread_local std::optional<Animation> transactionAnimation;

// The y of a cubic Bézier timing curve through (0,0), (x1,y1), (x2,y2),
// (1,1) at the x `t`, found by bisection on the curve's parameter (x grows
// monotonically for every control point inside the unit square).
double cubicTiming(double x1, double y1, double x2, double y2, double t) {
    auto coordinate = [](double a, double b, double s) {
        const double r = 1 - s;
        return 3 * r * r * s * a + 3 * r * s * s * b + s * s * s;
    };
    double low = 0, high = 1;
    // Sixty halvings shrink the interval to the limit of a double's precision near 1, so the loop
    // needs no convergence test.
    for (int step = 0; step < 60; ++step) {
        const double middle = (low + high) / 2;
        (coordinate(x1, x2, middle) < t ? low : high) = middle;
    }
    return coordinate(y1, y2, (low + high) / 2);
}

}  // namespace

double Animation::progress(double elapsed) const {
    // Written as a negation so that a NaN duration also counts as finished, like zero or a
    // negative one, and the division below is by a positive number.
    if (!(duration > 0)) return 1;
    double runs = elapsed / duration;
    if (!(runs > 0)) return 0;
    double t = 0;
    if (!repeatsForever) {
        t = std::min(runs, 1.0);
    } else {
        const double whole = std::floor(runs);
        t = runs - whole;
        // Odd runs go backwards: at 1.25 durations whole is 1 and t turns from 0.25 into 0.75,
        // while at 2.25 it stays 0.25.
        if (autoreverses && static_cast<std::int64_t>(whole) % 2 == 1) t = 1 - t;
    }
    switch (curve) {
        case Curve::linear: return t;
        case Curve::easeIn: return cubicTiming(0.42, 0, 1, 1, t);
        case Curve::easeOut: return cubicTiming(0, 0, 0.58, 1, t);
        case Curve::easeInOut: return cubicTiming(0.42, 0, 0.58, 1, t);
    }
    return t;
}

void withAnimation(const Animation& animation, const std::function<void()>& change) {
    auto previous = std::exchange(transactionAnimation, animation);
    // The destructor puts the outer animation back even when the change throws, so nested calls
    // unwind in order.
    struct Restore {
        std::optional<Animation> previous;
        ~Restore() { transactionAnimation = previous; }
    } restore{previous};
    change();
}

void withoutAnimation(const std::function<void()>& change) {
    auto previous = std::exchange(transactionAnimation, std::nullopt);
    struct Restore {
        std::optional<Animation> previous;
        ~Restore() { transactionAnimation = previous; }
    } restore{previous};
    change();
}

std::optional<Animation> currentAnimation() { return transactionAnimation; }

double animationClockNow() { return RunLoop::main().clock()->now(); }

void AnimatedValue::set(double value) {
    if (auto animation = currentAnimation()) {
        const double now = animationClockNow();
        // Must come before the members are overwritten: it evaluates the old animation and target,
        // so a value changed midway goes on from where it is drawn instead of jumping.
        from_ = presentation(now);
        start_ = now;
        animation_ = animation;
    } else {
        animation_.reset();
    }
    target_ = value;
}

double AnimatedValue::presentation(double now) const {
    if (!animation_) return target_;
    const double p = animation_->progress(now - start_);
    // Returns the target itself once the time is up, free of the rounding in the blend below.
    // Before that, going from 0 to 10 linearly over 2 seconds gives p = 0.25 and 2.5 after half a
    // second.
    if (!animation_->repeatsForever && now - start_ >= animation_->duration) return target_;
    return from_ + (target_ - from_) * p;
}

bool AnimatedValue::isAnimating(double now) const {
    return animation_ && (animation_->repeatsForever || now - start_ < animation_->duration);
}

}  // namespace platform::declarative
