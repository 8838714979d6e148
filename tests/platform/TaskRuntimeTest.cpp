/*
 * Tests the coroutine runtime: tasks, cancellation, continuations, sleep, streams and actors. Most
 * tests run under a virtual clock, where tasks move on only when the test drives them, so a test
 * can park a task, act on it and see what changed. Scenarios write what they see into a trace that
 * is compared as one text. The concurrency tests use real worker threads and run the main loop
 * until a condition holds or a time limit passes, and the death tests expect the program to stop
 * with a given message.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <OrvexSDKKit/platform/tasks/Actor.h>
#include <OrvexSDKKit/platform/tasks/AsyncStream.h>
#include <OrvexSDKKit/platform/tasks/Cancellation.h>
#include <OrvexSDKKit/platform/tasks/Continuation.h>
#include <OrvexSDKKit/platform/tasks/Sleep.h>
#include <OrvexSDKKit/platform/tasks/TaskHandle.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>

#include <OrvexSDKKit/testing/VirtualTime.h>

namespace {

using platform::CancellationError;
using platform::Continuation;
using platform::Task;

// A continuation parked by a test until it decides to answer it.
template <class T = void>
struct Parked {
    // Empty until the waiting task has run up to its suspension, so a test must let the task run
    // before it uses this. Another wait on the same object replaces the continuation.
    std::optional<Continuation<T>> continuation;
    Task<T> wait() {
        // The callback writes into this object, so it must outlive the start of any task that
        // waits on it.
        co_return co_await platform::withCheckedContinuation<T>(
            [this](Continuation<T> c) { continuation.emplace(std::move(c)); });
    }
};

// What a scenario saw, in order; compared as one text so that a failure shows
// the whole story.
struct Trace {
    std::vector<std::string> lines;
    void operator()(std::string line) { lines.push_back(std::move(line)); }
    std::string text() const {
        std::string all;
        for (const auto& line : lines) all += (all.empty() ? "" : " | ") + line;
        return all;
    }
};

// One cancellation or ordering story: run drives the tasks and fills the trace, and expected is
// the finished trace with its entries joined by " | ".
struct Scenario {
    std::string name;
    std::function<void(const testkit::VirtualTime&, Trace&)> run;
    std::string expected;
};

void PrintTo(const Scenario& scenario, std::ostream* os) { *os << scenario.name; }

class Greeter : public platform::Actor {
public:
    using Actor::Actor;
    Task<void> slow(Trace& trace, Parked<>& gate) {
        // Moves the task onto the actor; a member has to do this before it touches the actor's
        // state.
        co_await enter();
        trace("slow enters");
        // While the task waits here the actor is free for others, so state read before this point
        // may have changed after it. The scenario shows it: visits goes from 0 to 1 in between.
        co_await gate.wait();
        trace("slow resumes, visits " + std::to_string(visits));
    }
    Task<void> quick(Trace& trace) {
        co_await enter();
        ++visits;
        trace("quick runs while slow waits");
        co_return;
    }
    int visits = 0;
};

std::vector<Scenario> cancellationScenarios() {
    return {
        {"HandlerInstalledAfterCancellationFiresAtOnce",
         [](const testkit::VirtualTime& time, Trace& trace) {
             Parked<> gate;
             // The coroutine lambda has a name because its captures live in the lambda object and
             // not in the coroutine. Called on a temporary, the task would resume with captures
             // that no longer exist.
             auto body = [&]() -> Task<void> {
                 co_await gate.wait();
                 trace("before install");
                 platform::TaskCancellationHandler handler([&] { trace("handler"); });
                 trace("after install");
             };
             auto handle = time.start(body());
             // start has already let the task run up to its gate, so the cancellation arrives
             // before the handler exists. The handler then runs inside its own constructor, ahead
             // of "after install".
             handle.cancel();
             gate.continuation->resume();
             time.run();
         },
         "before install | handler | after install"},
        {"HandlerRunsOnTheCancellingThread",
         [](const testkit::VirtualTime& time, Trace& trace) {
             Parked<> gate;
             std::atomic<bool> onOtherThread = false;
             const auto testThread = std::this_thread::get_id();
             auto body = [&]() -> Task<void> {
                 platform::TaskCancellationHandler handler(
                     [&] { onOtherThread = std::this_thread::get_id() != testThread; });
                 co_await gate.wait();
                 trace(platform::isTaskCancelled() ? "sees cancelled" : "not cancelled");
             };
             auto handle = time.start(body());
             // The join ensures that the cancellation, and the handler it runs, are over before
             // the flag is read.
             std::thread([&] { handle.cancel(); }).join();
             trace(onOtherThread ? "handler on the cancelling thread" : "handler elsewhere");
             gate.continuation->resume();
             time.run();
         },
         "handler on the cancelling thread | sees cancelled"},
        {"CancellationDoesNotResumeAPendingContinuation",
         [](const testkit::VirtualTime& time, Trace& trace) {
             Parked<int> gate;
             auto body = [&]() -> Task<void> { trace("got " + std::to_string(co_await gate.wait())); };
             auto handle = time.start(body());
             // Cancelling only marks the task. Whoever holds the continuation still has to answer
             // it, so the task stays parked until 7 arrives.
             handle.cancel();
             time.run();
             trace(handle.isFinished() ? "finished early" : "still waiting");
             gate.continuation->resume(7);
             time.run();
         },
         "still waiting | got 7"},
        {"SleepEndsEarlyOnCancellation",
         [](const testkit::VirtualTime& time, Trace& trace) {
             const double start = time.now();
             auto body = [&]() -> Task<void> {
                 try {
                     co_await platform::sleep(10);
                     trace("slept");
                 } catch (const CancellationError&) {
                     trace("woken after " + std::to_string(static_cast<int>(time.now() - start)) + " s");
                 }
             };
             auto handle = time.start(body());
             // Only one of the ten seconds passes, so a wake-up at 1 s can come from nothing but
             // the cancellation.
             time.advance(1);
             handle.cancel();
             time.run();
         },
         "woken after 1 s"},
        {"SleepInACancelledTaskDoesNotWait",
         [](const testkit::VirtualTime& time, Trace& trace) {
             Parked<> gate;
             auto body = [&]() -> Task<void> {
                 co_await gate.wait();
                 try {
                     co_await platform::sleep(10);
                 } catch (const CancellationError&) {
                     trace("cancelled at once");
                 }
             };
             auto handle = time.start(body());
             handle.cancel();
             gate.continuation->resume();
             time.run();
             // A sleep that ends at once must not leave a timer behind on the main run loop.
             trace(platform::RunLoop::main().pendingTimerCount() == 0 ? "no timer left" : "timer left");
         },
         "cancelled at once | no timer left"},
        {"FirstResumeWins",
         [](const testkit::VirtualTime& time, Trace& trace) {
             // Lets several parties race to answer: resume tells whether the caller was first, and
             // later answers are ignored, where a plain continuation would stop the program.
             std::optional<platform::FirstResumeContinuation<std::string>> once;
             auto body = [&]() -> Task<void> {
                 trace(co_await platform::withCheckedContinuation<std::string>(
                     [&](Continuation<std::string> c) { once.emplace(std::move(c)); }));
             };
             time.start(body());
             // The winner is settled at the call, but the task gets its value only when it next
             // runs, so "first" comes last in the trace.
             trace(once->resume("first") ? "first won" : "first lost");
             trace(once->resume("second") ? "second won" : "second lost");
             time.run();
         },
         "first won | second lost | first"},
        {"ActorIsReentrantAtASuspensionPoint",
         [](const testkit::VirtualTime& time, Trace& trace) {
             Greeter actor(platform::mainExecutor());
             Parked<> gate;
             time.start(actor.slow(trace, gate));
             // The first task is parked inside the actor and has not left its member function, yet
             // this one enters and runs to its end.
             time.start(actor.quick(trace));
             gate.continuation->resume();
             time.run();
         },
         "slow enters | quick runs while slow waits | slow resumes, visits 1"},
    };
}

class CancellationScenarioTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(CancellationScenarioTest, Trace) {
    testkit::VirtualTime time;
    Trace trace;
    GetParam().run(time, trace);
    EXPECT_EQ(trace.text(), GetParam().expected);
}

// The scenario's name becomes part of the test's name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(TaskRuntime, CancellationScenarioTest, ::testing::ValuesIn(cancellationScenarios()),
                         [](const auto& info) { return info.param.name; });

class TaskRuntimeTest : public ::testing::Test {
protected:
    testkit::VirtualTime time;
};

TEST_F(TaskRuntimeTest, NothingRunsInsideSpawn) {
    bool ran = false;
    auto body = [&]() -> Task<int> {
        ran = true;
        co_return 4;
    };
    // spawn only queues the task; its body first runs when the test drives the loop.
    auto handle = platform::spawn(body());
    EXPECT_FALSE(ran);
    time.run();
    EXPECT_TRUE(handle.isFinished());
    EXPECT_EQ(handle.result(), 4);
}

TEST_F(TaskRuntimeTest, ValuesAndErrorsPassThroughAwaits) {
    auto inner = [](bool fail) -> Task<std::string> {
        if (fail) throw std::runtime_error("inner failed");
        co_return "inner value";
    };
    auto outer = [&](bool fail) -> Task<std::string> { co_return "outer got " + co_await inner(fail); };
    EXPECT_EQ(time.finish(outer(false)), "outer got inner value");
    // The error leaves the inner coroutine, passes through the await in the outer one and comes
    // out of finish with its type kept.
    EXPECT_THROW(time.finish(outer(true)), std::runtime_error);
}

TEST_F(TaskRuntimeTest, ValueWaitsForAnotherTask) {
    Parked<int> gate;
    auto producer = platform::spawn(gate.wait());
    // co_await binds more tightly than the plus sign, so 1 is added to the value 41 after it has
    // arrived.
    auto consumer = [&]() -> Task<int> { co_return co_await producer.value() + 1; };
    auto handle = time.start(consumer());
    EXPECT_FALSE(handle.isFinished());
    gate.continuation->resume(41);
    time.run();
    EXPECT_EQ(handle.result(), 42);
    // Asking an unfinished task for its result throws and does not wait; this task has not even
    // begun.
    EXPECT_THROW(platform::spawn(gate.wait()).result(), std::logic_error);
    // Lets the task spawned above reach its gate while the gate still exists. Started any later,
    // it could write into a destroyed object.
    time.run();
}

TEST_F(TaskRuntimeTest, SleepEndsWhenTheClockReachesItsDeadline) {
    const double start = time.now();
    std::vector<double> woke;
    auto sleeper = [&](double seconds) -> Task<void> {
        co_await platform::sleep(seconds);
        woke.push_back(time.now() - start);
    };
    time.start(sleeper(0.5));
    time.start(sleeper(0.2));
    time.advance(0.1);
    EXPECT_TRUE(woke.empty());
    // One step passes both deadlines, yet each sleeper must see the clock at its own: 0.2 and then
    // 0.5, although the longer sleep was started first.
    time.advance(1);
    ASSERT_EQ(woke.size(), 2u);
    EXPECT_NEAR(woke[0], 0.2, 1e-9);
    EXPECT_NEAR(woke[1], 0.5, 1e-9);
}

TEST_F(TaskRuntimeTest, ContinuationDroppedUnansweredEndsTheWaitWithCancellation) {
    Parked<int> gate;
    auto handle = time.start(gate.wait());
    // Destroys the continuation without an answer. The waiting task must then end with an error,
    // since nobody is left who could wake it.
    gate.continuation.reset();
    time.run();
    ASSERT_TRUE(handle.isFinished());
    EXPECT_THROW(handle.result(), CancellationError);
}

TEST_F(TaskRuntimeTest, ContinuationResumedOnAnotherThreadContinuesOnTheMainExecutor) {
    Parked<> gate;
    std::thread::id continuedOn;
    auto body = [&]() -> Task<void> {
        co_await gate.wait();
        continuedOn = std::this_thread::get_id();
    };
    time.start(body());
    std::thread([&] { gate.continuation->resume(); }).join();
    // A default id stands for no thread: resuming from the other thread only queued the task and
    // ran none of it there.
    EXPECT_EQ(continuedOn, std::thread::id());
    time.run();
    EXPECT_EQ(continuedOn, std::this_thread::get_id());
}

TEST_F(TaskRuntimeTest, YieldLetsOtherJobsRunFirst) {
    std::vector<std::string> order;
    auto polite = [&]() -> Task<void> {
        order.push_back("polite starts");
        co_await platform::yield();
        order.push_back("polite ends");
    };
    platform::spawn(polite());
    // Queued behind the task, which therefore starts first. Its yield puts it back behind this
    // job.
    platform::mainExecutor()->post([&] { order.push_back("other job"); });
    time.run();
    EXPECT_EQ(order, (std::vector<std::string>{"polite starts", "other job", "polite ends"}));
}

TEST_F(TaskRuntimeTest, RemovedHandlerNeverRuns) {
    Parked<> gate;
    Parked<> afterwards;
    int calls = 0;
    auto body = [&]() -> Task<void> {
        // The handler is installed only while the gate is awaited and is removed once that wait
        // ends.
        co_await platform::withTaskCancellationHandler(gate.wait(), [&] { ++calls; });
        // Keeps the task alive past the handler's removal; cancelling a finished task would prove
        // nothing about the handler.
        co_await afterwards.wait();
    };
    auto handle = time.start(body());
    gate.continuation->resume();
    time.run();
    // The second call checks that cancelling again brings no call to the handler either.
    handle.cancel();
    handle.cancel();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(handle.isCancelled());
    afterwards.continuation->resume();
}

// Reads a stream to its end; a failure becomes the last entry.
Task<std::vector<std::string>> readAll(platform::AsyncStream<std::string> stream) {
    std::vector<std::string> seen;
    while (true) {
        std::optional<std::string> next;
        try {
            next = co_await stream.next();
        } catch (const std::runtime_error& error) {
            // The failed await left next empty, so the check below ends the loop and the stream is
            // not read after a failure.
            seen.push_back(std::string("failed: ") + error.what());
        }
        if (!next) co_return seen;
        seen.push_back(*next);
    }
}

TEST_F(TaskRuntimeTest, AStreamDeliversItsValuesInOrderThenItsEnd) {
    auto [stream, producer] = platform::AsyncStream<std::string>::make();
    auto reader = time.start(readAll(stream));
    producer.yield("one");
    producer.yield("two");
    time.run();
    EXPECT_FALSE(reader.isFinished());
    producer.yield("three");
    producer.fail(std::runtime_error("key gone"));
    // A value offered after the failure is dropped, while "three", queued before it, still
    // arrives.
    producer.yield("after the end");
    time.run();
    EXPECT_EQ(reader.result(), (std::vector<std::string>{"one", "two", "three", "failed: key gone"}));
}

TEST_F(TaskRuntimeTest, AStreamEndsWhenItsProducerGoesAway) {
    auto made = platform::AsyncStream<std::string>::make();
    auto reader = time.start(readAll(made.first));
    {
        // Moved into this block so that the producer is destroyed at its end. The queued value
        // must still be delivered before the stream ends.
        auto producer = std::move(made.second);
        producer.yield("only");
    }
    time.run();
    EXPECT_EQ(reader.result(), std::vector<std::string>{"only"});
}

// An actor on the worker threads: its members run off the main thread, and
// the caller is back on the main thread when they return.
class Counter : public platform::Actor {
public:
    Task<bool> increment() {
        co_await enter();
        ++count;
        // True only if the body runs on the actor and away from the main thread.
        co_return isIsolated() && !platform::RunLoop::isMainThread();
    }
    // A plain int on purpose: with 50 callers on worker threads, increments could be lost if the
    // actor let two of them in at once.
    int count = 0;
};

TEST(TaskRuntimeConcurrency, CallsIntoAnActorComeBackToTheCallersExecutor) {
    (void)platform::RunLoop::main();  // the test thread is the main thread
    Counter counter;
    std::atomic<int> done = 0;
    std::atomic<int> isolatedAndBack = 0;
    auto caller = [&]() -> Task<void> {
        bool isolated = co_await counter.increment();
        // Runs after the await, so it checks that the caller has returned to the main thread while
        // the actor's work was done elsewhere.
        if (isolated && platform::RunLoop::isMainThread()) ++isolatedAndBack;
        ++done;
    };
    for (int i = 0; i < 50; ++i) platform::spawn(caller());
    // The time limit turns a lost wake-up into a failed test instead of an endless wait.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return done == 50; }, 30));
    EXPECT_EQ(isolatedAndBack, 50);
    // The count is read from inside the actor as well, since reading it straight from the test
    // thread would bypass the actor's protection.
    auto read = [&]() -> Task<int> {
        co_await counter.enter();
        co_return counter.count;
    };
    auto total = platform::spawn(read());
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return total.isFinished(); }, 30));
    EXPECT_EQ(total.result(), 50);
}

// Sleepers on the worker threads cancelled from another thread while they
// arm their timers: every one ends, with CancellationError, and no lock
// order between the task and its wait can hang them.
TEST(TaskRuntimeConcurrency, SleepersCancelledWhileTheyArmEndAtOnce) {
    const auto timersBefore = platform::RunLoop::main().pendingTimerCount();
    constexpr int count = 200;
    std::vector<platform::TaskHandle<void>> sleepers;
    sleepers.reserve(count);
    std::atomic<int> started = 0;
    auto sleeper = [&]() -> Task<void> {
        ++started;
        // An hour is far beyond the 30 seconds allowed below, so the sleepers can end in time only
        // by being cancelled.
        co_await platform::sleep(3600);
    };
    // The list is complete before the cancelling thread starts, so that thread never walks a
    // vector that is still growing.
    for (int i = 0; i < count; ++i) sleepers.push_back(platform::spawn(sleeper(), platform::backgroundExecutor()));
    std::thread canceller([&] {
        for (auto& handle : sleepers) handle.cancel();
    });
    canceller.join();
    auto allEnded = [&] {
        for (const auto& handle : sleepers)
            if (!handle.isFinished()) return false;
        return true;
    };
    ASSERT_TRUE(platform::RunLoop::main().runUntil(allEnded, 30));
    for (const auto& handle : sleepers) EXPECT_THROW(handle.result(), CancellationError);
    // Compared with the count taken at the start and not with zero, so timers that belong to
    // others do not matter.
    EXPECT_EQ(platform::RunLoop::main().pendingTimerCount(), timersBefore);
}

using TaskRuntimeDeathTest = TaskRuntimeTest;

TEST_F(TaskRuntimeDeathTest, ResumingAContinuationTwiceStopsTheProgram) {
    // The block runs in a child process, so the stop ends that child and not the test run. The
    // task is driven to its gate first, because the continuation is empty before that.
    EXPECT_DEATH(
        {
            Parked<> gate;
            platform::spawn(gate.wait());
            platform::RunLoop::main().runUntilIdle();
            auto continuation = *gate.continuation;
            continuation.resume();
            continuation.resume();
        },
        "a continuation was resumed more than once");
}

TEST(TaskRuntimeDeathTests, AwaitingOutsideATaskStopsTheProgram) {
    // The test body is ordinary code and not a task, so there is no current task to find.
    EXPECT_DEATH(platform::TaskContext::requireCurrent(), "an asynchronous function was awaited outside a task");
}

}  // namespace
