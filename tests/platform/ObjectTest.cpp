/*
 * Exercises the base class: set-up run by create(), methods looked up by selector name, and the
 * UUID value type's text form. Widget counts its set-up calls, and KeyedWidget adds a constructor
 * that needs a key.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/values/UUID.h>

namespace {

class Widget : public platform::Object {
public:
    int setUpCalls = 0;
    // Counting rather than setting a flag also shows a second run.
    void setUp() override { ++setUpCalls; }
};

TEST(Object, CreateRunsSetUpOnce) {
    auto widget = platform::create<Widget>();
    EXPECT_EQ(widget->setUpCalls, 1);
    EXPECT_EQ(widget->className(), "Widget");
}

// A class that needs its set-up takes the key that only create() gives.
class KeyedWidget : public Widget {
public:
    // The key has no name because only its presence matters. Callers of create() pass the size
    // alone, and create() puts the key in front.
    KeyedWidget(platform::CreationKey, int size) : size(size) {}
    int size;
};

// Checked while compiling: a size without the key is not enough, so the set-up cannot be skipped
// by plain construction.
static_assert(!std::is_constructible_v<KeyedWidget, int>);

TEST(Object, CreateHandsTheKeyToTheClassesThatTakeIt) {
    auto widget = platform::create<KeyedWidget>(3);
    EXPECT_EQ(widget->size, 3);
    EXPECT_EQ(widget->setUpCalls, 1);
}

TEST(Object, SelectorTable) {
    auto widget = platform::create<Widget>();
    EXPECT_FALSE(widget->respondsTo("ping:"));
    // Arguments arrive as std::any, and any_cast needs the exact type, so the caller must pass an
    // int.
    widget->registerSelector(
        "ping:", [](const platform::Arguments& args) { return std::any(std::any_cast<int>(args.at(0)) + 1); });
    EXPECT_TRUE(widget->respondsTo("ping:"));
    EXPECT_EQ(std::any_cast<int>(widget->perform("ping:", {41})), 42);
    try {
        widget->perform("unknown");
        // Reached only if perform() returns, which means that the unknown selector did not throw.
        FAIL();
    } catch (const platform::Exception& exception) {
        EXPECT_EQ(exception.name(), "InvalidArgumentException");
    }
}

TEST(UUID, RoundTripsItsText) {
    // A default-constructed UUID is a new one each time, as the last check shows. Lower-case text
    // is accepted but written back in upper case, and text without hyphens is refused.
    platform::UUID id;
    EXPECT_EQ(platform::UUID::fromString(id.uuidString()), id);
    auto parsed = platform::UUID::fromString("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->uuidString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_FALSE(platform::UUID::fromString("E621E1F8C36C495A93FC0C247A3E6E5F"));
    EXPECT_TRUE(platform::UUID::nil().isNil());
    EXPECT_NE(platform::UUID(), platform::UUID());
}

}  // namespace
