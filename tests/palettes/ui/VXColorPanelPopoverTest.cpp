/*
 * Checks how the shared colour panel's content view moves into a popover and back. A controller
 * takes the content when its view is about to appear, puts a segmented toolbar over it and
 * observes the panel; closing the popover or calling detach returns the content and ends the
 * observing. VXPopoverColorWell builds on this: activating a well opens its popover, and since
 * there is one content view, a second well takes it from the first. Tests that call viewWillAppear
 * themselves must also see that the panel gets its content back.
 */
#include <OrvexSDKKit/palettes/ui/VXColorPanelViewController.h>
#include <OrvexSDKKit/palettes/ui/VXPopoverColorWell.h>

#include <gtest/gtest.h>

#include "ColorUITestSupport.h"
#include <OrvexSDKKit/testing/ActionCounter.h>

using platform::Color;
using platform::ColorPanel;

namespace colouruitests {
namespace {

using ColorPanelPopovers = ColorUITest;

struct WellLog : VXPopoverColorWellDelegate {
    std::vector<std::string> colors;
    void colorWellDidChangeColor(VXPopoverColorWell&, const platform::ColorPtr& color) override {
        colors.push_back(describe(color));
    }
};

// The image flag matters because items without an image get no segment. An empty tool tip is left
// unset.
platform::ToolbarItemPtr toolbarItem(const std::string& identifier, bool image, const std::string& toolTip = {}) {
    auto item = std::make_shared<platform::ToolbarItem>(identifier);
    if (image) item->setImage(std::make_shared<platform::Image>(platform::Size{24, 24}));
    if (!toolTip.empty()) item->setToolTip(toolTip);
    return item;
}

TEST_F(ColorPanelPopovers, BorrowThePanelsContentUnderASegmentedToolbar) {
    auto panel = ColorPanel::shared();
    auto content = panel->contentView();
    auto controller = platform::create<VXColorPanelViewController>();
    auto popover = std::make_shared<platform::Popover>();
    popover->setContentViewController(controller);
    auto anchor = std::make_shared<platform::View>(platform::Rect{0, 0, 20, 20});
    popover->show({}, anchor, platform::RectEdge::maxX);

    // The panel's content is 228 by 263, and the toolbar area adds 34 points on top, 297 in all.
    EXPECT_EQ(controller->view()->frame(), (platform::Rect{0, 0, 228, 263 + 34}));
    EXPECT_EQ(content->superview(), controller->view());
    // The content is moved and not copied, so the panel has none while the popover shows it.
    EXPECT_EQ(panel->contentView(), nullptr);
    EXPECT_EQ(controller->colorView(), content);
    EXPECT_TRUE(controller->isObserving());
    const auto& toolbar = *controller->toolbarView();
    EXPECT_EQ(toolbar.segmentCount(), std::int64_t(panel->toolbar()->items().size()));
    EXPECT_EQ(toolbar.selectedSegment(), 0);
    EXPECT_EQ(toolbar.segments()[1].toolTip, "Color Sliders");
    EXPECT_EQ(toolbar.segments()[1].alignment, 1);
    EXPECT_TRUE(toolbar.refusesFirstResponder());
    // The top edge lies 10 points below the top of the view: 297 - 22 - 10 = 265, which is 2
    // points above the content. The width is 228 less 6 on either side, 216.
    EXPECT_EQ(toolbar.frame(), (platform::Rect{6, 297 - 22 - 10, 216, 22}));
    EXPECT_EQ(toolbar.autoresizingMask(), 15u);

    // The swatch of the panel was asked to show the colour again.
    auto swatch = std::dynamic_pointer_cast<platform::ColorSwatch>(content->subviews().at(0));
    ASSERT_TRUE(swatch);
    EXPECT_EQ(swatch->updateCount(), 1u);

    // A segment switches the panel's picker mode through its toolbar item.
    controller->toolbarView()->userClicksSegment(2);
    EXPECT_EQ(panel->mode(), ColorPanel::Mode::colorList);

    popover->close();
    EXPECT_EQ(panel->contentView(), content);
    EXPECT_FALSE(controller->isObserving());
    EXPECT_FALSE(controller->toolbarView());
    // The close has already detached the controller, so a second detach must leave the content
    // with the panel.
    controller->detach();
    EXPECT_EQ(panel->contentView(), content);
}

TEST_F(ColorPanelPopovers, MapSegmentsToToolbarPositionsAndIgnoreSegmentsPastTheItems) {
    auto panel = ColorPanel::shared();
    auto toolbar = std::make_shared<platform::Toolbar>();
    auto counter = std::make_shared<testkit::ActionCounter>("picked:");
    // Item a has no image and gets no segment, so three items give two segments, with the tool
    // tips of b and c.
    std::vector<platform::ToolbarItemPtr> items{toolbarItem("a", false), toolbarItem("b", true, "B"),
                                                toolbarItem("c", true)};
    for (const auto& item : items) {
        item->setTarget(counter);
        item->setAction("picked:");
    }
    toolbar->setItems(items);
    toolbar->setSelectedItemIdentifier("c");
    panel->setToolbar(toolbar);
    auto controller = platform::create<VXColorPanelViewController>();
    // There is no popover here, so the view is loaded and told that it will appear by hand.
    controller->view();
    controller->viewWillAppear();
    const auto& control = controller->toolbarView();
    ASSERT_EQ(control->segmentCount(), 2);
    // The selected item's position, 2, is past the two segments.
    EXPECT_EQ(control->selectedSegment(), -1);
    EXPECT_EQ(control->segments()[0].toolTip, "B");
    EXPECT_EQ(control->segments()[1].toolTip, "");
    control->userClicksSegment(1);
    EXPECT_EQ(counter->count, 1);
    // The segment number serves directly as the position in the toolbar's items, so segment 1
    // sends the action of the item at position 1.
    EXPECT_EQ(counter->lastSender, items[1]);

    toolbar->setItems({items[0]});
    // The control still has its old segments, but position 1 is now past the single item left, so
    // the click does nothing.
    control->userClicksSegment(1);
    EXPECT_EQ(counter->count, 1);
    // No popover closes here to do it, so the borrowed content is given back explicitly.
    controller->detach();
}

TEST_F(ColorPanelPopovers, ShowOnlyTheToolbarAreaWhenThePanelHasNoContent) {
    auto panel = ColorPanel::shared();
    auto content = panel->contentView();
    content->setFrameSize({200, 100});
    // Loading the view of this short-lived controller is what stores the content size, which has
    // to happen before the content is taken away.
    platform::create<VXColorPanelViewController>()->view();
    EXPECT_EQ(VXColorPanelViewController::cachedContentSize(), (platform::Size{200, 100}));
    panel->setContentView(nullptr);
    auto controller = platform::create<VXColorPanelViewController>();
    // The height comes from the stored size, 100 for the content plus 34 for the toolbar.
    EXPECT_EQ(controller->view()->frame(), (platform::Rect{0, 0, 200, 134}));
    controller->viewWillAppear();
    EXPECT_FALSE(controller->isObserving());
    EXPECT_FALSE(controller->colorView());
    // Gives the shared panel its content view again, since this test took it away itself.
    panel->setContentView(content);
}

TEST_F(ColorPanelPopovers, OpenOneWellAtATimeAndReportItsColour) {
    auto first = std::make_shared<VXPopoverColorWell>();
    auto second = std::make_shared<VXPopoverColorWell>();
    auto window = windowWith(first, {10, 10, 40, 20});
    window->contentView()->addSubview(second);
    second->setFrame({10, 50, 40, 20});
    EXPECT_EQ(VXPopoverColorWell::placedWells().size(), 2u);
    auto log = std::make_shared<WellLog>();
    second->setDelegate(log);
    auto panel = ColorPanel::shared();
    auto content = panel->contentView();

    first->setColor(Color::sRGB(1, 0, 0));
    first->activate(true);
    ASSERT_TRUE(first->popover()->isShown());
    EXPECT_EQ(first->popover()->behavior(), platform::Popover::Behavior::semitransient);
    EXPECT_EQ(first->popover()->preferredEdge(), platform::RectEdge::maxX);
    EXPECT_EQ(content->superview(), first->colorPanelViewController()->view());
    EXPECT_EQ(describe(panel->color()), describe(Color::sRGB(1, 0, 0)));

    second->setColor(Color::sRGB(0, 1, 0));
    second->activate(true);
    // The first well must stop observing as the second opens, or a pick would recolour both.
    EXPECT_FALSE(first->colorPanelViewController()->isObserving());
    EXPECT_EQ(content->superview(), second->colorPanelViewController()->view());
    EXPECT_TRUE(log->colors.empty());

    panel->userChoosesColor(Color::sRGB(0, 0, 1));
    EXPECT_EQ(log->colors, std::vector<std::string>{describe(Color::sRGB(0, 0, 1))});
    EXPECT_EQ(describe(second->color()), describe(Color::sRGB(0, 0, 1)));
    // The first well keeps its red, which shows that the pick reached the active well alone.
    EXPECT_EQ(describe(first->color()), describe(Color::sRGB(1, 0, 0)));

    // Closing the popover deactivates the well; later changes reach nobody.
    second->popover()->close();
    EXPECT_EQ(panel->contentView(), content);
    panel->userChoosesColor(Color::sRGB(1, 1, 0));
    EXPECT_EQ(log->colors.size(), 1u);

    second->removeFromSuperview();
    // Removing a well that is already out must be harmless and leave the other one listed.
    second->removeFromSuperview();
    EXPECT_EQ(VXPopoverColorWell::placedWells(), std::vector<VXPopoverColorWellPtr>{first});
}

TEST_F(ColorPanelPopovers, LeaveAWellOutsideAnyViewAsItIs) {
    auto well = std::make_shared<VXPopoverColorWell>(platform::Rect{0, 0, 40, 20});
    well->activate(true);
    // Without a view around it the well has nowhere to show a popover, so activating it makes
    // none.
    EXPECT_FALSE(well->popover());
    EXPECT_TRUE(platform::Popover::shownPopovers().empty());
}

TEST_F(ColorPanelPopovers, ReopeningAWellKeepsOnePopoverOnScreen) {
    auto well = std::make_shared<VXPopoverColorWell>();
    auto window = windowWith(well, {10, 10, 40, 20});
    well->activate(true);
    // Held here because the well has a different popover after the second activation.
    auto firstPopover = well->popover();
    well->activate(true);
    EXPECT_FALSE(firstPopover->isShown());
    EXPECT_EQ(platform::Popover::shownPopovers(), std::vector<platform::PopoverPtr>{well->popover()});
    // Closing the old popover must not detach the controller that now serves the new one.
    EXPECT_TRUE(well->colorPanelViewController()->isObserving());
}

}  // namespace
}  // namespace colouruitests
