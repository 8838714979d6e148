/*
 * Checks the observer that turns a window's full-screen transitions into states, and the
 * synchronous toggles that wait for such a transition to end. A test gives the window an outcome
 * and a duration, toggles it and lets the main run loop advance on a virtual clock. Reported
 * states are then compared as whole lists, and synchronous calls by their answer and, in the
 * parameterized suite, by the time the clock moved.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXFullScreenStateTrackingWindowObserver.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/MainLoopClock.h>

using namespace platform;
using State = VXWindowFullScreenState;
using Outcome = Window::FullScreenTransition::Outcome;

TEST(WindowFullScreenState, RawValuesZeroToSixMakeAState) {
    for (std::int64_t raw = 0; raw <= 6; ++raw) {
        auto state = VXWindowFullScreenStateFromRawValue(raw);
        ASSERT_TRUE(state) << raw;
        EXPECT_EQ(static_cast<std::int64_t>(*state), raw);
    }
    // The two nearest values outside the range give an empty optional, not a state clamped to the
    // range.
    EXPECT_FALSE(VXWindowFullScreenStateFromRawValue(7));
    EXPECT_FALSE(VXWindowFullScreenStateFromRawValue(-1));
}

// Time runs on a virtual clock; the window system answers each window's
// request as its transition says.
class FullScreenObserver : public testkit::ApplicationTest {
protected:
    // Declared before the window, so the clock is in place when the window is created and is
    // destroyed after it.
    testkit::MainLoopVirtualClock clock{100};
    std::shared_ptr<Window> window = create<Window>(Rect{0, 0, 400, 300});
};

TEST_F(FullScreenObserver, ReportsEachStepOfItsWindowOnly) {
    std::vector<State> reported;
    auto observer = std::make_shared<VXFullScreenStateTrackingWindowObserver>(
        window, [&](State state) { reported.push_back(state); });
    EXPECT_EQ(observer->fullScreenState(), State::initial);
    // Both windows go through a transition in the same run of the loop. An observer that did not
    // filter by window would report more than the two expected states.
    auto other = create<Window>(Rect{0, 0, 10, 10});
    other->toggleFullScreen(nullptr);
    window->toggleFullScreen(nullptr);
    RunLoop::main().runFor(1);
    EXPECT_EQ(reported, (std::vector<State>{State::willEnter, State::didEnter})) << "nothing of the other window";
    EXPECT_EQ(observer->fullScreenState(), State::didEnter);

    observer->setFullScreenState(State::initial);
    EXPECT_EQ(reported.size(), 2u) << "setting the state calls no handler";

    // This drops the only reference. The window then leaves full screen, and a handler still
    // registered would raise the count above two.
    observer.reset();
    window->toggleFullScreen(nullptr);
    RunLoop::main().runFor(1);
    EXPECT_EQ(reported.size(), 2u) << "a released observer hears nothing";
}

TEST_F(FullScreenObserver, PassesFailuresToItsHandler) {
    // The failure comes after 0.2 seconds, well within the one second the loop runs. The attempt
    // is still reported first, so the list has two entries.
    window->setFullScreenTransition({Outcome::fails, 0.2});
    std::vector<State> reported;
    VXFullScreenStateTrackingWindowObserver observer(window, [&](State state) { reported.push_back(state); });
    window->toggleFullScreen(nullptr);
    RunLoop::main().runFor(1);
    EXPECT_EQ(reported, (std::vector<State>{State::willEnter, State::didFailToEnter}));
}

struct ToggleCase {
    const char* name;
    Outcome outcome;
    double duration;
    bool answer;
    // Seconds of the clock the call waited.
    double waited;
    friend void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }
};

class SynchronousToggle : public FullScreenObserver, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(SynchronousToggle, AnswersWithinTheFourSecondBudget) {
    const auto& param = GetParam();
    window->setFullScreenTransition({param.outcome, param.duration});
    const double start = clock.now();
    EXPECT_EQ(VXFullScreenStateTrackingWindowObserver::tryTogglingFullScreenSynchronously(window, nullptr),
              param.answer);
    // The slack allows the wait to end slightly off the nominal time: the case of 0.5 seconds
    // accepts 0.39 to 0.61.
    EXPECT_NEAR(clock.now() - start, param.waited, 0.11);
    EXPECT_EQ(NotificationCenter::defaultCenter().observerCount(Window::didEnterFullScreenNotification), 0u)
        << "the call's observer is gone";
}

// A transition that ends within the budget decides the answer at once. After four seconds the
// answer depends on whether one has begun: the stalled and the six-second transition give true, a
// window that ignores the request gives false.
INSTANTIATE_TEST_SUITE_P(Transitions, SynchronousToggle,
                         ::testing::Values(ToggleCase{"completes", Outcome::completes, 0.5, true, 0.5},
                                           ToggleCase{"completesJustInTime", Outcome::completes, 3.95, true, 3.95},
                                           ToggleCase{"failsAtOnce", Outcome::fails, 0.3, false, 0.3},
                                           ToggleCase{"staysUnderWay", Outcome::stalls, 0, true, 4.0},
                                           ToggleCase{"windowSaysNothing", Outcome::ignored, 0, false, 4.0},
                                           ToggleCase{"finishesTooLate", Outcome::completes, 6, true, 4.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FullScreenObserver, TheWindowFormTogglesBackAndForth) {
    EXPECT_TRUE(vx_toggleFullScreenSynchronously(window, nullptr));
    EXPECT_TRUE(window->isInFullScreen());
    EXPECT_TRUE(vx_toggleFullScreenSynchronously(window, nullptr));
    EXPECT_FALSE(window->isInFullScreen());
    // The second toggle has left full screen, so this failure is one of entering again.
    window->setFullScreenTransition({Outcome::fails, 0.1});
    EXPECT_FALSE(vx_toggleFullScreenSynchronously(window, nullptr));
}

TEST_F(FullScreenObserver, TimersOfTheRunLoopKeepRunningDuringTheWait) {
    window->setFullScreenTransition({Outcome::completes, 1.0});
    int fired = 0;
    // The timer is due at 0.3 seconds, inside the one-second transition. If the call blocked
    // instead of running the loop, the count would still be zero when it returns.
    RunLoop::main().schedule(0.3, [&] { ++fired; });
    EXPECT_TRUE(vx_toggleFullScreenSynchronously(window, nullptr));
    EXPECT_EQ(fired, 1);
}
