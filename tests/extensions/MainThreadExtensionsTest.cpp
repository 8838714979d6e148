#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <OrvexSDKKit/extensions/MainThreadExtensions.h>

namespace {

using platform::RunLoop;

class MainThread : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(RunLoop::isMainThread());
        RunLoop::main().setClock(nullptr);
        RunLoop::main().runUntilIdle();
    }
};

TEST_F(MainThread, WorkOnTheMainThreadRunsAtOnce) {
    bool ran = false;
    vx_executeSynchronouslyOnMainThread([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(RunLoop::main().runUntilIdle(), 0u);  // nothing went through the loop
}

// The conditions the main thread waits for are set inside the work, before
// the loop's pass ends, so that the wait cannot miss them.
TEST_F(MainThread, WorkFromAnotherThreadRunsOnTheMainThreadBeforeTheCallReturns) {
    std::thread::id ranOn;
    std::atomic<bool> ran = false;
    bool ranBeforeReturn = false;
    std::thread caller([&] {
        vx_syncOnMain([&] {
            ranOn = std::this_thread::get_id();
            ran = true;
        });
        ranBeforeReturn = ran;
    });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return ran.load(); }, 30));
    caller.join();
    EXPECT_TRUE(ranBeforeReturn);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(MainThread, AnExceptionOfTheWorkReachesTheCaller) {
    std::atomic<bool> ran = false;
    bool caught = false;
    std::thread caller([&] {
        try {
            vx_executeSynchronouslyOnMainThread([&] {
                ran = true;
                throw std::runtime_error("broken");
            });
        } catch (const std::runtime_error&) {
            caught = true;
        }
    });
    RunLoop::main().runUntil([&] { return ran.load(); }, 30);
    caller.join();
    EXPECT_TRUE(caught);
}

TEST(Semaphore, ScopedSectionSignalsAlsoAfterAnError) {
    platform::Semaphore semaphore(1);
    EXPECT_EQ(vx_with(semaphore, [&] { return semaphore.value(); }), 0);
    EXPECT_EQ(semaphore.value(), 1);
    EXPECT_THROW(vx_with(semaphore, []() -> int { throw std::runtime_error("broken"); }), std::runtime_error);
    EXPECT_EQ(semaphore.value(), 1);
}

TEST(Semaphore, SectionsExcludeEachOther) {
    platform::Semaphore semaphore(1);
    int inside = 0, most = 0;
    auto section = [&] {
        for (int i = 0; i < 200; ++i)
            vx_with(semaphore, [&] {
                most = std::max(most, ++inside);
                --inside;
            });
    };
    std::thread a(section), b(section);
    a.join();
    b.join();
    EXPECT_EQ(most, 1);
}

// A tickle wakes a loop that waits for input; without it the waiting loop
// would sleep until its time limit, far beyond the bound checked here.
TEST(Tickle, WakesAWaitingRunLoop) {
    RunLoop own;
    for (bool onMainThread : {false, true}) {
        RunLoop& loop = onMainThread ? RunLoop::main() : own;
        std::atomic<bool> condition = false;
        std::atomic<bool> tickled = false;
        std::thread tickler([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let the loop start waiting
            condition = true;
            vx_tickleOnMainThread(loop, onMainThread);
            tickled = true;
        });
        auto started = std::chrono::steady_clock::now();
        EXPECT_TRUE(loop.runUntil([&] { return condition.load(); }, 60));
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
        // The loop may see the condition before it ran the tickle, which the
        // tickler waits for on the main thread's behalf: drive it until then.
        EXPECT_TRUE(loop.runUntil([&] { return tickled.load(); }, 60));
        tickler.join();
    }
}

TEST(Tickle, TheWakeEventIsConsumedByTheNextPass) {
    RunLoop loop;
    VXNSRunLoop::_vx_tickle(loop);
    EXPECT_EQ(loop.runOnce(), 1u);
    EXPECT_EQ(loop.runOnce(), 0u);
}

}  // namespace
