/*
 * Checks which posts reach an observer of the notification center and when observing ends. An
 * observation is filtered by name and optionally by sender, and lives as long as the token
 * returned for it.
 */
#include <OrvexSDKKit/platform/base/NotificationCenter.h>

#include <gtest/gtest.h>

namespace {

using platform::NotificationCenter;

TEST(NotificationCenter, ObserversHearTheirNameAndObjectUntilTheTokenGoes) {
    NotificationCenter center;
    auto sender = std::make_shared<platform::Object>();
    auto other = std::make_shared<platform::Object>();
    std::vector<std::string> heard;
    auto any = center.addObserver("Changed", nullptr, [&](const platform::Notification&) { heard.push_back("any"); });
    auto mine = center.addObserver("Changed", sender, [&](const platform::Notification&) { heard.push_back("mine"); });
    // Reaches only "any", as the sender differs; the next post has another name and reaches
    // nobody.
    center.post("Changed", other);
    center.post("Closed", sender);
    center.post("Changed", sender);
    EXPECT_EQ(heard, (std::vector<std::string>{"any", "any", "mine"}));
    EXPECT_EQ(center.observerCount("Changed"), 2u);
    // Dropping the token and calling remove on it both end the observation.
    mine.reset();
    any->remove();
    EXPECT_EQ(center.observerCount("Changed"), 0u);
    center.post("Changed", sender);
    EXPECT_EQ(heard.size(), 3u);
}

TEST(NotificationCenter, AnObservedObjectThatIsGoneMatchesNothing) {
    NotificationCenter center;
    auto sender = std::make_shared<platform::Object>();
    int heard = 0;
    auto observation = center.addObserver("Changed", sender, [&](const platform::Notification&) { ++heard; });
    sender.reset();
    // An expired sender must not turn into the null that means any sender.
    center.post("Changed", nullptr);
    EXPECT_EQ(heard, 0);
}

TEST(NotificationCenter, HandlersMayStopObservingWhileBeingCalled) {
    NotificationCenter center;
    // Declared ahead so that the handler can capture it and drop its own token during the call.
    NotificationCenter::ObservationPtr observation;
    int heard = 0;
    observation = center.addObserver("Once", nullptr, [&](const platform::Notification&) {
        ++heard;
        observation.reset();
    });
    center.post("Once", nullptr);
    center.post("Once", nullptr);
    EXPECT_EQ(heard, 1);
}

}  // namespace
