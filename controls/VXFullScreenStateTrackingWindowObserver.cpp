/*
 * Turns a window's full-screen notifications into one state value and builds a blocking toggle on
 * top of that. Each notification goes through report, which stores the state and then calls the
 * handler. The blocking toggle creates a temporary observer, toggles the window, and runs the main
 * run loop until a final state arrives or the time is up. It reads the outcome from a box that it
 * shares with the handler.
 */
#include <OrvexSDKKit/controls/VXFullScreenStateTrackingWindowObserver.h>

#include <utility>

#include <OrvexSDKKit/platform/threads/RunLoop.h>

std::optional<VXWindowFullScreenState> VXWindowFullScreenStateFromRawValue(std::int64_t rawValue) {
    // Both bounds are inclusive: 6 converts, while -1 and 7 give nullopt. They must move with the
    // enum if states are added.
    if (rawValue < 0 || rawValue > 6) return std::nullopt;
    return static_cast<VXWindowFullScreenState>(rawValue);
}

VXFullScreenStateTrackingWindowObserver::VXFullScreenStateTrackingWindowObserver(
    std::shared_ptr<platform::Window> window, StateDidChangeHandler stateDidChangeHandler)
    : window_(std::move(window)), stateDidChangeHandler_(std::move(stateDidChangeHandler)) {
    using platform::Window;
    const std::pair<const char*, VXWindowFullScreenState> registrations[] = {
        {Window::willEnterFullScreenNotification, VXWindowFullScreenState::willEnter},
        {Window::didEnterFullScreenNotification, VXWindowFullScreenState::didEnter},
        {Window::willExitFullScreenNotification, VXWindowFullScreenState::willExit},
        {Window::didExitFullScreenNotification, VXWindowFullScreenState::didExit},
        {Window::didFailToEnterFullScreenNotification, VXWindowFullScreenState::didFailToEnter},
        {Window::didFailToExitFullScreenNotification, VXWindowFullScreenState::didFailToExit},
    };
    auto& center = platform::NotificationCenter::defaultCenter();
    // The observations end with the observer, before anything they reach
    // goes away; a window that is none is observed for nobody.
    if (!window_) return;
    for (const auto& [name, state] : registrations) {
        // The callback holds a bare this, so no observation may outlive the object. The state is
        // copied because the registrations array is gone once the constructor returns.
        observations_.push_back(
            center.addObserver(name, window_, [this, state = state](const platform::Notification&) { report(state); }));
    }
    observersAdded_ = true;
}

VXFullScreenStateTrackingWindowObserver::~VXFullScreenStateTrackingWindowObserver() { removeObservers(); }

void VXFullScreenStateTrackingWindowObserver::removeObservers() {
    // Nothing was added for a null window, and a second call finds the flag already cleared.
    if (!observersAdded_) return;
    observations_.clear();
    observersAdded_ = false;
}

void VXFullScreenStateTrackingWindowObserver::report(VXWindowFullScreenState state) {
    // Stored first, so a handler that asks fullScreenState() sees the new state.
    fullScreenState_ = state;
    if (stateDidChangeHandler_) stateDidChangeHandler_(state);
}

bool VXFullScreenStateTrackingWindowObserver::tryTogglingFullScreenSynchronously(
    const std::shared_ptr<platform::Window>& window, const std::shared_ptr<platform::Object>& sender) {
    if (!window) return false;
    auto box = std::make_shared<VXWindowFullScreenState>(VXWindowFullScreenState::initial);
    {
        // Created before the toggle, so that notifications posted from within toggleFullScreen are
        // caught too.
        VXFullScreenStateTrackingWindowObserver observer(window,
                                                         [box](VXWindowFullScreenState state) { *box = state; });
        auto& loop = platform::RunLoop::main();
        auto clock = loop.clock();
        const double start = clock->now();
        window->toggleFullScreen(sender);
        // The initial state counts as under way, so a window that reports nothing costs the full 4
        // seconds, while a failure report ends the wait at once.
        auto underWay = [&] {
            return *box == VXWindowFullScreenState::initial || *box == VXWindowFullScreenState::willEnter ||
                   *box == VXWindowFullScreenState::willExit;
        };
        // Time is tested before the state: a toggle that itself took the
        // whole budget is not waited for.
        while (clock->now() - start < 4.0 && underWay()) {
            // The slice compares with this copy: after willEnter ends one slice, the next waits
            // for something other than willEnter.
            const auto before = *box;
            // One slice: it ends when a report came in or after 0.1 seconds.
            loop.runUntil([&] { return *box != before; }, 0.1);
        }
    }
    switch (*box) {
        case VXWindowFullScreenState::willEnter:
        case VXWindowFullScreenState::didEnter:
        case VXWindowFullScreenState::willExit:
        case VXWindowFullScreenState::didExit: return true;
        default: return false;
    }
}

bool vx_toggleFullScreenSynchronously(const std::shared_ptr<platform::Window>& window,
                                      const std::shared_ptr<platform::Object>& sender) {
    return VXFullScreenStateTrackingWindowObserver::tryTogglingFullScreenSynchronously(window, sender);
}
