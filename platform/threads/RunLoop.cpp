/*
 * Runs posted work and timers on the thread that drives the loop. Posted work goes through an Asio
 * context, while timers sit in a map ordered by due time under the mutex. A pass in runOnce clears
 * the wake signal, runs ready handlers and then fires due timers; the other run calls build on
 * that pass and differ in how they wait. A virtual clock is advanced instead of waiting.
 */
#include <OrvexSDKKit/platform/threads/RunLoop.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {

namespace {

// A condition that another thread makes true posts nothing that would wake
// the loop, so a loop waiting for one looks again at least this often.
constexpr double conditionCheckInterval = 0.002;

// Bounds delays and timeouts: -1 and NaN give 0, infinity gives 86400 (one day). NaN needs its own
// test because std::min would pass it through.
double clampSlice(double seconds) {
    if (std::isnan(seconds) || seconds < 0) return 0;
    return std::min(seconds, 86400.0);
}

}  // namespace

// Asio does the queueing; the event descriptor lets a host's own poll loop
// learn that something was posted.
struct RunLoop::Engine {
    boost::asio::io_context context;
    // Keeps the context from running out of work; without it run_one_for would return at once on
    // an empty queue instead of waiting.
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard{
        boost::asio::make_work_guard(context)};
    int wakeDescriptor = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

    ~Engine() {
        if (wakeDescriptor >= 0) ::close(wakeDescriptor);
    }
    void signal() const {
        if (wakeDescriptor < 0) return;
        std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(wakeDescriptor, &one, sizeof one);
    }
    // One read resets the counter however many posts raised it; with nothing to read, the
    // non-blocking descriptor returns at once.
    void drainSignal() const {
        if (wakeDescriptor < 0) return;
        std::uint64_t count = 0;
        [[maybe_unused]] auto read = ::read(wakeDescriptor, &count, sizeof count);
    }
    template <typename F>
    void post(F&& work) {
        boost::asio::post(context, std::forward<F>(work));
        // Signals after queueing, so a host woken by the descriptor finds the work there.
        signal();
    }
};

RunLoop::RunLoop() : engine_(std::make_unique<Engine>()), clock_(Clock::system()), owner_(std::this_thread::get_id()) {}

RunLoop::~RunLoop() = default;

int RunLoop::pollDescriptor() const { return engine_->wakeDescriptor; }

std::optional<double> RunLoop::secondsUntilNextTimer() const {
    auto next = nextTimerDue();
    if (!next) return std::nullopt;
    return std::max(*next - clock()->now(), 0.0);
}

RunLoop& RunLoop::main() {
    static auto& loop = *new RunLoop();
    return loop;
}

bool RunLoop::isMainThread() { return std::this_thread::get_id() == main().ownerThread(); }

// Pending timers keep the absolute due times they got from the earlier clock, so install a clock
// before scheduling. Null brings back the system clock.
void RunLoop::setClock(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(mutex_);
    clock_ = clock ? std::move(clock) : Clock::system();
}

std::shared_ptr<Clock> RunLoop::clock() const {
    std::lock_guard lock(mutex_);
    return clock_;
}

void RunLoop::post(Work work) { engine_->post(std::move(work)); }

RunLoop::TimerID RunLoop::schedule(double delaySeconds, Work work) {
    std::lock_guard lock(mutex_);
    TimerID id = nextTimer_++;
    // Reads clock_ directly, since clock() would lock the mutex a second time. Timers with equal
    // due times fire in the order scheduled.
    timers_.emplace(clock_->now() + clampSlice(delaySeconds), std::make_pair(id, std::move(work)));
    engine_->post([] {});  // wakes a waiting loop so it sees the new timer
    return id;
}

void RunLoop::cancel(TimerID timer) {
    std::lock_guard lock(mutex_);
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.first == timer) {
            timers_.erase(it);
            return;
        }
    }
}

void RunLoop::wakeUp() {
    engine_->post([] {});
}

std::size_t RunLoop::pendingTimerCount() const {
    std::lock_guard lock(mutex_);
    return timers_.size();
}

std::optional<double> RunLoop::nextTimerDue() const {
    std::lock_guard lock(mutex_);
    if (timers_.empty()) return std::nullopt;
    return timers_.begin()->first;
}

std::size_t RunLoop::fireDueTimers() {
    std::size_t fired = 0;
    while (true) {
        Work work;
        {
            std::lock_guard lock(mutex_);
            if (timers_.empty() || timers_.begin()->first > clock_->now()) break;
            // Takes the timer out and releases the lock before calling it, so the work may itself
            // schedule or cancel timers.
            work = std::move(timers_.begin()->second.second);
            timers_.erase(timers_.begin());
        }
        work();
        ++fired;
    }
    return fired;
}

std::size_t RunLoop::runOnce() {
    // Drained before polling: a post that arrives later raises the signal again, whereas draining
    // afterwards could swallow the signal of work not yet run.
    engine_->drainSignal();
    std::size_t ran = engine_->context.poll();
    engine_->context.restart();
    ran += fireDueTimers();
    return ran;
}

std::size_t RunLoop::runOnceWaiting() {
    if (std::size_t ran = runOnce()) return ran;
    auto next = nextTimerDue();
    if (!next) return 0;
    auto clock = this->clock();
    const double wait = *next - clock->now();
    if (clock->isVirtual()) {
        // The cast requires that a clock reporting isVirtual() is a VirtualClock.
        std::static_pointer_cast<VirtualClock>(clock)->advance(std::max(wait, 0.0));
        return runOnce();
    }
    std::size_t ran = engine_->context.run_one_for(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(std::max(wait, 0.0))));
    engine_->context.restart();
    return ran + runOnce();
}

std::size_t RunLoop::runUntilIdle(std::size_t limit) {
    std::size_t total = 0;
    for (std::size_t round = 0; round < limit; ++round) {
        std::size_t ran = runOnce();
        if (ran == 0) break;
        total += ran;
    }
    return total;
}

bool RunLoop::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
    auto clock = this->clock();
    const double deadline = clock->now() + clampSlice(timeoutSeconds);
    while (true) {
        runOnce();
        // Checked before the deadline, so a zero timeout still gets one pass and a condition met
        // at the last moment counts.
        if (done()) return true;
        double now = clock->now();
        if (now >= deadline) return false;
        if (clock->isVirtual()) {
            // Nothing moves a virtual clock but us: jump to the next timer or
            // to the deadline, whichever comes first.
            auto next = nextTimerDue();
            auto virtualClock = std::static_pointer_cast<VirtualClock>(clock);
            // With now 10, deadline 15 and a timer due at 12 the clock moves by 2; with no timer
            // it moves by 5.
            virtualClock->advance(std::min(next.value_or(deadline), deadline) - now);
        } else {
            double wait = std::min({deadline - now, nextTimerDue().value_or(deadline) - now, conditionCheckInterval});
            engine_->context.run_one_for(std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::duration<double>(std::max(wait, 0.0))));
            engine_->context.restart();
        }
    }
}

void RunLoop::runFor(double seconds) {
    auto clock = this->clock();
    const double deadline = clock->now() + clampSlice(seconds);
    runUntil([&] { return clock->now() >= deadline; }, clampSlice(seconds));
}

}  // namespace platform
