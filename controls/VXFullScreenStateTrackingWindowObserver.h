#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <memory>
#include <vector>

#include <OrvexSDKKit/controls/VXWindowFullScreenState.h>
#include <OrvexSDKKit/platform/base/NotificationCenter.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

// Follows one window through its full-screen transitions, from creation
// until it is released, and reports each step to its handler.
class ORVEXSDKKIT_EXPORT VXFullScreenStateTrackingWindowObserver : public platform::Object {
public:
    using StateDidChangeHandler = std::function<void(VXWindowFullScreenState)>;

    VXFullScreenStateTrackingWindowObserver() = delete;
    VXFullScreenStateTrackingWindowObserver(std::shared_ptr<platform::Window> window,
                                            StateDidChangeHandler stateDidChangeHandler);
    ~VXFullScreenStateTrackingWindowObserver() override;

    const std::shared_ptr<platform::Window>& window() const { return window_; }
    const StateDidChangeHandler& stateDidChangeHandler() const { return stateDidChangeHandler_; }
    VXWindowFullScreenState fullScreenState() const { return fullScreenState_; }
    // Calls no handler.
    void setFullScreenState(VXWindowFullScreenState state) { fullScreenState_ = state; }

    // Asks the window to toggle full screen and waits, running the main run
    // loop in slices of 0.1 seconds, until the transition has ended or 4
    // seconds have passed. True when the transition started (and finished or
    // is still under way); false when the window said nothing or failed.
    static bool tryTogglingFullScreenSynchronously(const std::shared_ptr<platform::Window>& window,
                                                   const std::shared_ptr<platform::Object>& sender);

    std::string className() const override { return "VXFullScreenStateTrackingWindowObserver"; }

private:
    void report(VXWindowFullScreenState state);
    void removeObservers();

    std::shared_ptr<platform::Window> window_;
    StateDidChangeHandler stateDidChangeHandler_;
    VXWindowFullScreenState fullScreenState_ = VXWindowFullScreenState::initial;
    bool observersAdded_ = false;
    std::vector<platform::NotificationCenter::ObservationPtr> observations_;
};

// The synchronous toggle for the window itself, with the same answer.
ORVEXSDKKIT_EXPORT bool vx_toggleFullScreenSynchronously(const std::shared_ptr<platform::Window>& window,
                                                         const std::shared_ptr<platform::Object>& sender);
