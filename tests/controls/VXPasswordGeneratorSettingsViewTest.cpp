/*
 * Drives the password generator's settings popover through its real controls and checks what
 * reaches the delegate and what the view shows. Each test opens the popover from an anchor view in
 * a titled window, then clicks, slides, types or scrolls. A change builds a candidate that the
 * validator, if there is one, accepts or refuses; an accepted candidate becomes the view's
 * settings and is reported, a refused one only shows an error. The starting settings count as the
 * first report, so the expected totals begin at one. Texts pass through a localizer that puts "~"
 * in front, which tells localized strings from raw ones.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXPasswordGeneratorSettingsPopoverController.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/controls/SymbolImage.h>
#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/MainLoopClock.h>
#include <OrvexSDKKit/testing/MarkingLocalizer.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;

namespace {

// Refuses lengths above 20 and custom symbols with letters.
struct LengthValidator : VXPasswordGeneratorSettingsValidator {
    int calls = 0;
    std::string defaultSymbols() override { return "!#%"; }
    // The length is checked first, so settings that break both rules answer "Too long". A length
    // of 20 still passes and 21 does not; empty custom symbols pass as well.
    std::optional<std::string> validationErrorForSettings(const VXPasswordGeneratorSettings& settings) override {
        ++calls;
        if (settings.length() > 20) return "Too long";
        // The cast to unsigned char matters because std::isalpha is undefined for negative values,
        // which a plain char can hold for bytes above 127.
        for (char c : settings.customSymbols())
            if (std::isalpha(static_cast<unsigned char>(c))) return "Symbols only";
        return std::nullopt;
    }
};

// Keeps each report as the shared pointer it arrived in, so tests can compare identity with the
// view's current settings as well as values. The fixture holds the delegate too, which lets close
// counts be read after the controller is gone.
struct RecordingDelegate : VXPasswordGeneratorSettingsPopoverControllerDelegate {
    std::vector<VXPasswordGeneratorSettingsPtr> reports;
    std::vector<bool> shownAtReport;
    int closes = 0;
    void passwordGeneratorSettingsPopoverControllerDidClose(VXPasswordGeneratorSettingsPopoverController&) override {
        ++closes;
    }
    void passwordGeneratorSettingsPopoverController(VXPasswordGeneratorSettingsPopoverController& controller,
                                                    const VXPasswordGeneratorSettingsPtr& settings) override {
        reports.push_back(settings);
        // Sampled inside the callback, because the state at that moment is what proves the order
        // of reporting and showing. A controller without a popover counts as not shown.
        shownAtReport.push_back(controller.popover() && controller.popover()->isShown());
    }
};

// The fixed flags turn uppercase letters, digits and the avoidance of ambiguous characters on, and
// symbols off. A first click on the symbols box therefore switches symbols on. Without a validator
// argument the settings carry a null one, which leaves out the advanced section.
VXPasswordGeneratorSettingsPtr makeSettings(std::int64_t length, std::string customSymbols = {},
                                            std::string excluded = {},
                                            std::shared_ptr<VXPasswordGeneratorSettingsValidator> validator = {}) {
    auto settings = std::make_shared<VXPasswordGeneratorSettings>(length, true, true, false, true,
                                                                  std::move(customSymbols), std::move(excluded));
    settings->setValidator(std::move(validator));
    return settings;
}

// The system symbol a button shows, if any.
std::string symbolOf(const Button& button) {
    // The cast gives null both for a button without an image and for an image of another kind, so
    // either case ends as an empty name and fails a comparison with a chevron.
    auto symbol = std::dynamic_pointer_cast<SymbolImage>(button.image());
    return symbol ? symbol->symbolName() : std::string();
}

// The constant of the interface definition's bottom constraint.
double bottomMargin(const View& loaded) {
    // The first bottom constraint wins. The fallback of -1 differs from the margins the tests
    // expect, 20 and 12, so a missing constraint shows up as a failure.
    for (const auto& constraint : loaded.constraints())
        if (constraint->firstAttribute() == LayoutConstraint::Attribute::bottom) return constraint->constant();
    return -1;
}

// Sets up a window, an anchor and a controller with its delegate, but opens nothing; a test calls
// open() with the settings it needs. The members are shared pointers, so a test can drop the
// controller early and still inspect the delegate.
class SettingsPopover : public testkit::ApplicationTest {
protected:
    void SetUp() override {
        window_ = create<Window>(Rect{100, 100, 300, 60}, Window::titled);
        anchor_ = std::make_shared<View>(Rect{250, 20, 22, 22});
        window_->contentView()->addSubview(anchor_);
        controller_ = std::make_shared<VXPasswordGeneratorSettingsPopoverController>(localizer_);
        controller_->setDelegate(delegate_);
    }
    void TearDown() override {
        // The controller goes before the base class tears the application down, since ending it
        // closes a popover that is still open. Tests that have already reset it are unaffected, as
        // resetting an empty pointer does nothing.
        controller_.reset();
        ApplicationTest::TearDown();
    }

    // The returned reference is for use while the popover is open: after a close the controller's
    // viewController() is null. Opening already delivers the first report, so the delegate must be
    // set beforehand, as SetUp does.
    VXPasswordGeneratorSettingsViewController& open(const VXPasswordGeneratorSettingsPtr& settings) {
        controller_->showPopover(anchor_, settings);
        return *controller_->viewController();
    }
    // A turn of the wheel at a point of the slider (its own coordinates).
    void scroll(VXPasswordGeneratorSettingsViewController& view, Point inSlider, double amount) {
        auto slider = view.sliderLength();
        auto window = controller_->popover()->popoverWindow();
        // The event goes to the popover's window, not straight to the slider, so its location
        // decides whether the slider is concerned. That is why the point is first converted to
        // window coordinates, which a null target view stands for. The horizontal delta is 0 and
        // only the vertical one carries the amount.
        window->sendEvent(*Event::scrollWheelEvent(slider->convertPointToView(inSlider, nullptr), 0, amount));
    }

    testkit::MainLoopVirtualClock clock_;
    std::shared_ptr<testkit::MarkingLocalizer> localizer_ = std::make_shared<testkit::MarkingLocalizer>();
    std::shared_ptr<RecordingDelegate> delegate_ = std::make_shared<RecordingDelegate>();
    std::shared_ptr<LengthValidator> validator_ = std::make_shared<LengthValidator>();
    std::shared_ptr<Window> window_;
    std::shared_ptr<View> anchor_;
    VXPasswordGeneratorSettingsPopoverControllerPtr controller_;
};

}  // namespace

TEST_F(SettingsPopover, ControlsShowTheSettingsInLocalizedTextsAndTheStartingSettingsAreReportedBeforeShowing) {
    // The flags are uppercase, digits, symbols and avoid ambiguous, in that order. Here they are
    // the reverse of what makeSettings uses for uppercase, symbols and ambiguous characters, so a
    // control stuck at one state would be noticed.
    auto& view = open(std::make_shared<VXPasswordGeneratorSettings>(17, false, true, true, false));
    EXPECT_EQ(view.sliderLength()->integerValue(), 17);
    EXPECT_EQ(view.textFieldLength()->stringValue(), "17");
    EXPECT_EQ(view.textFieldLengthLabel()->stringValue(), "~Length");
    EXPECT_EQ(view.checkBoxUseMixedCaseLetters()->title(), "~Include uppercase letters");
    EXPECT_EQ(view.checkBoxAvoidAmbigousCharacters()->title(), "~Avoid ambiguous characters");
    EXPECT_EQ(view.checkBoxUseMixedCaseLetters()->state(), controlStateOff);
    EXPECT_EQ(view.checkBoxIncludeDigits()->state(), controlStateOn);
    EXPECT_EQ(view.checkBoxIncludeSymbols()->state(), controlStateOn);
    EXPECT_EQ(view.checkBoxAvoidAmbigousCharacters()->state(), controlStateOff);

    // An assertion, not an expectation, because the lines below index the first report and must
    // not run on an empty vector.
    ASSERT_EQ(delegate_->reports.size(), 1u);
    EXPECT_EQ(delegate_->shownAtReport, std::vector<bool>{false});
    const auto& reported = *delegate_->reports[0];
    EXPECT_EQ(reported.length(), 17);
    EXPECT_FALSE(reported.includeUpperCaseLetters());
    EXPECT_TRUE(reported.includeDigits());
    EXPECT_TRUE(reported.includeSymbols());
    EXPECT_FALSE(reported.avoidAmbiguousCharacters());

    auto popover = controller_->popover();
    EXPECT_TRUE(popover->isShown());
    EXPECT_EQ(popover->behavior(), Popover::Behavior::semitransient);
    EXPECT_EQ(popover->positioningView(), anchor_);
    EXPECT_EQ(popover->preferredEdge(), RectEdge::maxY);
}

TEST_F(SettingsPopover, ALengthBeyondTheSlidersRangeIsClampedBeforeItIsReported) {
    // No validator is set, so the range of the slider alone brings 500 down to the maximum.
    open(makeSettings(500));
    ASSERT_EQ(delegate_->reports.size(), 1u);
    EXPECT_EQ(delegate_->reports[0]->length(), VXPasswordGeneratorSettingsViewController::maximumLength);
}

TEST_F(SettingsPopover, WithoutAValidatorThereIsNoAdvancedSectionAndEveryChangeIsAccepted) {
    auto& view = open(makeSettings(12));
    EXPECT_EQ(view.contentStack(), nullptr);
    EXPECT_EQ(view.advancedButton()->superview(), nullptr);
    // The view reports a zero size when it has no advanced section, while the popover itself still
    // gets 248 by 129, the size of the basic controls.
    EXPECT_EQ(view.popoverContentSize(), (Size{0, 0}));
    EXPECT_EQ(controller_->popover()->contentSize(), (Size{248, 129}));
    // The interface definition's bottom margin stays.
    EXPECT_EQ(bottomMargin(*view.view()), 20);

    view.checkBoxIncludeSymbols()->performClick();
    view.sliderLength()->slideTo(40);
    // One report for opening, one for the click and one for the slide. Each change builds on the
    // one before.
    ASSERT_EQ(delegate_->reports.size(), 3u);
    EXPECT_TRUE(delegate_->reports[1]->includeSymbols());
    EXPECT_EQ(delegate_->reports[2]->length(), 40);
    EXPECT_EQ(view.textFieldLength()->stringValue(), "40");
    // Compares pointers: the view now holds the very object it handed to the delegate.
    EXPECT_EQ(view.settings(), delegate_->reports[2]);
}

TEST_F(SettingsPopover, ARefusedCandidateShowsTheLocalizedErrorInRedAndChangesNothingUntilTheControlsAreValid) {
    auto& view = open(makeSettings(12, {}, {}, validator_));
    // Copies the shared pointer, so the later comparison shows that the view still holds the same
    // object after a refusal, not merely an equal one.
    const auto before = view.settings();
    auto error = view.errorLabel();
    EXPECT_TRUE(error->isHidden());
    EXPECT_EQ(error->accessibilityIdentifier(), "passwordGeneratorError");

    // 30 is above the validator's limit of 20, so the candidate is refused. The slider and the
    // value field move on regardless, which leaves the controls ahead of the stored settings until
    // a valid value follows.
    view.sliderLength()->slideTo(30);
    EXPECT_FALSE(error->isHidden());
    EXPECT_EQ(error->stringValue(), "~Too long");
    EXPECT_EQ(error->textColor(), Color::systemRed());
    EXPECT_EQ(view.settings(), before);
    EXPECT_EQ(delegate_->reports.size(), 1u) << "only the starting settings";
    EXPECT_EQ(view.textFieldLength()->stringValue(), "30") << "the value field follows the slider all the same";

    // 15 is within the limit, so the error is hidden and emptied and the candidate becomes the
    // second report. The refused 30 leaves no trace in the list.
    view.sliderLength()->slideTo(15);
    EXPECT_TRUE(error->isHidden());
    EXPECT_EQ(error->stringValue(), "");
    ASSERT_EQ(delegate_->reports.size(), 2u);
    EXPECT_EQ(delegate_->reports[1]->length(), 15);
    EXPECT_EQ(delegate_->reports[1]->validator(), validator_) << "candidates keep the validator";
}

TEST_F(SettingsPopover, TheAdvancedSectionOpensExpandedForExcludedCharactersWithItsFieldShown) {
    // Only the excluded characters are filled in. That is enough to expand the section, yet the
    // custom symbols stay off with their field hidden, since each option follows its own text.
    auto& view = open(makeSettings(12, {}, "xyz", validator_));
    EXPECT_TRUE(view.isAdvancedExpanded());
    EXPECT_FALSE(view.advancedOptions()->isHidden());
    EXPECT_EQ(view.excludedCharactersCheckBox()->state(), controlStateOn);
    EXPECT_FALSE(view.excludedCharactersField()->isHidden());
    EXPECT_EQ(view.excludedCharactersField()->stringValue(), "xyz");
    EXPECT_EQ(view.customSymbolsCheckBox()->state(), controlStateOff);
    EXPECT_TRUE(view.customSymbolsField()->isHidden());
    EXPECT_EQ(symbolOf(*view.advancedButton()), "chevron.down");
    EXPECT_TRUE(view.advancedButton()->isAccessibilityExpanded());
    EXPECT_EQ(delegate_->reports.at(0)->excludedCharacters(), "xyz");
}

TEST_F(SettingsPopover, TheDisclosureButtonShowsAndHidesTheOptionsAndThePopoverFollowsTheSize) {
    auto& view = open(makeSettings(12, {}, {}, validator_));
    auto button = view.advancedButton();
    EXPECT_EQ(button->title(), "~Advanced");
    EXPECT_EQ(button->accessibilityLabel(), "~Advanced");
    EXPECT_EQ(button->accessibilityRole(), View::accessibilityDisclosureTriangleRole);
    EXPECT_FALSE(view.isAdvancedExpanded());
    EXPECT_TRUE(view.advancedOptions()->isHidden());
    EXPECT_EQ(symbolOf(*button), "chevron.right");
    // Taken by value before the first click, so it can serve as the yardstick for both the
    // expanded size and the return to the collapsed one.
    const Size collapsed = view.popoverContentSize();
    EXPECT_EQ(collapsed.width, 248);
    // 129 is the height without an advanced section; even when collapsed, the section adds room
    // for its disclosure button.
    EXPECT_GT(collapsed.height, 129);
    EXPECT_EQ(controller_->popover()->contentSize(), collapsed);
    // The interface definition's bottom margin shrinks above the section.
    EXPECT_EQ(bottomMargin(*view.contentStack()->arrangedSubviews()[0]), 12);
    // Relies on the top constraint being the first in the list. Only the bottom margin is
    // tightened, from 20 to 12, while the top keeps its 18.
    EXPECT_EQ(view.contentStack()->arrangedSubviews()[0]->constraints().front()->constant(), 18) << "the top stays";

    button->performClick();
    EXPECT_TRUE(view.isAdvancedExpanded());
    EXPECT_FALSE(view.advancedOptions()->isHidden());
    EXPECT_EQ(symbolOf(*button), "chevron.down");
    const Size expanded = view.popoverContentSize();
    EXPECT_GT(expanded.height, collapsed.height);
    EXPECT_EQ(controller_->popover()->contentSize(), expanded);

    button->performClick();
    EXPECT_EQ(view.popoverContentSize(), collapsed);
    EXPECT_EQ(delegate_->reports.size(), 1u) << "opening and closing the section changes no settings";
}

TEST_F(SettingsPopover, CustomSymbolsStartFromTheValidatorsDefaultsTakeTheFocusAndAreCheckedAsTyped) {
    auto& view = open(makeSettings(12, {}, {}, validator_));
    view.advancedButton()->performClick();
    auto box = view.customSymbolsCheckBox();
    auto field = view.customSymbolsField();
    EXPECT_EQ(box->title(), "~Use custom symbols");
    EXPECT_EQ(field->placeholderString(), "~Allowed symbols");
    EXPECT_EQ(field->accessibilityLabel(), "~Allowed symbols");
    EXPECT_EQ(field->accessibilityPlaceholderValue(), "~Allowed symbols");
    EXPECT_EQ(box->toolTip(), field->toolTip());
    // The tooltip has a second paragraph after a blank line, and its own "~" shows that this part
    // is localized separately.
    EXPECT_NE(box->toolTip().find("\n\n~Uncheck"), std::string::npos);

    // Switching the box on fills the empty field with the validator's default symbols and reports
    // them at once, without any typing.
    box->performClick();
    EXPECT_FALSE(field->isHidden());
    EXPECT_EQ(field->stringValue(), "!#%");
    ASSERT_EQ(delegate_->reports.size(), 2u);
    EXPECT_EQ(delegate_->reports[1]->customSymbols(), "!#%");
    auto window = view.view()->window();
    ASSERT_TRUE(window);
    // A field has a current editor only while it is being edited, so a non-null result proves that
    // the click moved the focus.
    auto editor = field->currentEditor();
    ASSERT_TRUE(editor) << "the field took the focus";

    // An empty selection behind the third character puts the caret at the end. The typed letter
    // then gives "!#%a" instead of replacing a selection.
    editor->setSelectedRange({3, 0});
    editor->insertText("a");
    // These features would rewrite typed text, for example a straight quote into a curly one, and
    // so change which symbols are allowed.
    EXPECT_FALSE(editor->isAutomaticQuoteSubstitutionEnabled());
    EXPECT_FALSE(editor->isAutomaticDashSubstitutionEnabled());
    EXPECT_FALSE(editor->isAutomaticTextReplacementEnabled());
    EXPECT_FALSE(editor->isAutomaticSpellingCorrectionEnabled());
    EXPECT_EQ(view.errorLabel()->stringValue(), "~Symbols only");
    EXPECT_EQ(delegate_->reports.size(), 2u);
    // Removing the letter makes the text valid again and brings a third report, even though its
    // symbols equal those of the second.
    editor->doCommandBySelector("deleteBackward:");
    ASSERT_EQ(delegate_->reports.size(), 3u);
    EXPECT_EQ(delegate_->reports[2]->customSymbols(), "!#%");

    box->performClick();
    EXPECT_TRUE(field->isHidden());
    ASSERT_EQ(delegate_->reports.size(), 4u);
    EXPECT_EQ(delegate_->reports[3]->customSymbols(), "") << "switched off, the field's text no longer counts";
}

namespace {

// One turn of the wheel and the length it must lead to. A positive amount shortens the password
// and a negative one lengthens it.
struct WheelCase {
    std::string name;
    std::int64_t startLength;
    double amount;
    bool overSlider;
    std::int64_t expectedLength;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WheelCase. It makes failure messages show the case name instead of raw bytes.
void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.name; }

class SettingsPopoverWheel : public SettingsPopover, public ::testing::WithParamInterface<WheelCase> {};

}  // namespace

TEST_P(SettingsPopoverWheel, TurnsTheLengthByWholeStepsOverTheSliderOnly) {
    const auto& c = GetParam();
    auto& view = open(makeSettings(c.startLength, {}, {}, validator_));
    const Rect bounds = view.sliderLength()->bounds();
    // The second point lies 40 points past the slider's edge, still sent through the popover's
    // window, so the wheel must leave the length alone there.
    scroll(view, c.overSlider ? Point{bounds.midX(), bounds.midY()} : Point{bounds.midX(), bounds.maxY() + 40},
           c.amount);
    EXPECT_EQ(view.sliderLength()->integerValue(), c.expectedLength);
    EXPECT_EQ(view.settings()->length(), c.expectedLength);
    // The opening report is there in each case; a second one comes only if the length really
    // changed.
    const std::size_t expectedReports = c.expectedLength == c.startLength ? 1 : 2;
    EXPECT_EQ(delegate_->reports.size(), expectedReports);
}

// Amounts lose their fraction toward zero: 3.7 takes 3 steps from 12 to 9, -2.2 adds 2 to reach
// 14, and 0.9 does nothing. The shortest length is 8, so 5 steps down from 9 stop there. All
// expected lengths stay below the validator's limit of 20.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsPopoverWheel,
                         ::testing::Values(WheelCase{"UpShortens", 12, 3.7, true, 9},
                                           WheelCase{"DownLengthens", 12, -2.2, true, 14},
                                           WheelCase{"LessThanAStepDoesNothing", 12, 0.9, true, 12},
                                           WheelCase{"StopsAtTheShortest", 9, 5, true, 8},
                                           WheelCase{"AtTheShortestNothingIsReported", 8, 2, true, 8},
                                           WheelCase{"ElsewhereInThePopover", 12, 3, false, 12}),
                         testkit::NamedBy<&WheelCase::name>());

TEST_F(SettingsPopover, EveryCloseAndTheEndOfTheControllerEachTellTheDelegateOnce) {
    open(makeSettings(12));
    // Held locally because the controller lets go of its popover on closing; without this copy
    // there would be nothing left to ask whether it is shown.
    auto popover = controller_->popover();
    Popover::userClicksOutside();
    EXPECT_FALSE(popover->isShown());
    EXPECT_EQ(delegate_->closes, 1);
    EXPECT_EQ(controller_->popover(), nullptr);
    EXPECT_EQ(controller_->viewController(), nullptr);
    // Ending the controller sends its own close message although the popover has already closed,
    // which takes the count from 1 to 2.
    controller_.reset();
    EXPECT_EQ(delegate_->closes, 2);
}

TEST_F(SettingsPopover, ACleanedUpControllerClosesItsPopoverSilently) {
    open(makeSettings(12));
    auto popover = controller_->popover();
    // The delegate has to be removed before the reset, because the ending controller would
    // otherwise notify it. The popover still closes.
    controller_->setDelegate(nullptr);
    controller_.reset();
    EXPECT_FALSE(popover->isShown());
    EXPECT_EQ(delegate_->closes, 0);
}

TEST_F(SettingsPopover, Picture) {
    // 24 exceeds the limit of 20 while the symbols are valid, so the picture includes the "Too
    // long" error. It also shows that the starting settings are validated on opening.
    auto& view = open(makeSettings(24, "!#%", {}, validator_));
    auto window = controller_->popover()->popoverWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->frame().size, view.popoverContentSize());
    EXPECT_FALSE(view.errorLabel()->isHidden()) << "24 is too long for the validator";
    auto bitmap = testkit::writeSnapshot(*window, "password-generator-settings");
    ASSERT_TRUE(bitmap);
}
