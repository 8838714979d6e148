/*
 * Checks what an alert is configured with and how an answer is mapped back to a configured button.
 * The first tests only build configurations, buttons and results: raw numbers become enum cases,
 * factories fill in texts, and slots stamp an index on the button put into them. The mapping tests
 * go through a whole modal run: an answer is queued on the application's scripted user, `runModal`
 * blocks until that answer ends it, and the result is compared with the slots. The answer must
 * therefore be queued before the run starts.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include <OrvexSDKKit/controls/VXAlert.h>
#include <OrvexSDKKit/platform/ui/panels/Alert.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/application/ModalSession.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

using Index = VXAlert::Button::Index;
using Style = VXAlert::Style;
using platform::ModalResponse;

// Checked while compiling: an alert needs a configuration, and neither a button nor a result can
// be made from nothing. Adding a default constructor to one of them breaks the build here, before
// a test runs.
static_assert(!std::is_default_constructible_v<VXAlert>);
static_assert(!std::is_default_constructible_v<VXAlert::Button>);
static_assert(!std::is_default_constructible_v<VXAlert::Result>);

TEST(VXAlertConfiguration, RawValuesNameOnlyTheirCases) {
    // A number outside the cases gives an empty optional and is not clamped to the nearest case:
    // style 3 and index 4 lie just past the last case, and index -1 lies below the first.
    EXPECT_EQ(VXAlert::StyleFromRawValue(0), Style::warning);
    EXPECT_EQ(VXAlert::StyleFromRawValue(2), Style::critical);
    EXPECT_EQ(VXAlert::StyleFromRawValue(3), std::nullopt);
    EXPECT_EQ(VXAlert::Button::IndexFromRawValue(3), Index::third);
    EXPECT_EQ(VXAlert::Button::IndexFromRawValue(4), std::nullopt);
    EXPECT_EQ(VXAlert::Button::IndexFromRawValue(-1), std::nullopt);
    // Two ways to the platform's style: one takes the enum case, the other its raw number, so 2
    // must arrive as critical just as `Style::critical` would.
    EXPECT_EQ(VXAlert::nsAlertStyle(Style::informational), platform::AlertStyle::informational);
    EXPECT_EQ(VXAlert::nsAlertStyleForAlertStyle(2), platform::AlertStyle::critical);
    // Platform numbers other than 0 and 2 are informational.
    const std::pair<std::uint64_t, Style> conversions[] = {
        {0, Style::warning}, {1, Style::informational}, {2, Style::critical}, {7, Style::informational}};
    // The cast lets a number such as 7 reach the conversion as a platform style. The raw number is
    // printed on failure, since the rows share one line.
    for (auto [raw, style] : conversions)
        EXPECT_EQ(vx_alertStyle(static_cast<platform::AlertStyle>(raw)), style) << raw;
}

TEST(VXAlertConfiguration, APlainConfigurationHasTheTemplatesTextsAndOneOKButton) {
    auto configuration = std::make_shared<VXAlert::Configuration>();
    // The expected values are read from a newly made platform alert, so the test holds whatever
    // default style and texts the platform gives.
    platform::Alert fresh;
    EXPECT_EQ(configuration->style(), vx_alertStyle(fresh.alertStyle()));
    EXPECT_EQ(configuration->title(), fresh.messageText());
    EXPECT_EQ(configuration->message(), fresh.informativeText());
    // Stops the test here if the slot is empty, because the next lines dereference the button.
    ASSERT_TRUE(configuration->firstButton());
    EXPECT_EQ(configuration->firstButton()->title(), "OK");
    EXPECT_EQ(configuration->firstButton()->index(), Index::first);
    EXPECT_FALSE(configuration->firstButton()->hasDestructiveAction());
    EXPECT_FALSE(configuration->secondButton());
    EXPECT_FALSE(configuration->thirdButton());
    EXPECT_FALSE(configuration->showSuppressionButton());
    EXPECT_FALSE(configuration->suppressionButtonTitle());
}

namespace {

// One row of the factory table. An empty `secondTitle` means that the configuration must have no
// second button, not that the title goes unchecked.
struct FactoryCase {
    std::string label;
    // A function instead of a finished configuration, so the factory runs inside the test and not
    // while gtest registers the rows.
    std::function<VXAlert::ConfigurationPtr()> make;
    Style style;
    std::string title;
    std::string firstTitle;
    std::optional<std::string> secondTitle;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `FactoryCase`. Failures then show the label instead of the raw bytes of the struct.
void PrintTo(const FactoryCase& c, std::ostream* os) { *os << c.label; }

class VXAlertFactories : public testing::TestWithParam<FactoryCase> {};

}  // namespace

TEST_P(VXAlertFactories, SetStyleTitleMessageAndButtons) {
    const auto& row = GetParam();
    auto configuration = row.make();
    EXPECT_EQ(configuration->style(), row.style);
    EXPECT_EQ(configuration->title(), row.title);
    EXPECT_EQ(configuration->message(), "The gateway did not answer.");
    EXPECT_EQ(configuration->firstButton()->title(), row.firstTitle);
    EXPECT_EQ(configuration->firstButton()->index(), Index::first);
    // Compares presence in both directions, so an unexpected second button fails just as a missing
    // one does. Being an ASSERT, it also protects the dereferences in the block below.
    ASSERT_EQ(configuration->secondButton() != nullptr, row.secondTitle.has_value());
    if (row.secondTitle) {
        EXPECT_EQ(configuration->secondButton()->title(), *row.secondTitle);
        EXPECT_EQ(configuration->secondButton()->index(), Index::second);
    }
    // No row passes a third title, so the third slot has to stay empty in all of them.
    EXPECT_FALSE(configuration->thirdButton());
}

using C = VXAlert::Configuration;
// The test body spells out the same sentence when it checks the message, so the two have to be
// changed together.
const std::string text = "The gateway did not answer.";
// Leaving out the titles gives a single "OK" button, one title replaces that "OK", and two titles
// also fill the second slot. The `critical` and `error` rows expect the same style and the same
// title "Error", which keeps the two families interchangeable. Each label goes into the test's
// name, and gtest rejects duplicate names within a suite, so labels must differ.
INSTANTIATE_TEST_SUITE_P(
    Families, VXAlertFactories,
    testing::Values(
        FactoryCase{"information", [] { return C::information(text); }, Style::informational, "Information", "OK", {}},
        FactoryCase{"information one",
                    [] { return C::information(text, "Retry"); },
                    Style::informational,
                    "Information",
                    "Retry",
                    {}},
        FactoryCase{"information two", [] { return C::information(text, "Retry", "Cancel"); }, Style::informational,
                    "Information", "Retry", "Cancel"},
        FactoryCase{"warning", [] { return C::warning(text); }, Style::warning, "Warning", "OK", {}},
        FactoryCase{"warning one", [] { return C::warning(text, "Go on"); }, Style::warning, "Warning", "Go on", {}},
        FactoryCase{"warning two", [] { return C::warning(text, "Go on", "Stop"); }, Style::warning, "Warning", "Go on",
                    "Stop"},
        FactoryCase{"critical", [] { return C::critical(text); }, Style::critical, "Error", "OK", {}},
        FactoryCase{"critical two", [] { return C::critical(text, "Quit", "Wait"); }, Style::critical, "Error", "Quit",
                    "Wait"},
        FactoryCase{"error", [] { return C::error(text); }, Style::critical, "Error", "OK", {}},
        FactoryCase{"error one", [] { return C::error(text, "Quit"); }, Style::critical, "Error", "Quit", {}},
        FactoryCase{"error two", [] { return C::error(text, "Quit", "Wait"); }, Style::critical, "Error", "Quit",
                    "Wait"}),
    testkit::NamedBy<&FactoryCase::label>());

TEST(VXAlertConfiguration, SlotsGiveTheirIndexAndEmptyingASlotKeepsIt) {
    // The index lives on the button and is written by the slot setters. Followed through this test
    // it reads none, second, second after the slot is emptied, third, and at last first.
    auto configuration = std::make_shared<VXAlert::Configuration>();
    auto button = std::make_shared<VXAlert::Button>("Later", true);
    EXPECT_EQ(button->index(), Index::none);
    EXPECT_TRUE(button->hasDestructiveAction());
    configuration->setSecondButton(button);
    EXPECT_EQ(button->index(), Index::second);
    // Emptying a slot only drops the configuration's pointer. The button is not told, so its index
    // is no proof that it still sits in that slot.
    configuration->setSecondButton(nullptr);
    EXPECT_EQ(button->index(), Index::second);
    configuration->setThirdButton(button);
    EXPECT_EQ(button->index(), Index::third);
    // One button shared by two configurations has just one index. The first configuration still
    // holds it in its third slot, yet the index now reads first.
    auto other = std::make_shared<VXAlert::Configuration>();
    other->setFirstButton(button);
    EXPECT_EQ(button->index(), Index::first) << "the slot assigned last";
}

TEST(VXAlertConfiguration, AResultTakesTheButtonsIndexWhenMade) {
    auto button = std::make_shared<VXAlert::Button>("Keep");
    auto configuration = std::make_shared<VXAlert::Configuration>();
    configuration->setThirdButton(button);
    // The index is copied into the result at this moment, while the button is in the third slot.
    VXAlert::Result result(button, true);
    // Moves the button's own index to second after the result was made. The result must go on
    // saying third, so a later change to a configuration cannot rewrite an answer already given.
    configuration->setSecondButton(button);
    EXPECT_EQ(result.pressedButton(), button);
    EXPECT_EQ(result.pressedButtonIndex(), Index::third);
    EXPECT_TRUE(result.suppressionButtonState());
    // A result without a button is valid and stands for a run that ended in some other way; its
    // index is none.
    EXPECT_EQ(VXAlert::Result(nullptr, false).pressedButtonIndex(), Index::none);
}

TEST(VXAlertConfigurationDeathTest, AnEmptyFirstButtonOrConfigurationStopsTheProgram) {
    // The statement runs in a child process, so the stop ends only that child, and the text is
    // matched as a pattern against its error output. The `DeathTest` ending of the suite name
    // makes gtest run these tests ahead of the others.
    EXPECT_DEATH(std::make_shared<VXAlert::Configuration>()->setFirstButton(nullptr),
                 "VXAlert.Configuration.firstButton cannot be empty");
    EXPECT_DEATH(std::make_shared<VXAlert>(nullptr), "VXAlert needs a configuration");
}

namespace {

// One row of the response table. The first slot is filled in every row; `second` and `third` say
// which other slots are filled as well.
struct MappingCase {
    std::string label;
    bool second;
    bool third;
    ModalResponse response;
    Index expected;  // the slot whose button the result names
};

void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.label; }

// Uses `WithParamInterface` because `ApplicationTest` already is the test base; `TestWithParam`
// would bring in a second one.
class VXAlertResponseMapping : public testkit::ApplicationTest, public testing::WithParamInterface<MappingCase> {};

}  // namespace

// Built and answered through a modal run, so the mapping sees the platform
// alert that was built from the configuration.
TEST_P(VXAlertResponseMapping, NamesTheConfiguredButton) {
    const auto& row = GetParam();
    auto configuration = VXAlert::Configuration::warning("Overwrite?", "Overwrite");
    if (row.second) configuration->setSecondButton(std::make_shared<VXAlert::Button>("Cancel"));
    if (row.third) configuration->setThirdButton(std::make_shared<VXAlert::Button>("Compare"));
    auto alert = std::make_shared<VXAlert>(configuration);
    auto& user = platform::Application::shared()->user();
    // The platform's own codes end the run from a button's action here.
    const bool isButton = row.response >= ModalResponse::alertFirstButton &&
                          row.response <= ModalResponse::alertThirdButton;
    // Queued before `runModal`, which does not return until an answer has ended the run.
    user.will(isButton ? platform::pressAlertButton(row.response)
                       : platform::UserAction{"stop",
                                              platform::ModalWindowAnswer{0, [code = row.response](platform::Window&) {
                                                                              platform::ModalSession::stop(code);
                                                                          }}});
    auto result = alert->runModal();
    // Stays null for `Index::none`, so the comparison below then demands a result without a
    // button.
    VXAlert::ButtonPtr expected;
    if (row.expected == Index::first) expected = configuration->firstButton();
    if (row.expected == Index::second) expected = configuration->secondButton();
    if (row.expected == Index::third) expected = configuration->thirdButton();
    EXPECT_EQ(result->pressedButton(), expected);
    EXPECT_EQ(result->pressedButtonIndex(), row.expected);
    // The configuration never asked for a check box, so the state has to read as off.
    EXPECT_FALSE(result->suppressionButtonState());
}

// The last three rows end the run with a code outside the button range. Filled slots must not
// matter there: "stop" has three buttons and still names none.
INSTANTIATE_TEST_SUITE_P(
    Codes, VXAlertResponseMapping,
    testing::Values(MappingCase{"one button first", false, false, ModalResponse::alertFirstButton, Index::first},
                    MappingCase{"two buttons second", true, false, ModalResponse::alertSecondButton, Index::second},
                    MappingCase{"three buttons third", true, true, ModalResponse::alertThirdButton, Index::third},
                    MappingCase{"three buttons first", true, true, ModalResponse::alertFirstButton, Index::first},
                    // The third button is added second; pressing it names it.
                    MappingCase{"third without second", false, true, ModalResponse::alertSecondButton, Index::third},
                    MappingCase{"stop", true, true, ModalResponse::stop, Index::none},
                    MappingCase{"abort", true, false, ModalResponse::abort, Index::none},
                    MappingCase{"cancel", false, false, ModalResponse::cancel, Index::none}),
    testkit::NamedBy<&MappingCase::label>());

namespace {
class VXAlertMapping : public testkit::ApplicationTest {};
}  // namespace

TEST_F(VXAlertMapping, ASlotChangedWhileShownIsWhatTheResultReportsAndMissingSlotsNameNoButton) {
    auto configuration = VXAlert::Configuration::information("Saved.");
    auto alert = std::make_shared<VXAlert>(configuration);
    // Never passed to the platform alert before the run; it enters the configuration only while
    // the alert is on screen.
    auto replacement = std::make_shared<VXAlert::Button>("Done");
    auto& user = platform::Application::shared()->user();
    // The button pressed was built from the old first slot, but its code is looked up in the
    // configuration when the run ends. The result therefore names the replacement.
    user.will({"swap the first button, then press it",
               platform::ModalWindowAnswer{0, [&](platform::Window& window) {
                                               configuration->setFirstButton(replacement);
                                               platform::alertOfWindow(window)->buttons()[0]->performClick();
                                           }}});
    EXPECT_EQ(alert->runModal()->pressedButton(), replacement);

    // A second slot filled after the alert was built answers 1001 with it.
    auto later = std::make_shared<VXAlert::Button>("Later");
    // The alert on screen has just one button, so nothing there can be pressed for 1001 and the
    // run is stopped with the code instead.
    user.will({"fill the second slot, then answer 1001",
               platform::ModalWindowAnswer{0, [&](platform::Window&) {
                                               configuration->setSecondButton(later);
                                               platform::ModalSession::stop(ModalResponse::alertSecondButton);
                                           }}});
    EXPECT_EQ(alert->runModal()->pressedButton(), later);
    // With the slot empty again, the same code 1001 finds nothing and must give a null button and
    // the index none, not the button that was there before.
    configuration->setSecondButton(nullptr);
    user.will({"answer 1001", platform::ModalWindowAnswer{0, [](platform::Window&) {
                                                              platform::ModalSession::stop(
                                                                  ModalResponse::alertSecondButton);
                                                          }}});
    auto result = alert->runModal();
    EXPECT_FALSE(result->pressedButton());
    EXPECT_EQ(result->pressedButtonIndex(), Index::none);
}

TEST_F(VXAlertMapping, TheCheckBoxCountsWhenOnOrMixed) {
    auto configuration = VXAlert::Configuration::warning("Disconnect all?");
    // Without this there would be no check box for the answers below to set.
    configuration->setShowSuppressionButton(true);
    auto alert = std::make_shared<VXAlert>(configuration);
    auto& user = platform::Application::shared()->user();
    const std::pair<platform::ControlStateValue, bool> states[] = {
        {platform::controlStateOn, true}, {platform::controlStateMixed, true}, {platform::controlStateOff, false}};
    // One alert is run three times, and each answer sets the state itself, so no pass depends on
    // the one before. The lambda copies `state` through an initializer because a structured
    // binding cannot be captured by name before C++20.
    for (auto [state, expected] : states) {
        // A check box keeps the mixed state only when it allows it; the
        // user's box shows exactly the state under test.
        user.will({"set the check box, then press the first button",
                   platform::ModalWindowAnswer{0, [state = state](platform::Window& window) {
                                                   auto shown = platform::alertOfWindow(window);
                                                   auto box = shown->suppressionButton();
                                                   box->setAllowsMixedState(true);
                                                   box->setState(state);
                                                   // Makes sure the box took the state. Had mixed
                                                   // quietly turned into on, the result would still be
                                                   // true and the mixed row would prove nothing.
                                                   EXPECT_EQ(box->state(), state);
                                                   shown->buttons()[0]->performClick();
                                               }}});
        EXPECT_EQ(alert->runModal()->suppressionButtonState(), expected) << state;
    }
}
