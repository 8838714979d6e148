#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/application/ModalResponse.h>
#include <OrvexSDKKit/platform/ui/application/ScriptedUser.h>

namespace platform {

class Window;

// What the scripted user does in a window that runs modal: after `delay`
// seconds of the main run loop's clock, `act` runs on the window (on its
// front sheet when it shows one), as a person's clicks would.
struct ORVEXSDKKIT_EXPORT ModalWindowAnswer {
    double delay = 0;
    std::function<void(Window&)> act;
};

// Clicks the button with the tag in the modal window after the delay; a
// window without such a button stops the program with a message.
ORVEXSDKKIT_EXPORT UserAction clickButtonTagged(std::int64_t tag, double delay = 0);

// An application-modal session for one window: the window comes to the
// front and is key; while the session runs, the user acts in it. Sessions
// nest; stopping and aborting reach the innermost one. Main thread only.
class ORVEXSDKKIT_EXPORT ModalSession : public Object {
public:
    // Begins a session for the window (brought to the front and made key).
    static std::shared_ptr<ModalSession> begin(const std::shared_ptr<Window>& window);
    // The innermost session that has not ended; none outside modal runs.
    static std::shared_ptr<ModalSession> current();
    // Stops the innermost session: its next run answers the code.
    static void stop(ModalResponse code = ModalResponse::stop);
    // Stops the innermost session with the abort code.
    static void abort() { stop(ModalResponse::abort); }

    // Runs the window modally until it is stopped, and answers the code: a
    // session that runs once after each pass of the main loop that waits
    // for input.
    static ModalResponse runModal(const std::shared_ptr<Window>& window);

    // One run of the session: the main loop's ready work, and then, when
    // nothing is left for the loop to wait for, the user's next action is
    // taken (the scripted user must have one: a session with nothing
    // scripted stops the program with a message naming the window instead
    // of waiting, unless a person at a display answers: Application's
    // liveUser). Answers "continue" while the session goes on, else the
    // code it was stopped with.
    ModalResponse runOnce();
    // Ends the session; an action the user has not carried out yet is dropped.
    void end();

    std::shared_ptr<Window> window() const { return window_.lock(); }
    bool hasEnded() const { return ended_; }
    std::string className() const override { return "ModalSession"; }

    explicit ModalSession(const std::shared_ptr<Window>& window);

private:
    void takeUsersAction();
    void waitForNextPass();

    std::weak_ptr<Window> window_;
    std::optional<ModalResponse> stopCode_;
    std::optional<RunLoop::TimerID> pendingAction_;
    bool ended_ = false;
};

using ModalSessionPtr = std::shared_ptr<ModalSession>;

}  // namespace platform
