#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <OrvexSDKKit/platform/threads/Clock.h>

namespace platform {

// A run loop: work posted from any thread and timers, run by its owner thread
// when it is driven. The main run loop belongs to the thread that first asks
// for it; that thread is the main thread. Nothing runs unless a caller drives
// the loop, so tests decide exactly when work happens.
class ORVEXSDKKIT_EXPORT RunLoop {
public:
    using Work = std::function<void()>;
    using TimerID = std::uint64_t;

    RunLoop();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    static RunLoop& main();
    static bool isMainThread();

    // The clock timers are measured against; tests install a VirtualClock.
    void setClock(std::shared_ptr<Clock> clock);
    std::shared_ptr<Clock> clock() const;

    // Thread-safe.
    void post(Work work);
    TimerID schedule(double delaySeconds, Work work);
    void cancel(TimerID timer);
    // Wakes a loop that is waiting inside run(for:) or runUntil.
    void wakeUp();

    // Runs the work that is ready now and the timers that are due; returns how
    // many items ran.
    std::size_t runOnce();
    // One pass that waits for input: runs the work that is ready now and the
    // timers that are due; when there is none, waits for the next posted
    // work or timer (a virtual clock is moved to the timer) and runs that.
    // Returns at once when nothing is ready and no timer is pending, as a
    // loop without input sources does. Returns how many items ran.
    std::size_t runOnceWaiting();
    // Runs until nothing is ready (timers that are not yet due stay pending);
    // returns how many items ran. Stops after `limit` rounds so that work that
    // keeps re-posting itself cannot hang a test.
    std::size_t runUntilIdle(std::size_t limit = 10000);
    // Runs until `done` holds or `timeoutSeconds` pass on the loop's clock.
    // With a virtual clock the loop moves the clock to the next timer when it
    // has nothing else to do. Returns whether `done` held.
    bool runUntil(const std::function<bool()>& done, double timeoutSeconds);
    // Runs for a slice of time (bounded; negative, NaN and infinite slices are
    // clamped to [0, one day]).
    void runFor(double seconds);

    // For a host whose own event loop owns the main thread: the descriptor
    // becomes readable whenever work is posted, and runPending() runs what is
    // ready; secondsUntilNextTimer() tells how long the host may sleep before
    // a timer falls due (nothing when no timer is pending).
    int pollDescriptor() const;
    std::size_t runPending() { return runOnce(); }
    std::optional<double> secondsUntilNextTimer() const;

    std::size_t pendingTimerCount() const;
    std::thread::id ownerThread() const { return owner_; }

private:
    std::size_t fireDueTimers();
    std::optional<double> nextTimerDue() const;

    struct Engine;
    std::unique_ptr<Engine> engine_;
    mutable std::mutex mutex_;
    std::shared_ptr<Clock> clock_;
    std::multimap<double, std::pair<TimerID, Work>> timers_;
    TimerID nextTimer_ = 1;
    std::thread::id owner_;
};

}  // namespace platform
