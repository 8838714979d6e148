/*
 * Checks a button whose cell copies its setup from a plain button cell and draws its own bezel and
 * image. The cell tests compare getters after the conversion; the drawing tests record graphics
 * operations and compare rectangles and colours. The bezel is made of flat rectangles and
 * hairlines, or from system version 26 on of an oval path, and its look depends on appearance and
 * state, the flat one also on the kind of window. The image goes through an inner image cell,
 * which is configured when the interior is drawn. Each recording covers one drawing call, so
 * operations can be counted.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXTextFieldAccessoryButton.h>
#include <OrvexSDKKit/controls/VXTextFieldAccessoryButtonCell.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/ImageFixtures.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;
using Kind = RecordingGraphicsContext::Kind;

// Settings given to the plain cell are looked up again in the one built from it. Pointers are
// compared, so images, attributed title and target have to be the same objects, not equal copies.
TEST(AccessoryButtonCell, TakesOverExactlyTheListedConfiguration) {
    auto target = std::make_shared<Object>();
    auto image = testkit::imageWith({testkit::solidBitmap(16, 16, testkit::red)});
    auto alternate = testkit::imageWith({testkit::solidBitmap(16, 16, testkit::green)});
    ButtonCell regular("Reveal");
    regular.setImage(image);
    regular.setAlternateImage(alternate);
    regular.setImageScaling(ImageScaling::proportionallyUpOrDown);
    regular.setImagePosition(ImagePosition::imageLeft);
    regular.setImageDimsWhenDisabled(false);
    regular.setAlternateTitle("Hide");
    auto styled = std::make_shared<AttributedString>("Reveal", TextAttributes{Font::systemFont(11), nullptr, {}});
    regular.setAttributedTitle(styled);
    regular.setKeyEquivalent("r");
    regular.setKeyEquivalentModifierMask(EventModifierFlag::command);
    regular.setTransparent(true);
    regular.setSound("Tink");
    regular.setShowsStateBy(CellStyle::changeGrayCell);
    regular.setHighlightsBy(CellStyle::contentsCell);
    regular.setBezelStyle(BezelStyle::smallSquare);
    regular.setShowsBorderOnlyWhileMouseInside(true);
    regular.setTarget(target);
    regular.setAction("reveal:");
    // What is not taken over.
    regular.setState(controlStateOn);
    regular.setEnabled(false);
    regular.setFont(Font::systemFont(20));
    regular.setTag(7);

    VXTextFieldAccessoryButtonCell cell(regular);
    EXPECT_EQ(cell.image(), image);
    EXPECT_EQ(cell.alternateImage(), alternate);
    EXPECT_EQ(cell.imageScaling(), ImageScaling::proportionallyUpOrDown);
    EXPECT_EQ(cell.imagePosition(), ImagePosition::imageLeft);
    EXPECT_FALSE(cell.imageDimsWhenDisabled());
    EXPECT_EQ(cell.title(), "Reveal");
    EXPECT_EQ(cell.alternateTitle(), "Hide");
    EXPECT_EQ(cell.attributedTitle(), styled);
    EXPECT_EQ(cell.keyEquivalent(), "r");
    EXPECT_EQ(cell.keyEquivalentModifierMask(), EventModifierFlag::command);
    EXPECT_TRUE(cell.isTransparent());
    EXPECT_EQ(cell.sound(), std::optional<std::string>("Tink"));
    EXPECT_EQ(cell.showsStateBy(), CellStyle::changeGrayCell);
    EXPECT_EQ(cell.highlightsBy(), CellStyle::contentsCell);
    EXPECT_TRUE(cell.isBordered());
    EXPECT_EQ(cell.bezelStyle(), BezelStyle::smallSquare);
    EXPECT_TRUE(cell.showsBorderOnlyWhileMouseInside());
    EXPECT_EQ(cell.target(), target);
    EXPECT_EQ(cell.action(), "reveal:");

    // The values expected from here on differ from those set on the plain cell (on, disabled, a 20
    // point font, tag 7), so a setting wrongly carried over would show.
    EXPECT_EQ(cell.state(), controlStateOff) << "a new cell's state";
    EXPECT_TRUE(cell.isEnabled());
    EXPECT_EQ(cell.font(), nullptr);
    EXPECT_EQ(cell.tag(), 0);
}

TEST(AccessoryButtonCell, ATextCellKeepsItsTitleAndEveryCellHasItsPlainImageCell) {
    ButtonCell regular("Copy");
    VXTextFieldAccessoryButtonCell cell(regular);
    EXPECT_EQ(cell.title(), "Copy");
    EXPECT_EQ(cell.image(), nullptr);
    // Covers the three ways of making a cell used here: from a plain cell, without arguments and
    // with a title. Each has to set up the inner image cell.
    for (auto* made : {&cell, new VXTextFieldAccessoryButtonCell(), new VXTextFieldAccessoryButtonCell("x")}) {
        auto inner = made->imageCell();
        ASSERT_TRUE(inner);
        EXPECT_FALSE(inner->isBezeled());
        EXPECT_FALSE(inner->isBordered());
        EXPECT_FALSE(inner->isEditable());
        EXPECT_EQ(inner->imageFrameStyle(), ImageFrameStyle::none);
        EXPECT_EQ(inner->imageScaling(), ImageScaling::proportionallyDown);
        EXPECT_EQ(inner->imageAlignment(), ImageAlignment::center);
        // The first cell lives on the stack and is spared; the other two were made with new and
        // belong to the loop.
        if (made != &cell) delete made;
    }
}

class AccessoryButton : public testkit::ApplicationTest {};

TEST_F(AccessoryButton, ConvertsItsPlainCellAndClicksLikeAnyButton) {
    auto button = create<VXTextFieldAccessoryButton>(Rect{0, 0, 22, 22});
    // The button is created without naming a cell, so the cast shows that it replaces its plain
    // cell with the accessory one by itself.
    auto cell = std::dynamic_pointer_cast<VXTextFieldAccessoryButtonCell>(button->cell());
    ASSERT_TRUE(cell);
    auto target = std::make_shared<Object>();
    int clicks = 0;
    target->registerSelector("copyPassword:", [&](const Arguments&) {
        ++clicks;
        return std::any{};
    });
    button->setTarget(target);
    button->setAction("copyPassword:");
    button->performClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_STREQ(VXTextFieldAccessoryButton::cellClass(), "VXTextFieldAccessoryButtonCell");
    // The call is accepted but changes nothing: cellClass still names the accessory cell.
    VXTextFieldAccessoryButton::setCellClass("ButtonCell");
    EXPECT_STREQ(VXTextFieldAccessoryButton::cellClass(), "VXTextFieldAccessoryButtonCell");
}

// The bezel's rectangles as the cell draws them into a 20 by 20 frame.
struct BezelCase {
    const char* name;
    bool dark;
    bool borderlessWindow;
    bool enabled;
    Rect fill;
    // Hairlines: rectangle and alpha, in drawing order.
    std::vector<std::pair<Rect, double>> lines;
    // The grey level of the hairlines, compared with their red component: 0.0 is black, and the
    // dark cases use 0.6.
    double white;
    friend void PrintTo(const BezelCase& c, std::ostream* os) { *os << c.name; }
};

class AccessoryBezel : public testkit::ApplicationTest, public ::testing::WithParamInterface<BezelCase> {};

TEST_P(AccessoryBezel, DrawsTheFlatBezelBeforeSystemVersion26) {
    const auto& param = GetParam();
    auto window = create<Window>(Rect{0, 0, 100, 100},
                                 param.borderlessWindow ? Window::borderless : Window::defaultStyleMask);
    auto button = create<VXTextFieldAccessoryButton>(Rect{0, 0, 20, 20});
    // The light bezel differs between titled and borderless windows, so the button has to sit in
    // its window before it draws.
    window->contentView()->addSubview(button);
    button->setAppearance(Appearance::named(param.dark ? Appearance::darkAqua : Appearance::aqua));
    button->setEnabled(param.enabled);
    testkit::RecordingScope recording;
    button->cell()->drawWithFrame({0, 0, 20, 20}, *button);

    auto fills = recording.context().operationsOfKind(Kind::fillRect);
    // One fill for the area and one for each hairline; the count is asserted first because the
    // loop indexes into the list.
    ASSERT_EQ(fills.size(), 1 + param.lines.size());
    EXPECT_EQ(fills[0].rect, param.fill);
    // A system colour depends on the appearance, so the expected value is resolved for the
    // button's own one, and a disabled button adds the disabled effect to the resolved colour.
    ColorPtr control = Color::control()->resolved(*button->effectiveAppearance());
    if (!param.enabled) control = control->withSystemEffect(Color::SystemEffect::disabled);
    EXPECT_EQ(fills[0].color, *control->sRGBComponents());
    for (std::size_t i = 0; i < param.lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fills[i + 1].rect, param.lines[i].first);
        EXPECT_DOUBLE_EQ(fills[i + 1].color.alpha, param.lines[i].second);
        EXPECT_DOUBLE_EQ(fills[i + 1].color.red, param.white);
    }
}

// Coordinates are multiples of one half, exact as doubles, so rectangles compare without
// tolerance. In the light titled case the fill runs from 0.5 to 19.5, and the side lines from 1 to
// 19, between the first line's end and the second's start, so translucent lines do not overlap in
// the corners. A borderless window gives a fill from 1 to 19 and one line fewer at the far edge;
// dark has two lines there and none at the sides. Disabling keeps the rectangles and lowers the
// alphas: 0.10 to 0.04, 0.15 to 0.075, 0.30 to 0.125.
INSTANTIATE_TEST_SUITE_P(
    Appearances, AccessoryBezel,
    ::testing::Values(BezelCase{"lightInTitledWindow",
                                false,
                                false,
                                true,
                                {0, 0.5, 20, 19},
                                {{{0, 0.5, 20, 0.5}, 0.10},
                                 {{0, 19, 20, 0.5}, 0.30},
                                 {{0, 19.5, 20, 0.5}, 0.15},
                                 {{0, 1, 0.5, 18}, 0.10},
                                 {{19.5, 1, 0.5, 18}, 0.10}},
                                0.0},
                      BezelCase{"lightDisabled",
                                false,
                                false,
                                false,
                                {0, 0.5, 20, 19},
                                {{{0, 0.5, 20, 0.5}, 0.04},
                                 {{0, 19, 20, 0.5}, 0.125},
                                 {{0, 19.5, 20, 0.5}, 0.075},
                                 {{0, 1, 0.5, 18}, 0.04},
                                 {{19.5, 1, 0.5, 18}, 0.04}},
                                0.0},
                      BezelCase{"lightInBorderlessWindow",
                                false,
                                true,
                                true,
                                {0, 1, 20, 18},
                                {{{0, 1, 20, 0.5}, 0.10},
                                 {{0, 18.5, 20, 0.5}, 0.15},
                                 {{0, 1.5, 0.5, 17}, 0.10},
                                 {{19.5, 1.5, 0.5, 17}, 0.10}},
                                0.0},
                      BezelCase{"dark",
                                true,
                                false,
                                true,
                                {0, 1, 20, 18},
                                {{{0, 1, 20, 0.5}, 0.10}, {{0, 18, 20, 0.5}, 0.15}, {{0, 18.5, 20, 0.5}, 0.30}},
                                0.6},
                      BezelCase{"darkDisabled",
                                true,
                                false,
                                false,
                                {0, 1, 20, 18},
                                {{{0, 1, 20, 0.5}, 0.04}, {{0, 18, 20, 0.5}, 0.075}, {{0, 18.5, 20, 0.5}, 0.125}},
                                0.6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccessoryButton, FromSystemVersion26TheBezelIsAFilledAndStrokedOval) {
    // Set before the button is created and drawn, since the version chooses between the flat bezel
    // and the oval.
    Application::shared()->setSystemVersion({26, 0, 0});
    for (bool dark : {false, true}) {
        // Wider than high, so that a circle fitted into the frame would give another rectangle
        // than the ellipse.
        auto button = create<VXTextFieldAccessoryButton>(Rect{0, 0, 30, 20});
        button->setAppearance(Appearance::named(dark ? Appearance::darkAqua : Appearance::aqua));
        testkit::RecordingScope recording;
        button->cell()->drawWithFrame({0, 0, 30, 20}, *button);
        EXPECT_TRUE(recording.context().operationsOfKind(Kind::fillRect).empty());
        auto fills = recording.context().operationsOfKind(Kind::fillPath);
        auto strokes = recording.context().operationsOfKind(Kind::strokePath);
        ASSERT_EQ(fills.size(), 1u);
        ASSERT_EQ(strokes.size(), 1u);
        EXPECT_EQ(fills[0].rect, (Rect{0, 0, 30, 20})) << "an ellipse inscribed in the frame";
        EXPECT_EQ(strokes[0].rect, (Rect{0, 0, 30, 20}));
        EXPECT_EQ(strokes[0].color, *Color::separator()->resolved(*button->effectiveAppearance())->sRGBComponents());
    }
}

TEST_F(AccessoryButton, FillsWithTheAccentColourWhileHighlightedOrOn) {
    Application::shared()->setSystemVersion({26, 0, 0});
    auto button = create<VXTextFieldAccessoryButton>(Rect{0, 0, 20, 20});
    auto cell = std::static_pointer_cast<ButtonCell>(button->cell());
    // Draws the bezel afresh into its own recording and returns the colour of the first filled
    // path, so each call shows the cell's state at that moment; at(0) throws if no path was
    // filled.
    auto fillColour = [&] {
        testkit::RecordingScope recording;
        cell->drawBezelWithFrame({0, 0, 20, 20}, *button);
        return recording.context().operationsOfKind(Kind::fillPath).at(0).color;
    };
    auto light = [](const ColorPtr& color) {
        return *color->resolved(*Appearance::named(Appearance::aqua))->sRGBComponents();
    };
    // The state stays on to the end of the test. With changeGrayCell that alone gives the accent
    // colour, and highlighting adds the pressed effect. With noCell the state no longer counts, so
    // highlighting gives the plain accent and its removal the control colour.
    cell->setShowsStateBy(CellStyle::changeGrayCell);
    cell->setState(controlStateOn);
    EXPECT_EQ(fillColour(), light(Color::controlAccent()));
    cell->setHighlighted(true);
    EXPECT_EQ(fillColour(), light(Color::controlAccent()->withSystemEffect(Color::SystemEffect::pressed)));
    cell->setShowsStateBy(CellStyle::noCell);
    EXPECT_EQ(fillColour(), light(Color::controlAccent())) << "highlighted without the grey state";
    cell->setHighlighted(false);
    EXPECT_EQ(fillColour(), light(Color::control()));
}

struct InteriorCase {
    const char* name;
    bool dark;
    bool highlighted;
    bool enabled;
    BackgroundStyle style;
    ImageFrameStyle frameStyle;
    double inset;
    friend void PrintTo(const InteriorCase& c, std::ostream* os) { *os << c.name; }
};

class AccessoryInterior : public testkit::ApplicationTest, public ::testing::WithParamInterface<InteriorCase> {};

TEST_P(AccessoryInterior, ShadesAndInsetsTheImageByState) {
    const auto& param = GetParam();
    auto button = create<VXTextFieldAccessoryButton>(Rect{0, 0, 24, 24});
    // Larger than the space available, so the image is scaled down and its rectangle shows the
    // room the cell left for it.
    button->setImage(testkit::imageWith({testkit::solidBitmap(32, 32, testkit::red)}));
    button->setAppearance(Appearance::named(param.dark ? Appearance::darkAqua : Appearance::aqua));
    button->setEnabled(param.enabled);
    button->setHighlighted(param.highlighted);
    auto cell = std::static_pointer_cast<VXTextFieldAccessoryButtonCell>(button->cell());
    testkit::RecordingScope recording;
    cell->drawInteriorWithFrame({0, 0, 24, 24}, *button);
    // Read after drawing, because the cell configures its inner cell then: a new one has no frame
    // style, yet the plain case expects the button style.
    EXPECT_EQ(cell->imageCell()->interiorBackgroundStyle(), param.style);
    EXPECT_EQ(cell->imageCell()->imageFrameStyle(), param.frameStyle);
    EXPECT_EQ(cell->imageCell()->isEnabled(), param.enabled);
    auto images = recording.context().operationsOfKind(Kind::drawBitmap);
    ASSERT_EQ(images.size(), 1u);
    // The framed style draws its frame two points further in.
    const double frameInset = param.frameStyle == ImageFrameStyle::button ? 2 : 0;
    // The plain case gives 2 + 2 on each side, the others 4 + 0, so the side is 24 - 8 = 16
    // throughout and the image lands at {4, 4, 16, 16}. It keeps its place when the frame
    // disappears.
    const double side = 24 - 2 * (param.inset + frameInset);
    EXPECT_EQ(images[0].rect, (Rect{param.inset + frameInset, param.inset + frameInset, side, side}));
}

// Being dark or highlighted is enough to drop the frame and use the emphasized style; a disabled
// button in the dark appearance gets the lowered one.
INSTANTIATE_TEST_SUITE_P(
    States, AccessoryInterior,
    ::testing::Values(
        InteriorCase{"plain", false, false, true, BackgroundStyle::normal, ImageFrameStyle::button, 2},
        InteriorCase{"dark", true, false, true, BackgroundStyle::emphasized, ImageFrameStyle::none, 4},
        InteriorCase{"darkDisabled", true, false, false, BackgroundStyle::lowered, ImageFrameStyle::none, 4},
        InteriorCase{"highlighted", false, true, true, BackgroundStyle::emphasized, ImageFrameStyle::none, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccessoryButton, ATitleOfOnlySpacesDrawsNoInterior) {
    auto button = create<VXTextFieldAccessoryButton>(Rect{0, 0, 40, 22});
    auto cell = button->cell();
    // "Go" shows that text does reach the recording; without it the two blank titles would pass
    // even if no text were ever recorded.
    for (const auto& [title, drawn] :
         std::vector<std::pair<std::string, bool>>{{"   ", false}, {"", false}, {"Go", true}}) {
        button->setTitle(title);
        testkit::RecordingScope recording;
        cell->drawInteriorWithFrame({0, 0, 40, 22}, *button);
        EXPECT_EQ(recording.context().operationsOfKind(Kind::drawText).empty(), !drawn) << '"' << title << '"';
    }
}
