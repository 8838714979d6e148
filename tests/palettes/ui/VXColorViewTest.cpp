/*
 * Drives a colour swatch through its setters and pointer events, then reads the outcome from its
 * layer, where the border, background and corner radius end up. Colours are mostly compared as the
 * text that describe returns, so a shadow or alpha variant can be built afresh for the
 * expectation. The swatches stand alone and get their events by hand, except in the hover tracking
 * test, which puts one in a window and moves the pointer. The border depends on several flags at
 * once, and the parameterized suite pins down which of them wins.
 */
#include <OrvexSDKKit/palettes/ui/VXColorView.h>

#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/graphics/Appearance.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>

#include "ColorUITestSupport.h"
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

using platform::Appearance;
using platform::Color;

namespace colouruitests {
namespace {

std::string border(const VXColorView& view) { return describe(view.layer()->borderColor()); }
std::string background(const VXColorView& view) { return describe(view.layer()->backgroundColor()); }

using ColorViews = ColorUITest;

TEST_F(ColorViews, ANewSwatchIsRedAndRoundWithTheShadowOfRedAsBorder) {
    auto view = std::make_shared<VXColorView>(platform::Rect{0, 0, 20, 20});
    EXPECT_EQ(background(*view), describe(Color::red()));
    EXPECT_EQ(border(*view), describe(Color::red()->shadowWithLevel(0.35)));
    // The radius is half the width plus 0.25: 20 / 2 + 0.25 = 10.25. With the 30 by 10 frame below
    // it becomes 15.25, so the height plays no part.
    EXPECT_DOUBLE_EQ(view->layer()->cornerRadius(), 10.25);
    EXPECT_DOUBLE_EQ(view->layer()->borderWidth(), 1.5);
    // The radius follows the width.
    view->setFrame({0, 0, 30, 10});
    EXPECT_DOUBLE_EQ(view->layer()->cornerRadius(), 15.25);
    view->setIsEnabled(false);
    EXPECT_EQ(border(*view), describe(Color::clear()));
}

struct BorderCase {
    // Becomes the gtest case name through NamedBy, so it must be unique and hold only letters,
    // digits and underscores.
    std::string name;
    // The rows fill these flags by position, so changing their order would silently change what
    // each row means.
    bool enabled, selected, selectionHighlighting, hovered, highlighting, dark;
    std::string expected;  // "contrast", "hover", "shadow" or "clear"
    friend void PrintTo(const BorderCase& c, std::ostream* os) { *os << c.name; }
};

class SwatchBorders : public ColorUITest, public ::testing::WithParamInterface<BorderCase> {};

// The rows fix this order: disabled gives clear, then selected with selection highlighting gives
// contrast, then hovered with highlighting gives hover, and anything else gives the shadow of the
// swatch's colour. DisabledHasNone turns on every flag that could draw a border, to show that
// being disabled beats them all.
TEST_P(SwatchBorders, FollowTheFirstRuleThatApplies) {
    const auto& c = GetParam();
    auto view = std::make_shared<VXColorView>(platform::Rect{0, 0, 20, 20});
    view->setAppearance(Appearance::named(c.dark ? Appearance::darkAqua : Appearance::aqua));
    view->setColor(Color::blue());
    view->setEnableHighlighting(c.highlighting);
    view->setEnableSelectionHighlighting(c.selectionHighlighting);
    view->setIsSelected(c.selected);
    // Calling the handler directly needs no window or tracking area, so a row can be hovered even
    // with highlighting off.
    if (c.hovered) view->mouseEntered(*platform::Event::mouseEvent(platform::Event::Type::mouseEntered, 0));
    view->setIsEnabled(c.enabled);
    const auto contrast = c.dark ? Color::white() : Color::black();
    // Clear is the starting value and has no branch below, so any word other than the three tested
    // ones also means clear.
    std::string expected = describe(Color::clear());
    if (c.expected == "contrast") expected = describe(contrast);
    if (c.expected == "hover") expected = describe(contrast->withAlphaComponent(0.6));
    if (c.expected == "shadow") expected = describe(Color::blue()->shadowWithLevel(0.35));
    EXPECT_EQ(border(*view), expected);
}

INSTANTIATE_TEST_SUITE_P(
    ColorViews, SwatchBorders,
    ::testing::Values(
        BorderCase{"DisabledHasNone", false, true, true, true, true, false, "clear"},
        BorderCase{"SelectedShowsContrastInLight", true, true, true, true, true, false, "contrast"},
        BorderCase{"SelectedShowsContrastInDark", true, true, true, false, false, true, "contrast"},
        BorderCase{"SelectedWithoutSelectionHighlightingShowsHover", true, true, false, true, true, false, "hover"},
        BorderCase{"SelectedWithoutAnyHighlightingShowsShadow", true, true, false, false, false, false, "shadow"},
        BorderCase{"HoverInDark", true, false, false, true, true, true, "hover"},
        BorderCase{"HoverWithoutHighlightingShowsShadow", true, false, false, true, false, false, "shadow"}),
    testkit::NamedBy<&BorderCase::name>());

TEST_F(ColorViews, ShowTheDarkColourOnlyInADarkAppearanceWhenThereIsOne) {
    auto view = std::make_shared<VXColorView>(platform::Rect{0, 0, 20, 20});
    view->setColor(Color::green());
    view->setAppearance(Appearance::named(Appearance::darkAqua));
    view->viewDidChangeEffectiveAppearance();
    // Still green in the dark, because no dark colour has been set yet.
    EXPECT_EQ(background(*view), describe(Color::green()));
    view->setDarkColor(Color::yellow());
    // Setting the dark colour repaints at once; no further appearance callback is needed.
    EXPECT_EQ(background(*view), describe(Color::yellow()));
    view->setAppearance(Appearance::named(Appearance::aqua));
    view->viewDidChangeEffectiveAppearance();
    EXPECT_EQ(background(*view), describe(Color::green()));
}

TEST_F(ColorViews, HoverReachesTheBorderOnlyWhileHighlightingTracks) {
    auto view = std::make_shared<VXColorView>();
    // Turned on before the view enters the window, so the tracking area asserted below already
    // exists by then.
    view->setEnableHighlighting(true);
    auto window = windowWith(view, {100, 100, 20, 20});
    ASSERT_TRUE(view->trackingArea());
    EXPECT_FALSE(view->isMouseInside());
    // The swatch covers 100 to 120 on both axes, so 110 is inside and the later 10 is outside.
    window->userMovesPointer({110, 110});
    EXPECT_TRUE(view->isMouseInside());
    EXPECT_EQ(border(*view), describe(Color::black()->withAlphaComponent(0.6)));
    window->userMovesPointer({10, 10});
    EXPECT_FALSE(view->isMouseInside());

    // Rebuilt with the pointer already inside: the swatch knows at once.
    window->userMovesPointer({105, 105});
    view->updateTrackingAreas();
    EXPECT_TRUE(view->isMouseInside());

    // The pointer leaves before tracking is switched off, so the last move back inside would be
    // the only cause of a hover.
    window->userMovesPointer({10, 10});
    view->setEnableHighlighting(false);
    view->updateTrackingAreas();
    EXPECT_FALSE(view->trackingArea());
    EXPECT_TRUE(view->trackingAreas().empty());
    window->userMovesPointer({110, 110});
    EXPECT_FALSE(view->isMouseInside());
    EXPECT_EQ(border(*view), describe(Color::red()->shadowWithLevel(0.35)));
}

// A swatch keeps its border's shadow while it shows the same colour of fixed
// components; a dynamic colour's shadow is made again at every refresh, in
// the drawing appearance of that moment.
TEST_F(ColorViews, TheShadowOfADynamicColourFollowsTheDrawingAppearance) {
    auto view = std::make_shared<VXColorView>(platform::Rect{0, 0, 20, 20});
    view->setColor(Color::blue());
    const auto kept = view->layer()->borderColor();
    // Sets the value the swatch already has, just for the refresh it causes. The border is then
    // compared directly, not through describe, to show that the stored colour was kept.
    view->setIsSelected(false);
    EXPECT_EQ(view->layer()->borderColor(), kept);

    view->setColor(Color::dynamic("Swatches", "lightBlueDarkYellow", Color::blue(), Color::yellow()));
    // The refresh runs inside the given drawing appearance, but the border is read after it has
    // ended, so the result is what the refresh stored in the layer.
    auto refreshIn = [&](const char* name) {
        Appearance::performAsCurrentDrawing(Appearance::named(name), [&] { view->setIsSelected(false); });
        return border(*view);
    };
    EXPECT_EQ(refreshIn(Appearance::darkAqua), describe(Color::yellow()->shadowWithLevel(0.35)));
    EXPECT_EQ(refreshIn(Appearance::aqua), describe(Color::blue()->shadowWithLevel(0.35)));
}

TEST_F(ColorViews, ReuseForgetsHoverAndSelection) {
    auto view = std::make_shared<VXColorView>(platform::Rect{0, 0, 20, 20});
    view->setEnableSelectionHighlighting(true);
    view->setIsSelected(true);
    // Selection outranks hover in the border, so the hover set here is checked through
    // isMouseInside instead.
    view->mouseEntered(*platform::Event::mouseEvent(platform::Event::Type::mouseEntered, 0));
    view->prepareForReuse();
    EXPECT_FALSE(view->isSelected());
    EXPECT_FALSE(view->isMouseInside());
    EXPECT_EQ(border(*view), describe(Color::red()->shadowWithLevel(0.35)));
}

}  // namespace
}  // namespace colouruitests
