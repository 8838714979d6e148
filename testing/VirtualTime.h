#pragma once

#include <memory>
#include <stdexcept>

#include <OrvexSDKKit/platform/tasks/TaskHandle.h>
#include <OrvexSDKKit/platform/threads/Clock.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>

namespace testkit {

// Puts a virtual clock on the main run loop for the object's lifetime and
// drives the loop from the test thread: tasks on the main executor run only
// inside run() and advance(), never on their own.
class VirtualTime {
public:
    VirtualTime();
    ~VirtualTime();
    VirtualTime(const VirtualTime&) = delete;
    VirtualTime& operator=(const VirtualTime&) = delete;

    // Runs the main loop until nothing is ready.
    void run() const;
    // Moves the clock forward and runs what falls due, in order of time.
    void advance(double seconds) const;
    double now() const { return clock_->now(); }
    const std::shared_ptr<platform::VirtualClock>& clock() const { return clock_; }

    // Spawns `task` on the main executor, runs the loop until idle and answers
    // the task's handle (finished or not).
    template <class T>
    platform::TaskHandle<T> start(platform::Task<T> task) const {
        auto handle = platform::spawn(std::move(task));
        run();
        return handle;
    }
    // Spawns, runs until idle and answers the result; throws when the task
    // has not finished by then.
    template <class T>
    T finish(platform::Task<T> task) const {
        return start(std::move(task)).result();
    }

private:
    std::shared_ptr<platform::VirtualClock> clock_ = std::make_shared<platform::VirtualClock>(1000);
    std::shared_ptr<platform::Clock> previous_;
    std::size_t timersBefore_;
};

}  // namespace testkit
