/*
 * Checks an alert shown inside a popover: which code a button reports, what is still on screen
 * when the handler runs, and who keeps the popover alive. The fixture supplies a visible window
 * and an alert with three buttons and a check box. A `VXAlertPopover` is either held by the test
 * and shown repeatedly, or started by a static or free function and left to own itself until it
 * closes.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXAlertPopover.h>
#include <OrvexSDKKit/platform/ui/panels/Alert.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>

using namespace platform;

namespace {

class VXAlertPopoverTest : public testkit::ApplicationTest {
protected:
    void SetUp() override {
        window->makeKeyAndOrderFront();
        alert->setMessageText("Copy the password?");
        for (auto title : {"Copy", "Reveal", "Cancel"}) alert->addButtonWithTitle(title);
        alert->setShowsSuppressionButton(true);
    }
    void TearDown() override {
        // Closes what a failed test may have left open, before the window it is attached to goes
        // away.
        for (const auto& popover : Popover::shownPopovers()) popover->close();
        window->orderOut();
        testkit::ApplicationTest::TearDown();
    }
    WindowPtr window = create<Window>(Rect{0, 0, 500, 400});
    AlertPtr alert = std::make_shared<Alert>();
};

}  // namespace

TEST_F(VXAlertPopoverTest, ButtonsReportTheirPositionWhileTheAlertIsStillShown) {
    std::vector<std::int64_t> codes;
    std::vector<bool> shownWhenAnswered;
    std::vector<ControlStateValue> checkBox;
    // Declared before it is assigned, so the handler can capture it by reference and ask it about
    // its state when a button is pressed.
    std::shared_ptr<VXAlertPopover> popover;
    popover = std::make_shared<VXAlertPopover>(alert, [&](std::int64_t code) {
        codes.push_back(code);
        shownWhenAnswered.push_back(popover->isShown() && popover->popover()->isShown());
        checkBox.push_back(alert->suppressionButton()->state());
    });
    popover->show({10, 10, 20, 20}, window->contentView(), RectEdge::maxY);
    ASSERT_TRUE(popover->isShown());
    auto shown = popover->popover();
    // The popover shows the alert's own content, so the view holding the alert's buttons is the
    // popover's view.
    EXPECT_EQ(shown->contentViewController()->view(), alert->buttons()[0]->superview());
    EXPECT_EQ(shown->delegate(), popover);
    // Showing again while shown changes nothing.
    popover->show({}, window->contentView(), RectEdge::minX);
    EXPECT_EQ(popover->popover(), shown);
    EXPECT_EQ(shown->preferredEdge(), RectEdge::maxY);

    // Ticked before the press, because the press runs the handler that records the box. The button
    // at position 2 gives 1000 + 2 = 1002.
    alert->suppressionButton()->performClick();
    alert->buttons()[2]->performClick();
    EXPECT_EQ(codes, std::vector<std::int64_t>{1002});
    EXPECT_EQ(shownWhenAnswered, std::vector<bool>{true});
    EXPECT_EQ(checkBox, std::vector<ControlStateValue>{controlStateOn});
    // After the answer the object drops its popover. The local `shown` keeps that popover alive,
    // so it can still be asked whether it closed.
    EXPECT_FALSE(popover->isShown());
    EXPECT_FALSE(popover->popover());
    EXPECT_FALSE(shown->isShown());

    // Shown again after closing; a sender that is none of the buttons gives 0.
    popover->show({}, window->contentView(), RectEdge::minY);
    ASSERT_TRUE(popover->isShown());
    popover->dismissAlert(std::make_shared<Button>());
    EXPECT_EQ(codes.back(), 0);
}

TEST_F(VXAlertPopoverTest, AFireAndForgetPopoverHoldsItselfUntilItClosesByAnyMeans) {
    int answers = 0;
    VXAlertPopover::show(alert, {}, window->contentView(), RectEdge::maxX, [&](std::int64_t) { ++answers; });
    auto shown = Popover::shownPopovers();
    ASSERT_EQ(shown.size(), 1u);
    // A weak pointer, so that watching the owner does not extend its life.
    std::weak_ptr<PopoverDelegate> owner = shown.front()->delegate();
    ASSERT_FALSE(owner.expired()) << "nobody but itself holds it";
    shown.front()->close();
    EXPECT_EQ(answers, 0) << "closed without a button";
    EXPECT_TRUE(owner.expired());

    // The free function must give the same ownership; this time a button ends it, so the handler
    // runs once.
    vx_showAsPopover(alert, {}, window->contentView(), RectEdge::maxX, [&](std::int64_t) { ++answers; });
    owner = Popover::shownPopovers().front()->delegate();
    alert->buttons()[0]->performClick();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(owner.expired());
    EXPECT_TRUE(Popover::shownPopovers().empty());
}

TEST(VXAlertPopoverDeathTest, AnAlertAndAHandlerAreRequired) {
    EXPECT_DEATH(VXAlertPopover(std::make_shared<Alert>(), nullptr), "VXAlertPopover needs a completion handler");
    EXPECT_DEATH(VXAlertPopover(nullptr, [](std::int64_t) {}), "VXAlertPopover needs an alert");
}
