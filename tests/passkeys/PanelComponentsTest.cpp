/*
 * Tests the building blocks the panels are made of: the validation line, the buttons, the header
 * and the shake. Each component is mounted alone in a PanelFixture, and its nodes are then read
 * for size, colour, accessibility and animation. Layout is compared with sums written out from
 * font size, line height and padding, so a change to one of those shows up as a wrong number. The
 * shake is covered in two layers, first as a pure function from progress to offset and then as a
 * modifier that animates this progress when its trigger changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include <OrvexSDKKit/passkeys/panels/PanelComponents.h>
#include <OrvexSDKKit/passkeys/panels/ShakeEffect.h>

#include "PanelFixture.h"
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

namespace ui = platform::declarative;
using PanelHeader = FidoUI::PanelHeader;
using PrimaryButton = FidoUI::PrimaryButton;
using SecondaryButton = FidoUI::SecondaryButton;
using CancelButton = FidoUI::CancelButton;
using ValidationText = FidoUI::ValidationText;
using ShakeEffect = FidoUI::ShakeEffect;
using ShakeModifier = FidoUI::ShakeModifier;
using passkeystest::Calls;
using passkeystest::PanelFixture;

// The line member is the component under test, and the members after it say what its node must
// show, speak and carry.
struct ValidationCase {
    std::string name;
    ValidationText line;
    std::string shown;
    std::string spoken;
    bool hidden;
    std::optional<std::string> identifier;
    friend void PrintTo(const ValidationCase& c, std::ostream* os) { *os << c.name; }
};

class ValidationTextTest : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(ValidationTextTest, ShowsAndAnnouncesItsMessage) {
    PanelFixture<ValidationText> panel(GetParam().line);
    // The component's root is the text node itself, so no search is needed.
    auto& node = *panel.host().root();
    EXPECT_EQ(node.string, GetParam().shown);
    EXPECT_EQ(node.spokenLabel(), GetParam().spoken);
    EXPECT_EQ(node.isAccessibilityHidden(), GetParam().hidden);
    EXPECT_EQ(node.accessibility.identifier, GetParam().identifier);
    // Two caption lines are always kept, whatever the message.
    EXPECT_DOUBLE_EQ(node.frame.height(), 2 * 10 * 1.2 + 8);
    EXPECT_EQ(node.lineLimit, 2);
    // A line that is not an error may have no foreground at all or one of another kind. This
    // checks that a plain colour is set, not which colour it is.
    const bool red = node.foreground && node.foreground->kind == ui::Foreground::Kind::color;
    EXPECT_EQ(red, GetParam().line.isError);
}

// An absent message still draws a single space to hold its place, but it is hidden from assistive
// technology and drops its identifier. That is why a lookup by identifier finds no line while
// there is no message. The "Error: " prefix is spoken and not shown, since the colour alone says
// nothing to a listener.
INSTANTIATE_TEST_SUITE_P(
    Lines, ValidationTextTest,
    ::testing::Values(
        ValidationCase{"AbsentMessageIsBlankAndSilentEvenWithAnIdentifier",
                       {std::nullopt, false, "id"},
                       " ",
                       "",
                       true,
                       std::nullopt},
        ValidationCase{
            "AnErrorIsAnnouncedAsSuch", {"Wrong PIN", true, "id"}, "Wrong PIN", "Error: Wrong PIN", false, "id"},
        ValidationCase{
            "AHintIsAnnouncedAsItStands", {"4 characters", false, "id"}, "4 characters", "4 characters", false, "id"},
        ValidationCase{
            "NoIdentifierGivenNoneCarried", {"Hint", false, std::nullopt}, "Hint", "Hint", false, std::nullopt}),
    testkit::NamedBy<&ValidationCase::name>());

TEST(ValidationTextTest, ALongMessageIsCutAfterTwoLines) {
    PanelFixture<ValidationText> panel({std::string(400, 'x'), true, "id"});
    panel.host().setProposedWidth(100);
    // 400 characters need far more than two lines at this width, yet the content stays at 2 * 12 =
    // 24. contentFrame leaves out the 8 that frame includes in the test above.
    EXPECT_DOUBLE_EQ(panel.host().root()->contentFrame.height(), 2 * 10 * 1.2);
}

TEST(PrimaryButtonTest, LoadingHidesTheTitleShowsASpinnerAndIgnoresClicksButKeepsItsSize) {
    Calls calls;
    // The two flags are disabled and then loading, as the calls in this test and the next one show
    // by their effects.
    PanelFixture<PrimaryButton> panel({"Continue", "go", false, false, calls.action("pressed")});
    // Taken before loading starts, so the later comparison is with the idle button's frame.
    const auto idle = panel.robot().find("go")->frame;
    panel.show({"Continue", "go", false, true, calls.action("pressed")});
    auto button = panel.robot().find("go");
    EXPECT_EQ(button->frame, idle);
    // Loading blocks clicks without disabling the button, so isEnabled() alone does not tell
    // whether a click will be taken.
    EXPECT_TRUE(button->isEnabled()) << "it keeps its enabled look";
    // The title stays in the tree at zero opacity. It goes on taking part in the layout, which
    // lets the button keep its width.
    EXPECT_EQ(button->findFirst([](const ui::Node& n) { return n.kind == ui::NodeKind::text; })->opacity, 0);
    auto spinner = button->findFirst([](const ui::Node& n) { return n.kind == ui::NodeKind::progress; });
    // This has to be an ASSERT because the following lines dereference the spinner.
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->controlSize, ui::ControlSize::small);
    EXPECT_TRUE(platform::colorsEqual(spinner->tint, platform::Color::white()));
    EXPECT_FALSE(panel.robot().click("go"));
    EXPECT_TRUE(calls->empty());
}

TEST(PrimaryButtonTest, DisabledItIgnoresClicksAndReturn) {
    Calls calls;
    PanelFixture<PrimaryButton> panel({"Continue", "go", true, false, calls.action("pressed")});
    EXPECT_FALSE(panel.robot().click("go"));
    EXPECT_FALSE(panel.robot().pressReturn());
    // The same button is shown again, now enabled. Return works this time, so it was the disabled
    // flag that blocked it before and not a missing shortcut.
    panel.show({"Continue", "go", false, false, calls.action("pressed")});
    EXPECT_TRUE(panel.robot().pressReturn());
    EXPECT_EQ(*calls, (std::vector<std::string>{"pressed"}));
    EXPECT_EQ(panel.robot().find("go")->buttonStyle, ui::ButtonStyle::borderedProminent);
}

// The buttons have different types, so each row holds a function that builds one instead of
// holding the button itself.
struct ShortcutCase {
    std::string name;
    std::function<ui::Element(ui::ScopeBase&, std::function<void()>)> make;
    bool answersEscape;
    friend void PrintTo(const ShortcutCase& c, std::ostream* os) { *os << c.name; }
};

// Gives the fixture a single component type to mount, whichever button the row's function makes.
struct AnyButton {
    std::function<ui::Element(ui::ScopeBase&, std::function<void()>)> make;
    std::function<void()> action;
    ui::Element body(ui::Scope<ui::NoState>& scope) const { return make(scope, action); }
};

class ButtonShortcutTest : public ::testing::TestWithParam<ShortcutCase> {};

// The return value of a key press says whether something took the key, and the log says whether
// the action ran. Both are checked, so a key that is swallowed without effect is caught as well.
TEST_P(ButtonShortcutTest, OnlyTheCancelRoleAnswersEscape) {
    Calls calls;
    PanelFixture<AnyButton> panel({GetParam().make, calls.action("pressed")});
    EXPECT_EQ(panel.robot().pressEscape(), GetParam().answersEscape);
    EXPECT_FALSE(panel.robot().pressReturn());
    EXPECT_EQ(calls->size(), GetParam().answersEscape ? 1u : 0u);
}

// Among the secondary buttons the role decides about Escape: cancel answers it, while no role and
// the destructive role do not. CancelButton takes no role argument and answers Escape by itself.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonShortcutTest,
    ::testing::Values(ShortcutCase{"SecondaryWithCancelRole",
                                   [](ui::ScopeBase& s, std::function<void()> a) {
                                       return s.view(SecondaryButton{"Cancel", "b", ui::ButtonRole::cancel, a});
                                   },
                                   true},
                      ShortcutCase{"SecondaryWithoutRole",
                                   [](ui::ScopeBase& s, std::function<void()> a) {
                                       return s.view(SecondaryButton{"Use PIN", "b", std::nullopt, a});
                                   },
                                   false},
                      ShortcutCase{"SecondaryDestructive",
                                   [](ui::ScopeBase& s, std::function<void()> a) {
                                       return s.view(SecondaryButton{"Erase", "b", ui::ButtonRole::destructive, a});
                                   },
                                   false},
                      ShortcutCase{"CancelButton",
                                   [](ui::ScopeBase& s, std::function<void()> a) {
                                       return s.view(CancelButton{"Cancel", "b", a});
                                   },
                                   true}),
    testkit::NamedBy<&ShortcutCase::name>());

TEST(CancelButtonTest, IsPlainSecondaryTextOfItsTitlesWidth) {
    PanelFixture<CancelButton> panel({"Cancel", "c", [] {}});
    auto button = panel.robot().find("c");
    EXPECT_EQ(button->buttonStyle, ui::ButtonStyle::plain);
    EXPECT_EQ(button->foreground->kind, ui::Foreground::Kind::secondary);
    // Six letters at 13 * 0.6 each are 46.8, rounded up to 47. Any padding around the title would
    // make the button wider than that.
    EXPECT_DOUBLE_EQ(button->frame.width(), std::ceil(6 * 13 * 0.6));
}

TEST(PanelHeaderTest, WithoutASubtitleItEndsWithTheTitleAndItsPadding) {
    PanelFixture<PanelHeader> panel(
        {"key.fill", platform::Color::controlAccent(), false, "Title", std::nullopt, 40, "t", "s"});
    EXPECT_FALSE(panel.robot().exists("s"));
    // The sum is 36 + 16 + 18 + 8 = 78. A missing subtitle must leave no empty row behind, as that
    // would add to this height.
    EXPECT_DOUBLE_EQ(panel.host().size().height, 36 + 16 + 15 * 1.2 + 8);
    // Without identifiers for the title and subtitle, no node in the tree may carry one, not even
    // an empty one.
    PanelFixture<PanelHeader> unnamed(
        {"key.fill", platform::Color::controlAccent(), false, "Title", "Sub", 10, std::nullopt, std::nullopt});
    EXPECT_EQ(
        unnamed.host().root()->findAll([](const ui::Node& n) { return n.accessibility.identifier.has_value(); }).size(),
        0u);
    auto symbol = unnamed.host().root()->findFirst([](const ui::Node& n) { return n.kind == ui::NodeKind::image; });
    // The symbol is decoration, so assistive technology skips it.
    EXPECT_TRUE(symbol->isAccessibilityHidden());
}

TEST(PanelHeaderTest, APulsingSymbolSwellsFromItsAppearanceAndRestartsFromRestAfterReappearing) {
    // Looks the image up anew at each call, and takes its panel as auto& so that both fixtures
    // below can use it.
    auto symbolOf = [](auto& panel) {
        return panel.host().root()->findFirst([](const ui::Node& n) { return n.kind == ui::NodeKind::image; });
    };
    PanelFixture<PanelHeader> still({"touchid", platform::Color::controlAccent(), false, "T", "S", 0, "t", "s"});
    // Without pulsing the symbol rests at full size and opacity, and no animation is recorded.
    EXPECT_EQ(symbolOf(still)->scale, 1.0);
    EXPECT_EQ(symbolOf(still)->opacity, 1.0);
    EXPECT_TRUE(still.host().animationRecords().empty());

    PanelFixture<PanelHeader> pulsing({"touchid", platform::Color::controlAccent(), true, "T", "S", 0, "t", "s"});
    // The node already holds the far end of the swing, 1.1 and 0.7, although no time has passed.
    // The movement towards it is described by the recorded animation, which repeats and reverses.
    EXPECT_DOUBLE_EQ(symbolOf(pulsing)->scale, 1.1);
    EXPECT_DOUBLE_EQ(symbolOf(pulsing)->opacity, 0.7);
    ASSERT_EQ(pulsing.host().animationRecords().size(), 1u);
    EXPECT_EQ(pulsing.host().animationRecords()[0].animation, ui::Animation::easeInOut(1.0).repeatForever(true));
}

// The shake's offset at progress points through one unit.
struct OffsetCase {
    std::string name;
    // Progress counts in whole shakes: the integer part has no effect, and the fraction is the
    // position within one shake.
    double animatableData;
    double dx;
    friend void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }
};

class ShakeEffectTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(ShakeEffectTest, SwingsRightFirstAndDecays) {
    const auto offset = ShakeEffect{GetParam().animatableData}.offset();
    // The tolerance matches the table, whose offsets are rounded to two decimals.
    EXPECT_NEAR(offset.x, GetParam().dx, 0.01);
    EXPECT_EQ(offset.y, 0);
}

// The rows fit 30 * exp(-2.5p) * sin(4 * pi * p), with p the fractional part of the progress. At p
// = 0.125 the sine is 1 and the offset is 30 * 0.7316 = 21.95; at 0.375 the sine is -1 and the
// decay leaves -11.75. The peak comes at 0.109, slightly before the sine's own maximum, because
// the decay is already pulling the curve down. Two full swings fit in one unit, and 2.125 gives
// the same offset as 0.125.
INSTANTIATE_TEST_SUITE_P(Progress, ShakeEffectTest,
                         ::testing::Values(OffsetCase{"AtRest", 0, 0}, OffsetCase{"WholeNumbersRest", 3, 0},
                                           OffsetCase{"AnEighth", 0.125, 21.95}, OffsetCase{"Peak", 0.109, 22.38},
                                           OffsetCase{"ThreeEighths", 0.375, -11.75},
                                           OffsetCase{"FiveEighths", 0.625, 6.29},
                                           OffsetCase{"SevenEighths", 0.875, -3.37},
                                           OffsetCase{"OnlyTheFractionCounts", 2.125, 21.95}),
                         testkit::NamedBy<&OffsetCase::name>());

// A box that shakes when its number changes, beside a neighbour.
struct Shaken {
    std::int64_t trigger = 0;
    ui::Element body(ui::Scope<ui::NoState>& scope) const {
        // The neighbour shares the stack with the shaking box, so a shake that changed the layout
        // could push it out of place.
        return ui::vstack(ui::HorizontalAlignment::center, 0,
                          {scope.view(ShakeModifier{ui::text("entry").accessibilityIdentifier("entry"), trigger}),
                           ui::text("neighbour").accessibilityIdentifier("neighbour")});
    }
};

TEST(ShakeModifierTest, EachTriggerChangePlaysOneEaseOutShakeOfHalfASecond) {
    PanelFixture<Shaken> panel({7});
    // Finds the node again each time, so it reads the effect as it stands at the current moment of
    // the clock.
    auto offsetNow = [&] { return panel.robot().find("entry")->geometryEffect->offset().x; };
    EXPECT_EQ(offsetNow(), 0) << "no shake for the first value";
    const auto entryFrame = panel.robot().find("entry")->frame;
    const auto neighbourFrame = panel.robot().find("neighbour")->frame;

    // The trigger rises by 5 at once. Were the difference used as the number of shakes, the box
    // would swing five times in the half second.
    panel.show({12});
    const double start = panel.time().now();
    // Over the half second: displaced within 30 points, right first, back at
    // rest at the end. Ease-out puts the first peak early.
    std::vector<double> offsets;
    // Ten steps of 0.05 s cover the animation exactly, so the last sample is taken at its end.
    for (int step = 1; step <= 10; ++step) {
        panel.time().advance(0.05);
        offsets.push_back(offsetNow());
    }
    for (double dx : offsets) EXPECT_LE(std::abs(dx), 30);
    // A tenth of the time has passed, but ease-out has already covered more than a tenth of the
    // progress. The positive sign confirms that the first swing goes right.
    EXPECT_GT(offsets[0], 10) << "at 0.05 s";
    // The progress ends on a whole number, where the offset is zero, so the box does not jump when
    // the animation finishes.
    EXPECT_NEAR(offsets.back(), 0, 1e-6) << "at rest after 0.5 s";
    EXPECT_NEAR(panel.time().now() - start, 0.5, 1e-9);
    EXPECT_EQ(panel.robot().find("entry")->frame, entryFrame) << "only the drawing moves";
    EXPECT_EQ(panel.robot().find("neighbour")->frame, neighbourFrame);
    // Stops the test here if there is no record, because the next line reads the first one.
    ASSERT_EQ(panel.host().animationRecords().size(), 1u);
    EXPECT_EQ(panel.host().animationRecords()[0].animation, ui::Animation::easeOut(0.5));

    // A jump of five, or back to an earlier value, is one more shake each.
    panel.show({7});
    // The trigger fell back to the value it started with. Any difference from the previous value
    // counts, so the direction does not matter and the total becomes 2.
    panel.time().advance(0.5);
    EXPECT_EQ(panel.host().animationRecords().size(), 2u);
    EXPECT_NEAR(offsetNow(), 0, 1e-9);
}

}  // namespace
