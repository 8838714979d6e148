/*
 * Checks the swatch button and the panel button built on a colour swatch: layout, disabled look,
 * press tracking, drops and the popover that borrows the shared colour panel. The tracking cases
 * queue pointer events before sending the press, because the button takes them from the window's
 * queue while it handles that press. Picks in the open popover reach the delegate, whereas drops
 * and the owner's own assignments change the colour silently. ColorUITest cleans up the shared
 * panel, popovers and drags afterwards.
 */
#include <OrvexSDKKit/palettes/ui/VXColorButton.h>
#include <OrvexSDKKit/palettes/ui/VXColorPanelButton.h>

#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/controls/ColorWell.h>

#include "ColorUITestSupport.h"
#include <OrvexSDKKit/testing/ActionCounter.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

using platform::Color;
using platform::Event;

namespace colouruitests {
namespace {

using ColorButtons = ColorUITest;

TEST_F(ColorButtons, ShowARedSwatchInsetByFourPoints) {
    auto button = platform::create<VXColorButton>(platform::Rect{0, 0, 30, 20});
    ASSERT_TRUE(button->colorView());
    // Four points come off each side: 30 - 8 = 22 wide and 20 - 8 = 12 high.
    EXPECT_EQ(button->colorView()->frame(), (platform::Rect{4, 4, 22, 12}));
    EXPECT_TRUE(sameColor(button->colorView()->color(), Color::systemRed()));
    // The constructor path has already run this set-up, so a further call must not add another
    // swatch.
    button->commonAfterInit();
    EXPECT_EQ(button->subviews().size(), 1u);
}

TEST_F(ColorButtons, DimTheSwatchAndSwitchItsHighlightingOffWhileDisabled) {
    auto button = platform::create<VXColorButton>(platform::Rect{0, 0, 30, 30});
    // The swatch highlights itself only while the button is both borderless and enabled, so the
    // border goes first to bring the highlighting on.
    button->setBordered(false);
    const auto& swatch = *button->colorView();
    EXPECT_TRUE(swatch.enableHighlighting());
    EXPECT_TRUE(swatch.enableSelectionHighlighting());
    button->setEnabled(false);
    EXPECT_DOUBLE_EQ(swatch.alphaValue(), 0.35);
    EXPECT_FALSE(swatch.enableHighlighting());
    EXPECT_FALSE(swatch.isEnabled());
    // The button is still disabled here, so the new value has to reach the swatch at once and not
    // at the next change of state.
    button->setAlphaValueWhenDisabled(0.5);
    EXPECT_DOUBLE_EQ(swatch.alphaValue(), 0.5);
    button->setEnabled(true);
    EXPECT_DOUBLE_EQ(swatch.alphaValue(), 1.0);
    EXPECT_TRUE(swatch.enableHighlighting());
    button->setBordered(true);
    // A border turns both kinds of highlighting off but leaves the swatch enabled, unlike
    // disabling the button.
    EXPECT_FALSE(swatch.enableHighlighting());
    EXPECT_FALSE(swatch.enableSelectionHighlighting());
    EXPECT_TRUE(swatch.isEnabled());
}

// A target that counts the button's action in place of the popover.
struct Tracking {
    std::string name;
    bool enabled;
    // What follows the press, in order. The press itself is the same in all cases, at (110, 110),
    // and is not listed.
    std::vector<std::pair<Event::Type, platform::Point>> events;  // in the window
    bool clicked;
    bool dragged;
    friend void PrintTo(const Tracking& c, std::ostream* os) { *os << c.name; }
};

class ColorPanelButtonTracking : public ColorUITest, public ::testing::WithParamInterface<Tracking> {};

TEST_P(ColorPanelButtonTracking, ClicksOrDragsAsThePointerMoves) {
    const auto& c = GetParam();
    auto button = platform::create<VXColorPanelButton>();
    auto window = windowWith(button, {100, 100, 30, 30});
    auto counter = std::make_shared<testkit::ActionCounter>("counted:");
    button->setTarget(counter);
    button->setAction("counted:");
    button->setColor(Color::blue());
    button->setEnabled(c.enabled);
    // Posted ahead of the press because sendEvent returns only after the button has finished
    // tracking, when it would be too late to supply them.
    for (const auto& [type, where] : c.events) window->postEvent(mouse(type, where));
    window->sendEvent(*mouse(Event::Type::leftMouseDown, {110, 110}));

    EXPECT_EQ(counter->count, c.clicked ? 1 : 0);
    EXPECT_EQ(button->state(), c.clicked ? platform::controlStateOn : platform::controlStateOff);
    const auto drags = platform::DraggingSession::startedSessions();
    // Stops here on a wrong count, since the checks below index the first drag.
    ASSERT_EQ(drags.size(), c.dragged ? 1u : 0u);
    if (c.dragged) {
        const auto& item = drags[0]->items().at(0);
        EXPECT_EQ(item->draggingFrame(), (platform::Rect{0, 0, 16, 16}));
        EXPECT_EQ(item->image()->size(), (platform::Size{16, 16}));
        EXPECT_EQ(drags[0]->source(), button);
        // The pasteboard gives the colour back in sRGB, so the expected blue is converted before
        // the comparison.
        EXPECT_TRUE(sameColor(platform::Pasteboard::drag()->readColor(),
                              Color::blue()->usingColorSpace(platform::ColorSpace::sRGB)));
    }
    // A disabled button takes none of the events.
    EXPECT_EQ(window->pendingEventCount(), c.enabled ? 0u : c.events.size());
}

const auto up = Event::Type::leftMouseUp;
const auto drag = Event::Type::leftMouseDragged;

// The button covers 100 to 130 on both axes, so (115, 115) is inside and (150, 150) outside. Drag
// distance counts from the first drag event and not from the press, which is why a lone drag to
// (140, 140) starts nothing. The limit applies to each axis: from (110, 110), a move to (115, 105)
// is 5 along both and stays a click, though it is about 7 in a straight line, while (116, 110) is
// 6 along one and starts a drag.
INSTANTIATE_TEST_SUITE_P(
    ColorButtons, ColorPanelButtonTracking,
    ::testing::Values(
        Tracking{"ReleaseInsideClicks", true, {{up, {115, 115}}}, true, false},
        Tracking{"ReleaseOutsideDoesNothing", true, {{up, {150, 150}}}, false, false},
        Tracking{"SmallDragThenReleaseInsideStillClicks",
                 true,
                 {{drag, {110, 110}}, {drag, {115, 105}}, {drag, {105, 115}}, {up, {112, 112}}},
                 true,
                 false},
        Tracking{"DragOverFivePointsStartsADrag", true, {{drag, {110, 110}}, {drag, {116, 110}}}, false, true},
        Tracking{"TheFirstDragOnlyMarksTheStart", true, {{drag, {140, 140}}, {up, {150, 150}}}, false, false},
        Tracking{"DisabledIgnoresThePress", false, {{up, {115, 115}}}, false, false}),
    testkit::NamedBy<&Tracking::name>());

struct DelegateLog : VXColorPanelButtonDelegate {
    std::vector<std::string> colors;
    void colorPanelButtonDidChangeColor(VXColorPanelButton&, const platform::ColorPtr& color) override {
        colors.push_back(describe(color));
    }
};

TEST_F(ColorButtons, TakeDroppedColoursWithoutTellingTheDelegate) {
    auto button = platform::create<VXColorPanelButton>();
    auto window = windowWith(button, {10, 10, 30, 30});
    auto log = std::make_shared<DelegateLog>();
    button->setDelegate(log);
    EXPECT_TRUE(sameColor(button->color(), Color::black()));

    auto pasteboard = std::make_shared<platform::Pasteboard>("drop");
    ASSERT_TRUE(pasteboard->writeColor(*Color::sRGB(0.2, 0.4, 0.6)));
    EXPECT_TRUE(platform::userDrops(pasteboard, button));
    EXPECT_EQ(describe(button->color()), describe(Color::sRGB(0.2, 0.4, 0.6)));
    EXPECT_EQ(describe(button->colorView()->color()), describe(Color::sRGB(0.2, 0.4, 0.6)));
    // A drop sets the colour without a report, unlike a pick in the popover.
    EXPECT_TRUE(log->colors.empty());

    // A disabled button refuses the drag as it enters.
    button->setEnabled(false);
    platform::DraggingInfo info(pasteboard, nullptr, platform::DragOperations::generic);
    EXPECT_EQ(button->draggingEntered(info), platform::DragOperations::none);

    // Bytes that hold no colour are no colour.
    pasteboard->declareTypes({platform::Pasteboard::colorType}, nullptr);
    pasteboard->setData(platform::Data::fromString("sRGB 2 0 0 1"), platform::Pasteboard::colorType);
    // Enabled again so that the refusal below is due to the data and not to the disabled state.
    button->setEnabled(true);
    platform::DraggingInfo broken(pasteboard, nullptr, platform::DragOperations::generic);
    EXPECT_EQ(button->draggingEntered(broken), platform::DragOperations::none);
    // Called although the entry was refused, to show that the drop step checks the data for
    // itself.
    EXPECT_FALSE(button->performDragOperation(broken));
}

TEST_F(ColorButtons, ReportTheColourPickedInThePopoverAndGiveThePanelBackOnClose) {
    auto button = platform::create<VXColorPanelButton>();
    auto window = windowWith(button, {10, 10, 30, 30});
    auto log = std::make_shared<DelegateLog>();
    button->setDelegate(log);
    button->setColor(Color::sRGB(0, 1, 0));
    auto panel = platform::ColorPanel::shared();
    // Kept so the test can follow this one view into the popover and back to the panel.
    auto content = panel->contentView();
    // The panel is put on screen first, so that opening the popover has something to hide.
    panel->orderFront();

    button->performClick();
    auto popover = button->colorPanelPopover();
    ASSERT_TRUE(popover && popover->isShown());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(content->superview(), button->colorPanelViewController()->view());
    EXPECT_TRUE(button->colorView()->isSelected());
    EXPECT_EQ(describe(panel->color()), describe(Color::sRGB(0, 1, 0)));
    // Opening copies the button's colour into the panel, and that change must not come back as a
    // pick.
    EXPECT_TRUE(log->colors.empty());

    panel->userChoosesColor(Color::sRGB(1, 0.5, 0));
    EXPECT_EQ(log->colors, std::vector<std::string>{describe(Color::sRGB(1, 0.5, 0))});
    EXPECT_EQ(describe(button->color()), describe(Color::sRGB(1, 0.5, 0)));

    // The owner's own assignment shows in the panel but is not a pick.
    button->setColor(Color::sRGB(0, 0, 1));
    EXPECT_EQ(describe(panel->color()), describe(Color::sRGB(0, 0, 1)));
    EXPECT_EQ(log->colors.size(), 1u);

    platform::Popover::userClicksOutside();
    EXPECT_FALSE(popover->isShown());
    EXPECT_FALSE(button->colorView()->isSelected());
    EXPECT_EQ(panel->contentView(), content);
    // An observer left behind would let later panel changes recolour a button whose popover is
    // closed.
    EXPECT_EQ(panel->colorObserverCount(), 0u);
}

TEST_F(ColorButtons, CloseThePopoverWhenHidden) {
    auto button = platform::create<VXColorPanelButton>();
    auto window = windowWith(button, {10, 10, 30, 30});
    auto well = std::make_shared<platform::ColorWell>(platform::Rect{50, 50, 40, 20});
    window->contentView()->addSubview(well);
    // The well and the button both work through the one shared panel, so opening the popover has
    // to deactivate the well.
    well->activate(true);
    button->performClick();
    EXPECT_FALSE(well->isActive());
    ASSERT_TRUE(button->colorPanelPopover()->isShown());
    button->setHidden(true);
    // The popover object outlives its closing, so it can still be asked whether it is shown.
    EXPECT_FALSE(button->colorPanelPopover()->isShown());
}

}  // namespace
}  // namespace colouruitests
