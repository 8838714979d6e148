/*
 * Describes when an Observable calls its observers and how long a subscription lasts. Observers
 * take no argument and read the value themselves; the token from observe() keeps a subscription
 * alive until it is cancelled or destroyed. The tracking tests subscribe through what a closure
 * reads instead of naming the values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/declarative/Observable.h>

namespace {

using platform::Observable;
using platform::ObservationPolicy;

// Two std::function objects cannot be compared with each other, so neither can this struct, and an
// Observable of it falls back to notifying on each assignment.
struct Uncomparable {
    std::function<void()> action;
};

TEST(ObservableTest, EqualValuesAreStoredWithoutNotifying) {
    Observable<std::string> name{"first"};
    int changes = 0;
    // The token has to be held in a variable; letting it go at once would end the subscription and
    // leave the count at zero.
    auto token = name.observe([&] { ++changes; });
    name = "first";
    EXPECT_EQ(changes, 0);
    name = "second";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(name.get(), "second");
}

TEST(ObservableTest, EveryAssignmentNotifiesUnderThatPolicyAndForUncomparableValues) {
    Observable<int> counted{1, ObservationPolicy::notifyEveryAssignment};
    Observable<Uncomparable> actions{Uncomparable{}};
    EXPECT_EQ(actions.policy(), ObservationPolicy::notifyEveryAssignment);
    int changes = 0;
    auto first = counted.observe([&] { ++changes; });
    auto second = actions.observe([&] { ++changes; });
    // Assigns the value already held, which the default policy would pass over in silence.
    counted = 1;
    actions = Uncomparable{};
    EXPECT_EQ(changes, 2);
}

TEST(ObservableTest, ObserversReadTheNewValue) {
    Observable<std::optional<int>> value{std::nullopt};
    std::optional<int> seen;
    // Seeing 7 here shows that the new value is stored before observers are called.
    auto token = value.observe([&] { seen = value.get(); });
    value = 7;
    EXPECT_EQ(seen, 7);
}

TEST(ObservableTest, ATokenLetGoEndsItsSubscriptionAndMayOutliveTheValue) {
    int changes = 0;
    // Declared outside the block so that it is destroyed after the Observable it subscribed to.
    platform::ObservationToken survivor;
    {
        Observable<int> value{0};
        {
            auto token = value.observe([&] { ++changes; });
            value = 1;
        }
        // The token is gone by now, so this assignment leaves the count at 1.
        value = 2;
        EXPECT_EQ(value.observerCount(), 0u);
        survivor = value.observe([&] { ++changes; });
    }
    EXPECT_EQ(changes, 1);
    survivor.cancel();
    EXPECT_FALSE(survivor.isActive());
}

TEST(ObservableTest, AnObserverRemovedDuringANotificationIsNotCalled) {
    Observable<int> value{0};
    int laterCalls = 0;
    platform::ObservationToken later;
    // Captures the other token by reference, since it is assigned only on the next line. The test
    // counts on observers being called in the order they subscribed, so the cancellation comes
    // before the second one's turn.
    auto first = value.observe([&] { later.cancel(); });
    later = value.observe([&] { ++laterCalls; });
    value = 1;
    EXPECT_EQ(laterCalls, 0);
}

TEST(ObservableTest, TrackingHearsOnceOfTheFirstChangeOfWhatWasRead) {
    Observable<int> read{0};
    Observable<int> unread{0};
    int changes = 0;
    // The first closure runs at once, and what it reads is subscribed to; the second hears of the
    // first change. That change also ends the tracking, which is why the observer count is back to
    // zero after two assignments.
    auto tracking = platform::withObservationTracking([&] { static_cast<void>(read.get()); }, [&] { ++changes; });
    unread = 1;
    EXPECT_EQ(changes, 0);
    read = 1;
    read = 2;
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(read.observerCount(), 0u);
}

TEST(ObservableTest, TrackingLetGoHearsNothing) {
    Observable<int> read{0};
    int changes = 0;
    {
        auto tracking = platform::withObservationTracking([&] { static_cast<void>(*read); }, [&] { ++changes; });
    }
    read = 1;
    EXPECT_EQ(changes, 0);
}

}  // namespace
