/*
 * Checks how a view host keeps, resets and ends the local state of views, and how it reacts when a
 * model changes. The fixture's observables choose what the root view returns, so a test assigns
 * one and then reads a label, updates the host or moves virtual time to see the effect. Views
 * write to a shared log that outlives them, which lets a test check what happened after a view has
 * gone. A smaller pair of views at the end records value changes and the feedback played for them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/declarative/Element.h>
#include <OrvexSDKKit/platform/declarative/Observable.h>
#include <OrvexSDKKit/platform/declarative/ViewHost.h>
#include <OrvexSDKKit/platform/tasks/Sleep.h>

#include <OrvexSDKKit/testing/ViewRobot.h>
#include <OrvexSDKKit/testing/VirtualTime.h>

namespace {

namespace ui = platform::declarative;
using Log = std::shared_ptr<std::vector<std::string>>;

// A button that counts its own clicks in view-local state and reports its
// life to the log.
struct Counter {
    struct State {
        int taps = 0;
    };
    std::string name;
    Log log;

    // Log and name are taken by value, so the coroutine keeps its own copies across the sleep and
    // needs neither the view nor the lambda that started it. The push comes after the sleep, so a
    // task cancelled while it waits leaves no entry.
    static platform::Task<void> finishLater(Log log, std::string name) {
        co_await platform::sleep(1);
        log->push_back(name + " task finished");
    }

    // The callbacks copy the members instead of capturing this, because the switcher builds the
    // view as a temporary inside its own body.
    ui::Element body(ui::Scope<State>& scope) const {
        auto handle = scope.handle();
        scope.onAppear([log = log, name = name] { log->push_back(name + " appeared"); });
        scope.onDisappear([log = log, name = name] { log->push_back(name + " disappeared"); });
        scope.task([log = log, name = name] { return finishLater(log, name); });
        return ui::button(ui::text(name + " " + std::to_string(scope.state().taps)),
                          [handle] { handle.update([](State& state) { ++state.taps; }); })
            .accessibilityIdentifier(name);
    }
};

// The same place, another type: identity by type as well as place.
struct OtherCounter : Counter {
    // The inherited State and body keep everything but the type the same, so a lost count can only
    // come from the change of type.
    ui::Element body(ui::Scope<State>& scope) const { return Counter::body(scope); }
};

enum class Shown { counter, otherCounter, nothing, counterWithId };

// Shows what the model says, so tests switch identities by assigning it.
struct Switcher {
    // Plain pointers: the observables belong to the fixture and must outlive the host.
    platform::Observable<Shown>* shown;
    platform::Observable<std::string>* id;
    Log log;

    ui::Element body(ui::Scope<ui::NoState>& scope) const {
        switch (shown->get()) {
            // Both types use the name "a", so label() finds whichever is on screen.
            case Shown::counter: return scope.view(Counter{"a", log});
            case Shown::otherCounter: return scope.view(OtherCounter{{"a", log}});
            case Shown::counterWithId: return scope.view(Counter{"a", log}, id->get());
            case Shown::nothing: break;
        }
        return ui::empty();
    }
};

class DeclarativeHostTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. The host takes the addresses of
    // the observables and a copy of the log, and the robot takes the host, so each must stay below
    // what it uses.
    testkit::VirtualTime time;
    Log log = std::make_shared<std::vector<std::string>>();
    platform::Observable<Shown> shown{Shown::counter};
    platform::Observable<std::string> id{std::string("first")};
    std::shared_ptr<ui::ViewHost> host = ui::ViewHost::create(Switcher{&shown, &id, log});
    testkit::ViewRobot robot{host};

    std::string label() { return robot.textOf("a"); }
};

TEST_F(DeclarativeHostTest, StateLastsWhileTheIdentityHoldsAndStartsAfreshAfterIt) {
    ASSERT_TRUE(robot.click("a"));
    ASSERT_TRUE(robot.click("a"));
    EXPECT_EQ(label(), "a 2");
    // A redraw for another reason keeps the state.
    host->invalidate();
    time.run();
    EXPECT_EQ(label(), "a 2");
    // No update or run comes between the assignment and label(), so the read itself must already
    // see the new tree.
    shown = Shown::otherCounter;
    EXPECT_EQ(label(), "a 0") << "another type at the same place is another view";
    // Going back gives 0 and not 2: the first counter's state ended when the other type took its
    // place.
    shown = Shown::counter;
    EXPECT_EQ(label(), "a 0");
}

TEST_F(DeclarativeHostTest, AnExplicitIdKeepsOrDropsTheState) {
    shown = Shown::counterWithId;
    robot.click("a");
    // Assigning an equal id keeps the count of 1; only a different id makes a new identity.
    id = "first";
    EXPECT_EQ(label(), "a 1");
    id = "second";
    EXPECT_EQ(label(), "a 0");
}

TEST_F(DeclarativeHostTest, AppearAndDisappearRunOnceEachAndTheTaskIsCancelledOnDisappear) {
    host->update();
    EXPECT_EQ(*log, (std::vector<std::string>{"a appeared"}));
    robot.click("a");
    host->invalidate();
    time.run();
    EXPECT_EQ(log->size(), 1u) << "redraws are not appearances";
    // Half a second is short of the task's one-second sleep, so the task is still waiting when the
    // view goes. The further two seconds pass its deadline, and the missing "a task finished"
    // shows the cancellation.
    time.advance(0.5);
    shown = Shown::nothing;
    host->update();
    time.advance(2);
    EXPECT_EQ(*log, (std::vector<std::string>{"a appeared", "a disappeared"}));
}

TEST_F(DeclarativeHostTest, ATaskLeftOnScreenRunsToItsEnd) {
    host->update();
    time.advance(1);
    EXPECT_EQ(log->back(), "a task finished");
}

TEST_F(DeclarativeHostTest, TheModelsABodyReadsRedrawItSoonAfterAChange) {
    host->update();
    // Taken after the first update, so the difference counts just the redraw caused by the change.
    const auto before = host->renderCount();
    shown = Shown::otherCounter;
    EXPECT_TRUE(host->needsUpdate());
    time.run();
    EXPECT_FALSE(host->needsUpdate());
    EXPECT_EQ(host->renderCount(), before + 1);
}

// Reports each change of a value it is given, and plays a cue for it.
struct Watcher {
    int value = 0;
    // Shared with the test, since a new Watcher is built each time the root's body runs.
    std::shared_ptr<std::vector<std::pair<int, int>>> changes;
    ui::Element body(ui::Scope<ui::NoState>& scope) const {
        scope.onChange<int>(value,
                            [changes = changes](const int& old, const int& now) { changes->emplace_back(old, now); });
        // A negative value gives no cue, though onChange still records the change.
        scope.sensoryFeedback<int>(value, [](const int&, const int& now) -> std::optional<ui::SensoryFeedback> {
            if (now < 0) return std::nullopt;
            return ui::SensoryFeedback::success;
        });
        return ui::text(std::to_string(value));
    }
};

struct WatcherRoot {
    platform::Observable<int>* value;
    std::shared_ptr<std::vector<std::pair<int, int>>> changes;
    ui::Element body(ui::Scope<ui::NoState>& scope) const { return scope.view(Watcher{value->get(), changes}); }
};

TEST(DeclarativeChangeTest, ChangeReactionsAndCuesFollowOnlyLaterChanges) {
    testkit::VirtualTime time;
    platform::Observable<int> value{5};
    auto changes = std::make_shared<std::vector<std::pair<int, int>>>();
    auto host = ui::ViewHost::create(WatcherRoot{&value, changes});
    host->update();
    EXPECT_TRUE(changes->empty()) << "the value a view starts with is no change";
    EXPECT_TRUE(host->playedFeedback().empty());
    value = 7;
    host->update();
    // Assigning 7 again adds nothing. The steps are 5 to 7 (pair and cue), 7 to 7 (neither) and 7
    // to -1 (pair, no cue), hence two pairs and one cue.
    value = 7;
    host->update();
    value = -1;
    host->update();
    EXPECT_EQ(*changes, (std::vector<std::pair<int, int>>{{5, 7}, {7, -1}}));
    EXPECT_EQ(host->playedFeedback(), (std::vector<ui::SensoryFeedback>{ui::SensoryFeedback::success}));
}

}  // namespace
