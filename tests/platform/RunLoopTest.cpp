/*
 * Drives run loops by hand and checks when posted work and timers run, and on which thread. Most
 * tests use a fixture whose loop reads a virtual clock, so seconds pass without waiting and the
 * times can be compared exactly. The test of a condition set by another thread uses a loop with
 * its own clock and real time, and the last one checks which thread counts as the main one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <OrvexSDKKit/platform/threads/RunLoop.h>

namespace {

using platform::RunLoop;
using platform::VirtualClock;

class RunLoopTest : public ::testing::Test {
protected:
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
    RunLoop loop;
    // The clock has to be in place before a test schedules a timer, so that the delay is measured
    // on it.
    void SetUp() override { loop.setClock(clock); }
};

TEST_F(RunLoopTest, NothingRunsUntilDriven) {
    int ran = 0;
    loop.post([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(loop.runOnce(), 1u);
    EXPECT_EQ(ran, 1);
}

TEST_F(RunLoopTest, TimersFireWhenTheClockReachesThem) {
    std::vector<int> order;
    loop.schedule(2.0, [&] { order.push_back(2); });
    loop.schedule(0.5, [&] { order.push_back(1); });
    // Running until idle does not move the clock, so neither timer is due yet. The steps of 0.5
    // and 1.5 then land exactly on 0.5 and 2.0.
    loop.runUntilIdle();
    EXPECT_TRUE(order.empty());
    clock->advance(0.5);
    loop.runUntilIdle();
    EXPECT_EQ(order, std::vector<int>{1});
    clock->advance(1.5);
    loop.runUntilIdle();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(RunLoopTest, CancelledTimerNeverFires) {
    bool fired = false;
    auto timer = loop.schedule(1, [&] { fired = true; });
    loop.cancel(timer);
    clock->advance(5);
    loop.runUntilIdle();
    EXPECT_FALSE(fired);
}

// The first wait ends at 3, where the timer makes the condition true, not at its bound of 10. The
// second never succeeds and uses up its bound: 3 + 2 = 5.
TEST_F(RunLoopTest, RunUntilMovesAVirtualClockToTheNextTimer) {
    bool fired = false;
    loop.schedule(3, [&] { fired = true; });
    EXPECT_TRUE(loop.runUntil([&] { return fired; }, 10));
    EXPECT_DOUBLE_EQ(clock->now(), 3);
    EXPECT_FALSE(loop.runUntil([] { return false; }, 2));
    EXPECT_DOUBLE_EQ(clock->now(), 5);
}

TEST_F(RunLoopTest, WorkPostedFromOtherThreadsRunsOnTheDrivingThread) {
    std::thread::id ranOn;
    std::thread poster([&] { loop.post([&] { ranOn = std::this_thread::get_id(); }); });
    poster.join();
    loop.runUntilIdle();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(SystemClockRunLoop, RunUntilNoticesAConditionAnotherThreadMakesTrue) {
    // As a call that waits for the main thread does: the other thread posts
    // its work, waits until it ran, then makes the condition true without
    // posting anything more. The loop must look again on its own instead of
    // sleeping out its bound.
    RunLoop loop;
    std::atomic<bool> ran = false;
    std::atomic<bool> done = false;
    std::thread other([&] {
        loop.post([&] { ran = true; });
        while (!ran) std::this_thread::yield();
        done = true;
    });
    auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(loop.runUntil([&] { return done.load(); }, 60));
    // A loop that slept out its 60 seconds could still return true, so only the elapsed time shows
    // that it looked again.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    other.join();
}

TEST_F(RunLoopTest, BadSlicesAreClamped) {
    loop.runFor(-1);
    loop.runFor(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(clock->now(), 0);
}

TEST(MainRunLoop, TheFirstUserIsTheMainThread) {
    RunLoop::main();
    EXPECT_TRUE(RunLoop::isMainThread());
    // Starts as true, so the false checked below can only come from the other thread.
    bool otherIsMain = true;
    std::thread([&] { otherIsMain = RunLoop::isMainThread(); }).join();
    EXPECT_FALSE(otherIsMain);
}

}  // namespace
