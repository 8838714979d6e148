/*
 * Tests two password fields with buttons for revealing, generating and copying: one that wraps an
 * inner field and lays its buttons out inside itself, and one that is the text field and gives up
 * width to buttons beside it. Each has its own fixture, and behaviour they share is run on both
 * through their common protocol. A press on the generator button asks the delegate for settings
 * and a generator, writes the new password as readable text and opens a popover, whose closing
 * restores the earlier display. Localizer, resources and generator delegate also exist as
 * class-wide values, so tests that change them put the old ones back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include <OrvexSDKKit/controls/VXFancierPasswordField.h>
#include <OrvexSDKKit/controls/VXFancyPasswordField.h>
#include <OrvexSDKKit/controls/VXPasswordFieldCells.h>
#include <OrvexSDKKit/controls/VXTextFieldAccessoryButton.h>
#include <OrvexSDKKit/extensions/PasteboardExtensions.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/runtime/localization/VXBundleLocalizer.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/MainLoopClock.h>
#include <OrvexSDKKit/testing/MarkingLocalizer.h>
#include <OrvexSDKKit/testing/Snapshot.h>
#include <OrvexSDKKit/testing/SystemLogCapture.h>

using namespace platform;

namespace {

// Generates "generated-<n>" and records what it is told.
struct RecordingGeneratorDelegate : VXFancyPasswordFieldGeneratorDelegate {
    struct Counter : VXPasswordGenerator {
        // Refers to the delegate's own counter, so a generator must not outlive the delegate that
        // made it.
        int& count;
        explicit Counter(int& c) : count(c) {}
        std::string generate() override { return "generated-" + std::to_string(++count); }
    };
    // Set to false, the delegate answers with no generator, as a host that cannot generate would.
    bool givesGenerator = true;
    int generated = 0;
    // Settings in the order they were reported, which lets tests check both how often and with
    // what they were accepted.
    std::vector<VXPasswordGeneratorSettingsPtr> kept;
    VXPasswordGeneratorSettingsPtr fancyPasswordFieldGeneratorSettings(VXFancyPasswordFieldProtocol&) override {
        // The length of 16 is what tests expect in the first entry of kept.
        return std::make_shared<VXPasswordGeneratorSettings>(16, true, true, true, false);
    }
    std::shared_ptr<VXPasswordGenerator> fancyPasswordFieldGeneratorWithSettings(
        VXFancyPasswordFieldProtocol&, const VXPasswordGeneratorSettingsPtr&) override {
        // Each call makes a new generator, but all of them count in the same variable, so the
        // numbering runs on from "generated-1" to "generated-2" across generators.
        return givesGenerator ? std::make_shared<Counter>(generated) : nullptr;
    }
    void fancyPasswordFieldGeneratorSettingsDidChange(VXFancyPasswordFieldProtocol&,
                                                      const VXPasswordGeneratorSettingsPtr& settings) override {
        kept.push_back(settings);
    }
};

// Looks at the class of the cell instead of the bullets flag, so tests can check that the flag and
// the actual display agree.
bool isPlainText(const VXPasswordField& field) {
    return std::dynamic_pointer_cast<VXPasswordTextFieldCell>(field.cell()) != nullptr;
}

// Disabling disables the generator button; enabling or making editable
// enables it only while the other flag allows it too.
void expectGeneratorButtonFollowsEnabledAndEditable(VXFancyPasswordFieldProtocol& field,
                                                    const std::function<bool()>& textIsEnabled) {
    field.setHasPasswordGeneratorButton(true);
    auto button = field.passwordGeneratorButton();
    ASSERT_TRUE(button);
    struct Step {
        bool enabled, editable, buttonEnabled;
    };
    // The fifth step matters most: the field is enabled again while still read-only, and the
    // button must stay disabled. The last step then allows both and the button comes back.
    const Step steps[] = {{false, true, false},  {true, true, true},   {true, false, false},
                          {false, false, false}, {true, false, false}, {true, true, true}};
    for (const auto& step : steps) {
        field.setEnabled(step.enabled);
        field.setEditable(step.editable);
        // A failure is labelled with two digits, enabled first, so "10" means enabled but
        // read-only.
        SCOPED_TRACE(std::to_string(step.enabled) + std::to_string(step.editable));
        EXPECT_EQ(textIsEnabled(), step.enabled);
        EXPECT_EQ(field.isEditable(), step.editable);
        EXPECT_EQ(button->isEnabled(), step.buttonEnabled);
    }
}

class FancierField : public testkit::ApplicationTest {
protected:
    void SetUp() override {
        // The class-wide localizer is saved and replaced before the field is made, because a field
        // takes its localizer at creation.
        savedLocalizer_ = VXFancierPasswordField::sharedLocalizer();
        VXFancierPasswordField::setSharedLocalizer(localizer_);
        window_ = create<Window>(Rect{0, 0, 320, 80}, Window::titled);
        field_ = make();
    }
    void TearDown() override {
        // The field is let go first, then the class-wide localizer is restored so that later tests
        // do not get the marking one.
        field_.reset();
        VXFancierPasswordField::setSharedLocalizer(savedLocalizer_);
        ApplicationTest::TearDown();
    }
    std::shared_ptr<VXFancierPasswordField> make() {
        auto field = create<VXFancierPasswordField>();
        // The width of 200 and height of 22 are the base of the frames expected below, such as 178
        // for the text beside one button.
        field->setFrame({10, 30, 200, 22});
        window_->contentView()->addSubview(field);
        return field;
    }

    // This localizer puts "~" before a text, so "~Reveal Password" proves that the string went
    // through it.
    std::shared_ptr<testkit::MarkingLocalizer> localizer_ = std::make_shared<testkit::MarkingLocalizer>();
    VXLocalizerPtr savedLocalizer_;
    std::shared_ptr<Window> window_;
    std::shared_ptr<VXFancierPasswordField> field_;
};

}  // namespace

TEST_F(FancierField, StartsWithBulletsTheStrengthDisplayAndNoButtons) {
    auto inner = field_->passwordField();
    EXPECT_TRUE(field_->isShowingBullets());
    EXPECT_FALSE(isPlainText(*inner));
    EXPECT_TRUE(field_->showStrength());
    EXPECT_TRUE(field_->showStrengthLabel());
    EXPECT_TRUE(inner->becomesFirstResponderWhenToggled());
    EXPECT_TRUE(inner->usesSingleLineMode());
    EXPECT_GT(inner->maxStrengthLabelWidth(), 0) << "the label width is measured at set-up";
    EXPECT_EQ(field_->stringValue(), "");
    EXPECT_FALSE(field_->hasToggleButton());
    EXPECT_FALSE(field_->hasPasswordGeneratorButton());
    EXPECT_EQ(field_->copyButton(), nullptr);
    // Without buttons, the inner field is the one arranged view and fills the whole frame.
    EXPECT_EQ(field_->arrangedSubviews(), std::vector<ViewPtr>{inner});
    EXPECT_EQ(field_->spacing(), 0);
    EXPECT_EQ(inner->frame(), (Rect{0, 0, 200, 22}));
    EXPECT_EQ(field_->localizer(), localizer_) << "the class-wide localizer at creation";
    EXPECT_EQ(field_->resources(), defaultFancyPasswordFieldResources());
}

TEST_F(FancierField, TheToggleButtonRevealsAndConcealsAndNamesWhatAClickDoes) {
    field_->setStringValue("s3cret");
    field_->setHasToggleButton(true);
    // The button is a square as high as the field: 200 less 22 leaves 178 for the text, and the
    // button starts there.
    auto button = field_->toggleButton();
    ASSERT_TRUE(std::dynamic_pointer_cast<VXTextFieldAccessoryButton>(button));
    EXPECT_EQ(field_->arrangedSubviews().back(), button);
    EXPECT_EQ(button->frame(), (Rect{178, 0, 22, 22})) << "a square at the right end";
    EXPECT_EQ(field_->passwordField()->frame().width(), 178);
    // The button is on while bullets are shown. Its tool tip names what the next click does, not
    // the present state.
    EXPECT_EQ(button->state(), controlStateOn);
    EXPECT_EQ(button->toolTip(), "~Reveal Password");
    EXPECT_EQ(button->buttonType(), ButtonType::onOff);
    EXPECT_EQ(button->bezelStyle(), BezelStyle::shadowlessSquare);
    EXPECT_TRUE(button->refusesFirstResponder());
    EXPECT_EQ(button->image(), defaultFancyPasswordFieldResources()->toggleButtonImage());

    button->performClick();
    EXPECT_FALSE(field_->isShowingBullets());
    EXPECT_TRUE(isPlainText(*field_->passwordField()));
    EXPECT_EQ(field_->stringValue(), "s3cret");
    EXPECT_EQ(button->state(), controlStateOff);
    EXPECT_EQ(button->toolTip(), "~Conceal Password");
    // A field has a current editor only while it is being edited, so this shows where the focus
    // went.
    EXPECT_TRUE(field_->passwordField()->currentEditor()) << "the field takes the focus";

    button->performClick();
    EXPECT_TRUE(field_->isShowingBullets());
    EXPECT_EQ(button->toolTip(), "~Reveal Password");
}

TEST_F(FancierField, WritingTheSameDisplayStateChangesNothing) {
    // A real change of display swaps the cell, so finding the same cell object afterwards shows
    // that nothing was rebuilt.
    auto cell = field_->passwordField()->cell();
    field_->setIsShowingBullets(true);
    EXPECT_EQ(field_->passwordField()->cell(), cell);
    EXPECT_EQ(window_->firstResponder(), window_) << "no focus change";
}

TEST_F(FancierField, AutomaticButtonsLineUpInTheOrderTheyAreTurnedOnAndLeaveWhenTurnedOff) {
    field_->setHasToggleButton(true);
    field_->setHasPasswordGeneratorButton(true);
    auto generator = field_->passwordGeneratorButton();
    EXPECT_EQ(generator->toolTip(), "~Generate Password\u2026");
    EXPECT_EQ(generator->state(), controlStateOff);
    // Kept so that the button can still be examined after the field has dropped it.
    auto firstToggle = field_->toggleButton();
    field_->setHasToggleButton(false);
    EXPECT_EQ(field_->toggleButton(), nullptr);
    EXPECT_EQ(firstToggle->superview(), nullptr);
    // The target is cleared as well, so a button someone still holds can no longer act on the
    // field.
    EXPECT_EQ(firstToggle->target(), nullptr);
    field_->setHasToggleButton(true);
    // The toggle button was turned off and on again, so it now follows the generator button. With
    // two buttons of 22 they start at 156 and 178.
    const std::vector<ViewPtr> expected{field_->passwordField(), generator, field_->toggleButton()};
    EXPECT_EQ(field_->arrangedSubviews(), expected);
    EXPECT_EQ(generator->frame(), (Rect{156, 0, 22, 22}));
    EXPECT_EQ(field_->toggleButton()->frame(), (Rect{178, 0, 22, 22}));
}

TEST_F(FancierField, HostButtonsAreWiredButNotPlacedAndLeaveOnceTheFieldHasMadeOneOfTheirKind) {
    auto hostCopy = std::make_shared<Button>();
    // A button supplied by the host gets its target and action from the field, but the host has to
    // place it in a view.
    field_->setCopyButton(hostCopy);
    EXPECT_EQ(hostCopy->target(), field_);
    EXPECT_EQ(hostCopy->action(), "copyButton_action:");
    EXPECT_EQ(hostCopy->superview(), nullptr);

    // From here on the field has made a toggle button of its own. That is why the host's button,
    // although the host placed it, is taken out of its view when another replaces it.
    field_->setHasToggleButton(true);
    auto container = window_->contentView();
    auto hostToggle = std::make_shared<Button>();
    container->addSubview(hostToggle);
    field_->setToggleButton(hostToggle);
    EXPECT_EQ(hostToggle->action(), "toggleButton_action:");
    field_->setToggleButton(std::make_shared<Button>());
    EXPECT_EQ(hostToggle->superview(), nullptr) << "the automatic flag stays set";
    EXPECT_EQ(hostToggle->target(), nullptr);
}

TEST_F(FancierField, TheGeneratorButtonFollowsEnabledAndEditable) {
    // The outer field forwards to its inner field, so the enabled state is read there.
    expectGeneratorButtonFollowsEnabledAndEditable(*field_, [&] { return field_->passwordField()->isEnabled(); });
}

TEST_F(FancierField, ForwardedSettingsAreTheInnerFieldsAndNoTextIsTheEmptyText) {
    // showPassword and showStrength are one setting under two names: writing either shows up in
    // the other and in the inner field.
    field_->setShowPassword(false);
    EXPECT_FALSE(field_->showStrength());
    EXPECT_FALSE(field_->passwordField()->showStrength());
    field_->setShowStrength(true);
    EXPECT_TRUE(field_->showPassword());
    field_->setStringValue("abc");
    // Passing no value must clear the text, not leave "abc" standing.
    field_->setStringValue(std::nullopt);
    EXPECT_EQ(field_->passwordField()->stringValue(), "");
    field_->setPlaceholderString("Password");
    EXPECT_EQ(field_->passwordField()->placeholderString(), "Password");
}

TEST_F(FancierField, CopyingPutsTheTextOnTheGeneralPasteboardMarkedConcealed) {
    // The general pasteboard is shared by the whole session, so the test empties it at the end.
    auto pasteboard = Pasteboard::general();
    field_->setStringValue("s3cret");
    auto hostCopy = std::make_shared<Button>();
    field_->setCopyButton(hostCopy);
    hostCopy->performClick();
    EXPECT_EQ(vx_stringValue(*pasteboard), "s3cret");
    // The text is stored a second time under the concealed type, the marker by which clipboard
    // tools can tell that it is a password.
    EXPECT_EQ(pasteboard->stringForType(VXNSPasteboardType::vx_concealedPasteboardType()), "s3cret");
    // Copying must not reveal the text on screen.
    EXPECT_TRUE(field_->isShowingBullets());
    pasteboard->clearContents();
}

TEST_F(FancierField, BulletsSetFromAnotherThreadApplyOnTheMainThreadWhileItRuns) {
    field_->setStringValue("s3cret");
    // Atomic because the worker writes it while the main thread reads it.
    std::atomic<bool> done = false;
    std::thread worker([&] {
        // The setter runs on the worker, but the change is made on the main thread. The main
        // thread therefore has to run its loop and cannot simply wait for the worker.
        field_->setIsShowingBullets(false);
        done = true;
    });
    // The main loop runs on the system clock here: the worker is real.
    const bool finished = RunLoop::main().runUntil([&] { return done.load(); }, 60);
    // Joining comes before the assertion: a failed ASSERT_TRUE leaves the function, and destroying
    // a thread that is still joinable ends the program.
    worker.join();
    ASSERT_TRUE(finished);
    EXPECT_FALSE(field_->isShowingBullets());
    EXPECT_TRUE(isPlainText(*field_->passwordField())) << "the change was made before the setter returned";
}

namespace {

class FancierFieldGenerator : public FancierField {
protected:
    void SetUp() override {
        // The base set-up has to run first, since it makes the field that the next lines
        // configure.
        FancierField::SetUp();
        field_->setHasToggleButton(true);
        field_->setHasPasswordGeneratorButton(true);
        // Tests look for "old" to show that a press generated nothing.
        field_->setStringValue("old");
    }
    void press() { field_->passwordGeneratorButton()->performClick(); }
    testkit::MainLoopVirtualClock clock_;
};

}  // namespace

TEST_F(FancierFieldGenerator, APressShowsANewPasswordAsTextAndClosingBringsTheBulletsBack) {
    auto delegate = std::make_shared<RecordingGeneratorDelegate>();
    field_->setGeneratorDelegate(delegate);
    press();
    // The text changes with the press itself, before anything is done in the popover.
    EXPECT_EQ(field_->stringValue(), "generated-1") << "the starting settings generated at once";
    EXPECT_FALSE(field_->isShowingBullets());
    EXPECT_TRUE(isPlainText(*field_->passwordField()));
    EXPECT_EQ(field_->passwordGeneratorButton()->state(), controlStateOn);
    // The toggle button must follow along, although it was the generator that revealed the text.
    EXPECT_EQ(field_->toggleButton()->state(), controlStateOff);
    auto controller = field_->passwordGeneratorSettingsPopoverController();
    ASSERT_TRUE(controller && controller->popover());
    EXPECT_TRUE(controller->popover()->isShown());
    EXPECT_EQ(controller->popover()->positioningView(), field_->passwordGeneratorButton());
    ASSERT_EQ(delegate->kept.size(), 1u);
    EXPECT_EQ(delegate->kept[0]->length(), 16);

    // Moving the slider generates again at once and reports the new settings, so both the password
    // number and the count of kept settings go up by one.
    controller->viewController()->sliderLength()->slideTo(20);
    EXPECT_EQ(field_->stringValue(), "generated-2");
    ASSERT_EQ(delegate->kept.size(), 2u);
    EXPECT_EQ(delegate->kept[1]->length(), 20);

    Popover::userClicksOutside();
    // Closing restores the bullets, because they were shown when the button was pressed.
    EXPECT_TRUE(field_->isShowingBullets());
    EXPECT_FALSE(isPlainText(*field_->passwordField()));
    EXPECT_EQ(field_->passwordGeneratorButton()->state(), controlStateOff);
    // The controller is dropped on closing, while the generated password stays in the field.
    EXPECT_EQ(field_->passwordGeneratorSettingsPopoverController(), nullptr);
    EXPECT_EQ(field_->stringValue(), "generated-2");
}

TEST_F(FancierFieldGenerator, TypingRevealingCopyingAndGeneratingLogNothingOfThePassword) {
    // The capture starts before the first character is typed, so it covers each of the steps.
    testkit::SystemLogCapture log;
    window_->makeFirstResponder(field_->passwordField());
    window_->fieldEditor()->insertText("typed-s3cret");
    // Searches for the typed part instead of comparing the whole text, as the field held "old"
    // before.
    ASSERT_NE(field_->stringValue().find("typed-s3cret"), std::string::npos);
    // Clicked twice, to reveal and to conceal again, so that both directions are covered by the
    // log check.
    field_->toggleButton()->performClick();
    field_->toggleButton()->performClick();
    auto copy = std::make_shared<Button>();
    field_->setCopyButton(copy);
    copy->performClick();
    Pasteboard::general()->clearContents();
    auto delegate = std::make_shared<RecordingGeneratorDelegate>();
    field_->setGeneratorDelegate(delegate);
    press();
    EXPECT_EQ(delegate->generated, 1);
    EXPECT_TRUE(field_->passwordGeneratorSettingsPopoverController());
    EXPECT_EQ(field_->stringValue(), "generated-1");
    Popover::userClicksOutside();
    EXPECT_EQ(field_->stringValue(), "generated-1");
    // Covers the typed password as well as the generated one. The secret is added to the failure
    // text to tell which of them was logged.
    for (const char* secret : {"typed-s3cret", "generated-1"}) EXPECT_FALSE(log.mentions(secret)) << secret;
}

TEST_F(FancierFieldGenerator, TextShownBeforeThePressStaysShownAfterTheClose) {
    auto delegate = std::make_shared<RecordingGeneratorDelegate>();
    field_->setGeneratorDelegate(delegate);
    // The display state before the press is what closing returns to, so text that was already
    // readable must stay so.
    field_->setIsShowingBullets(false);
    press();
    Popover::userClicksOutside();
    EXPECT_FALSE(field_->isShowingBullets());
}

TEST_F(FancierFieldGenerator, NothingHappensWhenTheFieldCannotBeEditedOrNobodyGenerates) {
    auto delegate = std::make_shared<RecordingGeneratorDelegate>();
    field_->setGeneratorDelegate(delegate);
    field_->setEditable(false);
    // Making the field read-only has disabled the button. Enabling it by hand lets the click
    // through, so the field's own check is what stops it.
    field_->passwordGeneratorButton()->setEnabled(true);
    press();
    EXPECT_EQ(field_->passwordGeneratorSettingsPopoverController(), nullptr);
    field_->setEditable(true);

    // Without a delegate the press still creates a controller, but no popover and no new password,
    // and the button goes back to off.
    field_->setGeneratorDelegate(nullptr);
    press();
    EXPECT_EQ(field_->stringValue(), "old");
    EXPECT_TRUE(field_->isShowingBullets());
    EXPECT_EQ(field_->passwordGeneratorButton()->state(), controlStateOff);
    ASSERT_TRUE(field_->passwordGeneratorSettingsPopoverController());
    EXPECT_EQ(field_->passwordGeneratorSettingsPopoverController()->popover(), nullptr) << "no popover shown";

    // Here the delegate offers settings but no generator. The text stays and the settings must not
    // be reported as accepted.
    delegate->givesGenerator = false;
    field_->setGeneratorDelegate(delegate);
    press();
    EXPECT_EQ(field_->stringValue(), "old");
    EXPECT_TRUE(delegate->kept.empty());
    Popover::userClicksOutside();
}

TEST_F(FancierFieldGenerator, TheDefaultDelegateGeneratesFromTheLastAcceptedSettingsOfAnyField) {
    auto shared = VXFancierPasswordField::sharedGeneratorDelegate();
    // The delegate is shared by the fields of both classes, so its settings are saved here and
    // given back at the end.
    const auto saved = shared->fancyPasswordFieldGeneratorSettings(*field_);
    ASSERT_EQ(field_->generatorDelegate(), shared);
    press();
    const std::string pool = "abcdefghijkmnpqrstuvwxyzACDEFHJKLMNPQRTUVWXYZ23479";
    // No character outside the pool is found exactly when the whole password is drawn from it.
    const std::string password = field_->stringValue();
    EXPECT_EQ(password.size(), 12u);
    EXPECT_EQ(password.find_first_not_of(pool), std::string::npos) << password;
    // Sliding to 30 makes the shared delegate keep the new length as well as generating a password
    // of that length.
    field_->passwordGeneratorSettingsPopoverController()->viewController()->sliderLength()->slideTo(30);
    EXPECT_EQ(field_->stringValue().size(), 30u);
    Popover::userClicksOutside();

    // A second field, which never saw the slider move, must open with 30 because both fields ask
    // the same delegate.
    auto other = make();
    other->setHasPasswordGeneratorButton(true);
    other->passwordGeneratorButton()->performClick();
    EXPECT_EQ(other->passwordGeneratorSettingsPopoverController()->viewController()->sliderLength()->integerValue(),
              30);
    EXPECT_EQ(other->stringValue().size(), 30u);
    Popover::userClicksOutside();
    shared->fancyPasswordFieldGeneratorSettingsDidChange(*field_, saved);
}

TEST_F(FancierFieldGenerator, ASecondPressReplacesThePopoverWithoutACloseReport) {
    auto delegate = std::make_shared<RecordingGeneratorDelegate>();
    field_->setGeneratorDelegate(delegate);
    press();
    // Held so that the first popover can be checked after the second press has replaced it.
    auto first = field_->passwordGeneratorSettingsPopoverController()->popover();
    press();
    EXPECT_FALSE(first->isShown());
    EXPECT_TRUE(field_->passwordGeneratorSettingsPopoverController()->popover()->isShown());
    // Had the first popover reported its closing, the button would have been turned off and the
    // bullets would be back.
    EXPECT_EQ(field_->passwordGeneratorButton()->state(), controlStateOn);
    Popover::userClicksOutside();
    EXPECT_FALSE(field_->isShowingBullets()) << "the second press found the text shown";
}

TEST_F(FancierField, Picture) {
    field_->setFrame({10, 30, 280, 22});
    field_->setHasToggleButton(true);
    field_->setHasPasswordGeneratorButton(true);
    // The copy button is added to the row by the test, because setCopyButton wires a button
    // without placing it.
    auto copy = create<VXTextFieldAccessoryButton>(Rect{});
    copy->setImage(Image::named(Image::standardShareTemplate));
    copy->setBezelStyle(BezelStyle::shadowlessSquare);
    field_->addArrangedSubview(copy);
    field_->setCopyButton(copy);
    // A fixed result makes the strength label independent of how the password would really be
    // rated.
    field_->passwordField()->setStrengthOfPassword([](const std::string&) { return VXPasswordStrength::fair; });
    field_->setStringValue("Tr0ub4dor&3");
    EXPECT_EQ(field_->passwordField()->strengthLabel(), "Fair");
    // Three buttons of 22 fit at the right of a field 280 wide, so the last one starts at 258.
    EXPECT_EQ(copy->frame(), (Rect{258, 0, 22, 22}));
    // The picture is written out for people to look at. The test checks that there is one, not
    // what it shows.
    auto bitmap = testkit::writeSnapshot(*window_, "fancier-password-field");
    ASSERT_TRUE(bitmap);
}

namespace {

class FancyField : public testkit::ApplicationTest {
protected:
    void SetUp() override {
        // The container is in no window, which is enough for the layout tests. The one that opens
        // a popover adds a window.
        container_ = std::make_shared<View>(Rect{0, 0, 300, 60});
        field_ = create<VXFancyPasswordField>(Rect{10, 20, 200, 22});
        container_->addSubview(field_);
    }
    std::shared_ptr<View> container_;
    std::shared_ptr<VXFancyPasswordField> field_;
};

}  // namespace

TEST_F(FancyField, ButtonsSitRightOfTheFieldToggleFirstWhateverTheOrder) {
    for (bool toggleFirst : {true, false}) {
        SCOPED_TRACE(toggleFirst);
        // Builds a new container and field for each order, as the first round leaves both buttons
        // in place.
        SetUp();
        if (toggleFirst) {
            field_->setHasToggleButton(true);
            EXPECT_EQ(field_->frame().width(), 178);
            // The field now ends at 188 and the button starts at 187, so they overlap by one point
            // and share an edge line.
            EXPECT_EQ(field_->toggleButton()->frame(), (Rect{187, 20, 22, 22}));
        }
        field_->setHasPasswordGeneratorButton(true);
        if (!toggleFirst) field_->setHasToggleButton(true);
        // Two buttons take 44 from the width of 200. The toggle button starts one point inside the
        // new right edge of 166, and the generator button follows it at 187.
        EXPECT_EQ(field_->frame(), (Rect{10, 20, 156, 22}));
        EXPECT_EQ(field_->toggleButton()->frame(), (Rect{165, 20, 22, 22}));
        EXPECT_EQ(field_->passwordGeneratorButton()->frame(), (Rect{187, 20, 22, 22}));
        EXPECT_EQ(field_->toggleButton()->superview(), container_);
        // With the left and bottom margins flexible, the buttons keep their distance to the right
        // and top edges when the container is resized.
        EXPECT_EQ(field_->toggleButton()->autoresizingMask(), View::minXMargin | View::minYMargin);
    }
}

TEST_F(FancyField, RemovingAButtonWidensTheFieldAndMovesTheOtherToTheNewEdge) {
    field_->setHasToggleButton(true);
    field_->setHasPasswordGeneratorButton(true);
    auto toggle = field_->toggleButton();
    field_->setHasToggleButton(false);
    EXPECT_EQ(toggle->superview(), nullptr);
    // One button's width goes back to the field, and the generator button stands where a single
    // button belongs.
    EXPECT_EQ(field_->frame().width(), 178);
    EXPECT_EQ(field_->passwordGeneratorButton()->frame(), (Rect{187, 20, 22, 22}));
}

TEST_F(FancyField, AFieldWithoutASuperviewStillNarrowsForAButtonShownNowhere) {
    auto alone = create<VXFancyPasswordField>(Rect{0, 0, 100, 20});
    alone->setHasToggleButton(true);
    ASSERT_TRUE(alone->toggleButton());
    EXPECT_EQ(alone->toggleButton()->superview(), nullptr);
    // The button is as wide as the field is high, here 20, so 80 is left.
    EXPECT_EQ(alone->frame().width(), 80);
    EXPECT_EQ(alone->toggleButton()->target(), alone);
}

TEST_F(FancyField, HidingTheFieldLeavesItsButtonsAndTogglingAlwaysSwapsTheCell) {
    field_->setHasToggleButton(true);
    field_->setHidden(true);
    EXPECT_TRUE(field_->isHidden());
    // The buttons are siblings of the field in the container, not its subviews, so hiding the
    // field does not hide them.
    EXPECT_FALSE(field_->toggleButton()->isHidden());
    // The first toggle shows the text and the second brings the bullets back. Each must install a
    // different cell, and the button is on while bullets are shown.
    for (bool bullets : {false, true}) {
        auto cell = field_->cell();
        field_->toggleShowingBullets();
        EXPECT_NE(field_->cell(), cell);
        EXPECT_EQ(field_->isShowingBullets(), bullets);
        EXPECT_EQ(field_->toggleButton()->state(), bullets ? controlStateOn : controlStateOff);
    }
}

TEST_F(FancyField, TheGeneratorButtonFollowsEnabledAndEditable) {
    // The qualified name picks the text field's own isEnabled, so the test reads the base class's
    // state directly.
    expectGeneratorButtonFollowsEnabledAndEditable(*field_, [&] { return field_->VXPasswordField::isEnabled(); });
}

TEST_F(FancyField, GeneratingWritesIntoTheFieldItself) {
    testkit::MainLoopVirtualClock clock;
    auto window = create<Window>(Rect{0, 0, 300, 60}, Window::titled);
    // The popover opens from the button, so the container is put into a window before the click.
    window->setContentView(container_);
    auto delegate = std::make_shared<RecordingGeneratorDelegate>();
    field_->setGeneratorDelegate(delegate);
    field_->setHasPasswordGeneratorButton(true);
    field_->passwordGeneratorButton()->performClick();
    // This class is itself the text field, so the password appears in its own string value with no
    // inner field between.
    EXPECT_EQ(field_->stringValue(), "generated-1");
    EXPECT_FALSE(field_->isShowingBullets());
    Popover::userClicksOutside();
    EXPECT_TRUE(field_->isShowingBullets());
    EXPECT_EQ(field_->passwordGeneratorButton()->state(), controlStateOff);
}

TEST(FancyFieldDefaults, ClassWideValuesAreCopiedAtCreationAndEachClassKeepsItsOwn) {
    auto saved = VXFancyPasswordField::sharedLocalizer();
    // One field is made before the class-wide localizer changes and one after, to show that a
    // field keeps what it took at creation.
    auto before = create<VXFancyPasswordField>(Rect{0, 0, 100, 20});
    auto replacement = std::make_shared<testkit::MarkingLocalizer>();
    VXFancyPasswordField::setSharedLocalizer(replacement);
    auto after = create<VXFancyPasswordField>(Rect{0, 0, 100, 20});
    EXPECT_EQ(before->localizer(), saved);
    EXPECT_EQ(after->localizer(), replacement);
    EXPECT_EQ(VXFancierPasswordField::sharedLocalizer(), saved) << "the fancier field's own value";
    VXFancyPasswordField::setSharedLocalizer(saved);
    // Unlike the localizer setting, the generator delegate is one object common to both classes.
    EXPECT_EQ(VXFancyPasswordField::sharedGeneratorDelegate(), VXFancierPasswordField::sharedGeneratorDelegate());
    EXPECT_EQ(VXFancyPasswordField::sharedResources(), defaultFancyPasswordFieldResources());
    EXPECT_TRUE(defaultFancyPasswordFieldResources()->toggleButtonImage()->isTemplate());
    EXPECT_EQ(defaultFancyPasswordFieldResources()->generatorButtonImage(), Image::named(Image::standardShareTemplate));
}

namespace {

// The class-wide values of one fancy field class that every field needs,
// and a field of that class with every button shown.
struct ClassWideCase {
    std::string name;
    // Saves the present value and then sets none, so it has to run before restore.
    std::function<void()> setNone;
    // Compares the present class-wide value with the one it starts as.
    std::function<bool()> isTheDefault;
    std::function<void()> restore;
    std::function<std::shared_ptr<VXFancyPasswordFieldProtocol>()> makeField;
};

void PrintTo(const ClassWideCase& c, std::ostream* os) { *os << c.name; }

// One class-wide value: its getter and setter, and the value it starts as.
template <class Value>
ClassWideCase noneCase(std::string name, Value (*get)(), void (*set)(Value), std::function<Value()> starting,
                       std::function<std::shared_ptr<VXFancyPasswordFieldProtocol>()> make) {
    // The slot is shared because the functions below are separate closures: setNone writes the old
    // value into it and restore reads it back.
    auto saved = std::make_shared<Value>();
    // The starting value is passed as a function and fetched only when compared, not when the
    // cases are registered.
    return {std::move(name),
            [=] {
                *saved = get();
                set(nullptr);
            },
            [=] { return get() == starting(); }, [=] { set(*saved); }, std::move(make)};
}

VXLocalizerPtr mainLocalizer() { return VXBundleLocalizer::main(); }
VXFancyPasswordFieldResourcesPtr defaultResources() { return defaultFancyPasswordFieldResources(); }

std::shared_ptr<VXFancierPasswordField> makeFancier() { return create<VXFancierPasswordField>(); }
std::shared_ptr<VXFancyPasswordField> makeFancy() { return create<VXFancyPasswordField>(Rect{0, 0, 200, 22}); }

// Joins the application fixture with WithParamInterface, since TestWithParam would bring in a
// second Test base class.
class FancyFieldClassWideNone : public testkit::ApplicationTest, public ::testing::WithParamInterface<ClassWideCase> {};

}  // namespace

// Every field needs a localizer and resources: setting none puts the
// starting value back, and the next field works.
TEST_P(FancyFieldClassWideNone, PutsTheStartingValueBack) {
    GetParam().setNone();
    struct Restore {
        const ClassWideCase& c;
        // Restoring in a destructor also covers the early return of a failed ASSERT_TRUE, so a
        // changed class-wide value does not reach the next test.
        ~Restore() { c.restore(); }
    } restore{GetParam()};
    ASSERT_TRUE(GetParam().isTheDefault());
    auto field = GetParam().makeField();
    field->setHasToggleButton(true);
    field->setHasPasswordGeneratorButton(true);
    // The plain text without a "~" comes from the starting localizer. Building both buttons uses
    // the localizer and the resources, so a missing one would show here.
    EXPECT_EQ(field->toggleButton()->toolTip(), "Reveal Password");
    EXPECT_TRUE(field->toggleButton()->image());
    EXPECT_TRUE(field->passwordGeneratorButton()->image());
}

// Two classes with two class-wide values each make four cases, each with its own getter, setter
// and field maker.
INSTANTIATE_TEST_SUITE_P(
    Values, FancyFieldClassWideNone,
    ::testing::Values(noneCase<VXLocalizerPtr>("fancierLocalizer", VXFancierPasswordField::sharedLocalizer,
                                               VXFancierPasswordField::setSharedLocalizer, mainLocalizer, makeFancier),
                      noneCase<VXFancyPasswordFieldResourcesPtr>("fancierResources",
                                                                 VXFancierPasswordField::sharedResources,
                                                                 VXFancierPasswordField::setSharedResources,
                                                                 defaultResources, makeFancier),
                      noneCase<VXLocalizerPtr>("fancyLocalizer", VXFancyPasswordField::sharedLocalizer,
                                               VXFancyPasswordField::setSharedLocalizer, mainLocalizer, makeFancy),
                      noneCase<VXFancyPasswordFieldResourcesPtr>("fancyResources",
                                                                 VXFancyPasswordField::sharedResources,
                                                                 VXFancyPasswordField::setSharedResources,
                                                                 defaultResources, makeFancy)),
    testkit::NamedBy<&ClassWideCase::name>());

namespace {

// Both fancy fields, each in a container view of its own; what they share is
// tested once through their common interface.
struct FieldKind {
    std::string name;
    // Makes the field, adds it to the container and returns it as a plain view.
    std::function<std::shared_ptr<View>(View& container)> make;
};

void PrintTo(const FieldKind& kind, std::ostream* os) { *os << kind.name; }

class EitherFancyField : public testkit::ApplicationTest, public ::testing::WithParamInterface<FieldKind> {
protected:
    void SetUp() override {
        view_ = GetParam().make(*container_);
        // Both pointers refer to the same object: view_ serves geometry and identity checks,
        // field_ the common interface.
        field_ = std::dynamic_pointer_cast<VXFancyPasswordFieldProtocol>(view_);
        ASSERT_TRUE(field_);
    }
    void TearDown() override {
        // Both references are dropped before the base class ends the application part of the test.
        field_.reset();
        view_.reset();
        ApplicationTest::TearDown();
    }
    // A button the host made and placed itself.
    ButtonPtr hostButton() {
        // Placed at a height of 30, clear of the field, which reaches from 0 to 22.
        auto button = std::make_shared<Button>(Rect{0, 30, 22, 22});
        container_->addSubview(button);
        return button;
    }
    // The fancy field gives up its own width for its buttons, the fancier one
    // its inner field's.
    double textWidth() const {
        if (auto fancier = std::dynamic_pointer_cast<VXFancierPasswordField>(view_)) {
            return fancier->passwordField()->frame().width();
        }
        return view_->frame().width();
    }

    std::shared_ptr<View> container_ = std::make_shared<View>(Rect{0, 0, 300, 60});
    std::shared_ptr<View> view_;
    std::shared_ptr<VXFancyPasswordFieldProtocol> field_;
};

}  // namespace

// A field given no localizer or resources of its own goes on with the
// class-wide ones rather than failing at its next button.
TEST_P(EitherFancyField, NoLocalizerOrResourcesOfItsOwnMeansTheClassWideOnes) {
    // The setters for localizer and resources are called on the concrete classes, and each class
    // falls back to its own class-wide values, so the two branches differ.
    if (auto fancier = std::dynamic_pointer_cast<VXFancierPasswordField>(view_)) {
        fancier->setLocalizer(nullptr);
        fancier->setResources(nullptr);
        EXPECT_EQ(fancier->localizer(), VXFancierPasswordField::sharedLocalizer());
        EXPECT_TRUE(fancier->resources());
    } else {
        auto fancy = std::dynamic_pointer_cast<VXFancyPasswordField>(view_);
        ASSERT_TRUE(fancy);
        fancy->setLocalizer(nullptr);
        fancy->setResources(nullptr);
        EXPECT_EQ(fancy->localizer(), VXFancyPasswordField::sharedLocalizer());
        EXPECT_TRUE(fancy->resources());
    }
    field_->setHasToggleButton(true);
    field_->setHasPasswordGeneratorButton(true);
    EXPECT_EQ(field_->toggleButton()->toolTip(), "Reveal Password");
    // Toggling after the fallback shows that the localizer is still there for later texts, not
    // just when the button is made.
    field_->toggleShowingBullets();
    EXPECT_EQ(field_->toggleButton()->toolTip(), "Conceal Password");
    EXPECT_TRUE(field_->passwordGeneratorButton()->image());
}

TEST_P(EitherFancyField, ASuppliedGeneratorButtonReplacesTheAutomaticOneAndTurningItOffLeavesNone) {
    field_->setHasPasswordGeneratorButton(true);
    auto automatic = field_->passwordGeneratorButton();
    ASSERT_TRUE(automatic);
    // The exact width is left open, as it is enough that the automatic button takes some room from
    // the text.
    const double narrowed = textWidth();
    EXPECT_LT(narrowed, 200);

    auto host = hostButton();
    field_->setPasswordGeneratorButton(host);
    EXPECT_EQ(automatic->superview(), nullptr) << "the automatic button is taken away";
    EXPECT_EQ(automatic->target(), nullptr);
    EXPECT_EQ(automatic->action(), "");
    EXPECT_EQ(field_->passwordGeneratorButton(), host);
    // The flag stays set although the button now belongs to the host, and this decides what
    // turning it off does next.
    EXPECT_TRUE(field_->hasPasswordGeneratorButton());
    EXPECT_EQ(host->target(), view_);
    EXPECT_EQ(host->action(), "passwordGeneratorButton_action:");
    EXPECT_EQ(host->superview(), container_) << "the host places its own button";

    // Because the field once made a button of this kind, turning the flag off removes even the
    // host's button from the view the host put it in.
    field_->setHasPasswordGeneratorButton(false);
    EXPECT_FALSE(field_->hasPasswordGeneratorButton());
    EXPECT_EQ(field_->passwordGeneratorButton(), nullptr);
    EXPECT_EQ(host->superview(), nullptr);
    EXPECT_EQ(host->target(), nullptr);
    EXPECT_DOUBLE_EQ(textWidth(), 200) << "the room goes back to the text";
    // Neither the automatic button nor the host's may be left behind in the container.
    for (const auto& view : container_->subviews()) EXPECT_FALSE(std::dynamic_pointer_cast<Button>(view));
    field_->setHasPasswordGeneratorButton(false);
    EXPECT_DOUBLE_EQ(textWidth(), 200) << "turning off twice changes nothing";
}

TEST_P(EitherFancyField, HostGeneratorButtonsStayWhereTheHostPutThemUntilTheFieldHasMadeOne) {
    auto first = hostButton();
    field_->setPasswordGeneratorButton(first);
    EXPECT_DOUBLE_EQ(textWidth(), 200) << "a supplied button takes no room";
    // With a button already present the field makes none, so it never starts managing where the
    // host's buttons are.
    field_->setHasPasswordGeneratorButton(true);
    EXPECT_EQ(field_->passwordGeneratorButton(), first) << "one exists already";

    auto second = hostButton();
    field_->setPasswordGeneratorButton(second);
    // The replaced button loses its wiring but stays in its view, unlike in the test above, where
    // the field had made one first.
    EXPECT_EQ(first->superview(), container_);
    EXPECT_EQ(first->target(), nullptr);
    EXPECT_EQ(second->target(), view_);
    // Setting none also reads as having no generator button, and the host's button again stays
    // where it is.
    field_->setPasswordGeneratorButton(nullptr);
    EXPECT_FALSE(field_->hasPasswordGeneratorButton());
    EXPECT_EQ(second->superview(), container_);
    EXPECT_EQ(second->target(), nullptr);
}

TEST_P(EitherFancyField, ReplacingTheCopyButtonRewiresItAndMovesNothing) {
    auto first = hostButton();
    field_->setCopyButton(first);
    EXPECT_EQ(first->target(), view_);
    EXPECT_EQ(first->action(), "copyButton_action:");
    // There is no automatic copy button, so replacing one only moves the target and action from
    // the old button to the new.
    auto second = hostButton();
    field_->setCopyButton(second);
    EXPECT_EQ(field_->copyButton(), second);
    EXPECT_EQ(first->target(), nullptr);
    EXPECT_EQ(first->action(), "");
    EXPECT_EQ(first->superview(), container_);
    EXPECT_EQ(second->target(), view_);
    EXPECT_EQ(second->action(), "copyButton_action:");
    field_->setCopyButton(nullptr);
    EXPECT_EQ(field_->copyButton(), nullptr);
    EXPECT_EQ(second->target(), nullptr);
    EXPECT_EQ(second->superview(), container_);
    EXPECT_DOUBLE_EQ(textWidth(), 200);
}

// New settings from an open generator popover write a password only into a
// field the user may change: one made read-only or disabled since the
// popover opened keeps its text.
TEST_P(EitherFancyField, SettingsChangedInThePopoverFillOnlyAFieldThatCanBeEdited) {
    auto delegate = std::make_shared<RecordingGeneratorDelegate>();
    if (auto fancier = std::dynamic_pointer_cast<VXFancierPasswordField>(view_)) {
        fancier->setGeneratorDelegate(delegate);
    } else {
        std::dynamic_pointer_cast<VXFancyPasswordField>(view_)->setGeneratorDelegate(delegate);
    }
    // The field itself listens to the popover controller, so the test can report new settings to
    // it without opening a popover.
    auto listener = std::dynamic_pointer_cast<VXPasswordGeneratorSettingsPopoverControllerDelegate>(view_);
    ASSERT_TRUE(listener);
    // Serves only as the sender argument of the call.
    auto popover = std::make_shared<VXPasswordGeneratorSettingsPopoverController>(nullptr);
    auto settings = std::make_shared<VXPasswordGeneratorSettings>(20, true, true, true, false);
    // The string value is read through the concrete classes, as the fancy field gets it from its
    // text field base.
    auto text = [&] {
        if (auto fancier = std::dynamic_pointer_cast<VXFancierPasswordField>(view_)) return fancier->stringValue();
        return std::dynamic_pointer_cast<TextField>(view_)->stringValue();
    };
    // The text must stay "generated-1" through the read-only and disabled steps. The next password
    // being number 2, not 4, shows that the refused steps did not even run the generator.
    const struct {
        const char* name;
        bool enabled, editable;
        std::string text;
    } steps[] = {{"editable", true, true, "generated-1"},
                 {"read-only", true, false, "generated-1"},
                 {"disabled", false, true, "generated-1"},
                 {"editable again", true, true, "generated-2"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        field_->setEnabled(step.enabled);
        field_->setEditable(step.editable);
        listener->passwordGeneratorSettingsPopoverController(*popover, settings);
        EXPECT_EQ(text(), step.text);
    }
    EXPECT_EQ(delegate->generated, 2);
    EXPECT_EQ(delegate->kept.size(), 2u) << "settings kept only when they were used";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EitherFancyField,
                         ::testing::Values(FieldKind{"fancier",
                                                     [](View& container) -> std::shared_ptr<View> {
                                                         auto field = create<VXFancierPasswordField>();
                                                         // The fancier field is made without a frame, so it
                                                         // gets one here. Both kinds end up 200 wide, the
                                                         // width the tests expect when no automatic button
                                                         // takes room.
                                                         field->setFrame({10, 0, 200, 22});
                                                         container.addSubview(field);
                                                         return field;
                                                     }},
                                           FieldKind{
                                               "fancy",
                                               [](View& container) -> std::shared_ptr<View> {
                                                   auto field = create<VXFancyPasswordField>(Rect{10, 0, 200, 22});
                                                   container.addSubview(field);
                                                   return field;
                                               }}),
                         [](const auto& info) { return info.param.name; });
