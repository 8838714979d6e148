#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>

namespace platform {

// Groups of animated changes. The model applies every change at once (there
// are no frames to show), and runs the group's completion handler when the
// group's duration has passed on the main run loop's clock, as the platform
// does when its animation ends.
class ORVEXSDKKIT_EXPORT AnimationContext {
public:
    // The settings of the group being run; outside a group, the defaults.
    static AnimationContext& current();

    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds < 0 ? 0 : seconds; }
    bool allowsImplicitAnimation() const { return implicit_; }
    void setAllowsImplicitAnimation(bool value) { implicit_ = value; }

    // Runs the changes with a fresh context (0.25 seconds), then schedules
    // the completion handler after the duration the changes left set.
    static void runAnimationGroup(const std::function<void(AnimationContext&)>& changes,
                                  std::function<void()> completionHandler = {});

private:
    double duration_ = 0.25;
    bool implicit_ = false;
};

}  // namespace platform
