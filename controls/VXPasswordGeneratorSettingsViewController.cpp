/*
 * Turns a form with a length, check boxes and two optional character lists into generator
 * settings. Loading fills the controls from the starting settings and adds the advanced section
 * when those carry a validator. Later changes of an option, by click, typing or scrolling, end in
 * settingsDidChangeInControls, which builds a new settings object, has it checked, keeps it and
 * reports it. updateAdvancedSection handles layout: it measures the stacks and tells the delegate
 * when the size changed. settings_ holds the last accepted object, so a rejected entry shows an
 * error and leaves it untouched.
 */
#include <OrvexSDKKit/controls/VXPasswordGeneratorSettingsViewController.h>

#include <cmath>
#include <string>

#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/controls/SymbolImage.h>
#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/views/InterfaceFile.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

using platform::Rect;
using Controller = VXPasswordGeneratorSettingsViewController;
using Attribute = platform::LayoutConstraint::Attribute;

namespace {

// The first five actions are registered here but not assigned to a control in code, so their
// spelling, "Ambigous" included, has to match what the interface file sends. The last three are
// assigned in buildAdvancedSection.
const platform::Selector sliderLengthAction = "sliderLength_action:";
const platform::Selector checkBoxUseMixedCaseLettersAction = "checkBoxUseMixedCaseLetters_action:";
const platform::Selector checkBoxIncludeDigitsAction = "checkBoxIncludeDigits_action:";
const platform::Selector checkBoxIncludeSymbolsAction = "checkBoxIncludeSymbols_action:";
const platform::Selector checkBoxAvoidAmbigousCharactersAction = "checkBoxAvoidAmbigousCharacters_action:";
const platform::Selector toggleAdvancedAction = "toggleAdvanced:";
const platform::Selector toggleCustomSymbolsAction = "toggleCustomSymbols:";
const platform::Selector toggleExcludedCharactersAction = "toggleExcludedCharacters:";

// The interface file's size: the length row above four check boxes.
constexpr double viewHeight = 129;
constexpr double contentWidth = 248;
constexpr double advancedSideInset = 20;
// 248 - 2 * 20 = 208, the width left between the side insets.
constexpr double advancedOptionsWidth = contentWidth - 2 * advancedSideInset;

platform::ControlStateValue stateFor(bool on) { return on ? platform::controlStateOn : platform::controlStateOff; }

// Any state other than on, a mixed one included, counts as off.
bool isOn(const platform::Button& box) { return box.state() == platform::controlStateOn; }

platform::FontPtr smallSystemFont() { return platform::Font::systemFont(platform::Font::smallSystemFontSize()); }

}  // namespace

// Lays the advanced section out from the top.
class Controller::ContentView : public platform::View {
public:
    // With the origin at the top, the stack stays in place when the view grows or shrinks at its
    // lower edge.
    bool isFlipped() const override { return true; }
    std::string className() const override { return "VXPasswordGeneratorSettingsViewController.ContentView"; }
};

// The interface file connects its outlets through their setters' selectors.
void Controller::registerOutlets() {
    using platform::InterfaceFile;
    using platform::TextField;
    InterfaceFile::registerOutlet<TextField>(*this, "textFieldLengthLabel",
                                             [this](auto field) { setTextFieldLengthLabel(field); });
    InterfaceFile::registerOutlet<platform::Slider>(*this, "sliderLength",
                                                    [this](auto slider) { setSliderLength(slider); });
    InterfaceFile::registerOutlet<TextField>(*this, "textFieldLength",
                                             [this](auto field) { setTextFieldLength(field); });
    const std::pair<const char*, void (Controller::*)(const platform::ButtonPtr&)> boxes[] = {
        {"checkBoxUseMixedCaseLetters", &Controller::setCheckBoxUseMixedCaseLetters},
        {"checkBoxIncludeDigits", &Controller::setCheckBoxIncludeDigits},
        {"checkBoxIncludeSymbols", &Controller::setCheckBoxIncludeSymbols},
        {"checkBoxAvoidAmbigousCharacters", &Controller::setCheckBoxAvoidAmbigousCharacters}};
    // The capture copies the member pointer, so the stored closure does not depend on the local
    // array, which is gone when this returns.
    for (const auto& [outlet, set] : boxes)
        InterfaceFile::registerOutlet<platform::Button>(*this, outlet,
                                                        [this, set = set](auto box) { (this->*set)(box); });
}

// The advanced controls are created even if no advanced section is ever built, because
// settingsDidChangeInControls reads both check boxes regardless. Targets and delegates are not set
// here: they need shared_from_this, which does not work before a shared pointer owns the object.
Controller::VXPasswordGeneratorSettingsViewController(VXLocalizerPtr localizer, VXPasswordGeneratorSettingsPtr settings)
    : platform::ViewController(interfaceName, platform::Bundle::framework()),
      localizer_(std::move(localizer)),
      settings_(std::move(settings)),
      advancedButton_(std::make_shared<platform::Button>()),
      customSymbolsCheckBox_(std::make_shared<platform::Button>()),
      excludedCharactersCheckBox_(std::make_shared<platform::Button>()),
      customSymbolsField_(std::make_shared<platform::TextField>()),
      excludedCharactersField_(std::make_shared<platform::TextField>()),
      advancedOptions_(std::make_shared<platform::StackView>()),
      errorLabel_(platform::TextField::wrappingLabelWithString("")) {
    registerOutlets();
    // One handler serves five actions, since it reads every control again and need not know which
    // one changed.
    auto changed = [this](const platform::Arguments&) -> std::any {
        settingsDidChangeInControls();
        return {};
    };
    for (const auto& action : {sliderLengthAction, checkBoxUseMixedCaseLettersAction, checkBoxIncludeDigitsAction,
                               checkBoxIncludeSymbolsAction, checkBoxAvoidAmbigousCharactersAction})
        registerSelector(action, changed);
    registerSelector(toggleAdvancedAction, [this](const platform::Arguments&) -> std::any {
        toggleAdvanced();
        return {};
    });
    registerSelector(toggleCustomSymbolsAction, [this](const platform::Arguments&) -> std::any {
        toggleCustomSymbols();
        return {};
    });
    registerSelector(toggleExcludedCharactersAction, [this](const platform::Arguments&) -> std::any {
        toggleExcludedCharacters();
        return {};
    });
}

std::shared_ptr<Controller> Controller::self() { return std::static_pointer_cast<Controller>(shared_from_this()); }

// The base class has to load the interface file first, as that connects the outlets. loadValues
// comes last because it ends by reporting settings.
void Controller::loadView() {
    platform::ViewController::loadView();
    localizeTexts();
    loadValues();
}

void Controller::localizeTexts() {
    // A missing outlet is passed over here and in loadValues; settingsDidChangeInControls then
    // stops the program for it.
    if (auto label = textFieldLengthLabel()) label->setStringValue(localizer_->localize("Length"));
    if (auto box = checkBoxUseMixedCaseLetters()) box->setTitle(localizer_->localize("Include uppercase letters"));
    if (auto box = checkBoxIncludeDigits()) box->setTitle(localizer_->localize("Include digits"));
    if (auto box = checkBoxIncludeSymbols()) box->setTitle(localizer_->localize("Include symbols"));
    if (auto box = checkBoxAvoidAmbigousCharacters()) box->setTitle(localizer_->localize("Avoid ambiguous characters"));
}

void Controller::loadValues() {
    auto slider = sliderLength();
    if (slider) slider->setIntegerValue(settings_->length());
    // Read back from the slider, so the text shows the value the slider took, even if that differs
    // from the length in the settings.
    if (auto value = textFieldLength()) value->setStringValue(std::to_string(slider ? slider->integerValue() : 0));
    if (auto box = checkBoxUseMixedCaseLetters()) box->setState(stateFor(settings_->includeUpperCaseLetters()));
    if (auto box = checkBoxIncludeDigits()) box->setState(stateFor(settings_->includeDigits()));
    if (auto box = checkBoxIncludeSymbols()) box->setState(stateFor(settings_->includeSymbols()));
    if (auto box = checkBoxAvoidAmbigousCharacters()) box->setState(stateFor(settings_->avoidAmbiguousCharacters()));
    // Must come before the next call, which builds its candidate from the controls: the advanced
    // check boxes and fields get their starting values here, and without them custom symbols and
    // excluded characters would be replaced by empty strings.
    if (settings_->validator()) buildAdvancedSection();
    settingsDidChangeInControls();
}

// Reads the whole form into a candidate and either accepts it or shows why not. On acceptance the
// candidate replaces settings_ and goes to the delegate; on rejection settings_ stays and the
// delegate hears nothing about settings.
void Controller::settingsDidChangeInControls() {
    auto slider = sliderLength();
    auto value = textFieldLength();
    auto upperCase = checkBoxUseMixedCaseLetters();
    auto digits = checkBoxIncludeDigits();
    auto symbols = checkBoxIncludeSymbols();
    auto ambiguous = checkBoxAvoidAmbigousCharacters();
    if (!slider || !value || !upperCase || !digits || !symbols || !ambiguous)
        platform::fatal("The \"" + std::string(interfaceName) + "\" interface definition is missing its controls");

    // Follows the slider even when the candidate is rejected below.
    value->setStringValue(std::to_string(slider->integerValue()));
    auto validator = settings_->validator();
    // A text field counts only while its box is on. With the slider at 16, the custom box on with
    // "#!" and the exclusion box off over "abc", the candidate has length 16, custom symbols "#!"
    // and no excluded characters; "abc" stays in its field.
    auto candidate = std::make_shared<VXPasswordGeneratorSettings>(
        slider->integerValue(), isOn(*upperCase), isOn(*digits), isOn(*symbols), isOn(*ambiguous),
        isOn(*customSymbolsCheckBox_) ? customSymbolsField_->stringValue() : std::string(),
        isOn(*excludedCharactersCheckBox_) ? excludedCharactersField_->stringValue() : std::string());
    // The candidate becomes settings_ and the next check takes its validator from there. Without
    // this line checking would end after the first accepted change, and updateAdvancedSection
    // would return at once.
    candidate->setValidator(validator);

    if (validator) {
        if (auto error = validator->validationErrorForSettings(*candidate)) {
            errorLabel_->setStringValue(localizer_->localize(*error));
            errorLabel_->setHidden(false);
            // Needed on this path too, as the error text changes the height.
            updateAdvancedSection();
            return;
        }
    }
    errorLabel_->setStringValue("");
    errorLabel_->setHidden(true);
    // Stored before the delegate is called, so both hold the same object. A size change is
    // reported by the next line, ahead of the settings.
    settings_ = candidate;
    updateAdvancedSection();
    if (auto delegate = this->delegate()) delegate->settingsViewController(*this, candidate);
}

// Brings visibility and sizes in line with the check boxes and the expanded flag. It runs after
// every change, so it must be cheap to repeat and silent when the size stays the same.
void Controller::updateAdvancedSection() {
    if (!settings_->validator()) return;
    advancedButton_->setImage(
        platform::SymbolImage::systemSymbol(isAdvancedExpanded_ ? "chevron.down" : "chevron.right"));
    // The two chevrons may differ in size, so the button is measured again after the image is set.
    advancedButton_->setFrameSize(advancedButton_->intrinsicContentSize());
    advancedButton_->setAccessibilityExpanded(isAdvancedExpanded_);
    advancedOptions_->setHidden(!isAdvancedExpanded_);
    customSymbolsField_->setHidden(!isOn(*customSymbolsCheckBox_));
    excludedCharactersField_->setHidden(!isOn(*excludedCharactersCheckBox_));

    platform::ViewPtr measured = contentStack_ ? contentStack_ : view();
    if (!measured) return;
    // The stacks' fitting sizes change with what they show; the model has
    // no constraint solver to size them, so they take those sizes here.
    advancedOptions_->setFrameSize(advancedOptions_->fittingSize());
    // Sizes go from the inside out: the options stack above, then the stacks directly inside the
    // content stack, then the content stack itself. In another order an outer stack would be
    // measured with stale inner sizes. Arranged views that are not stacks keep their frames.
    for (const auto& arranged : contentStack_ ? contentStack_->arrangedSubviews() : std::vector<platform::ViewPtr>{})
        if (auto stack = std::dynamic_pointer_cast<platform::StackView>(arranged))
            stack->setFrameSize(stack->fittingSize());
    const platform::Size fitting = measured->fittingSize();
    if (contentStack_) {
        contentStack_->setFrameSize(fitting);
        contentStack_->layout();
    }
    // Typing that leaves the layout alone ends here, so the popover is not asked to resize at
    // every key.
    if (fitting == popoverContentSize_) return;
    // Stored before the call, because the popover controller reads popoverContentSize() from
    // inside it.
    popoverContentSize_ = fitting;
    if (auto delegate = this->delegate()) delegate->settingsViewControllerDidChangeContentSize(*this);
}

// Moves the loaded view into a vertical stack, puts the advanced stack below it and makes a new
// content view the controller's root. Called from loadValues when there is a validator, after the
// base class has loaded the view.
void Controller::buildAdvancedSection() {
    auto loaded = view();
    // Only the first constraint that starts at a bottom edge is changed, so with several of them
    // their order decides.
    for (const auto& constraint : loaded->constraints()) {
        if (constraint->firstAttribute() == Attribute::bottom) {
            constraint->setConstant(12);
            break;
        }
    }

    contentStack_ = std::make_shared<platform::StackView>();
    contentStack_->setOrientation(platform::StackView::Orientation::vertical);
    contentStack_->setAlignment(platform::StackView::Alignment::leading);
    contentStack_->setSpacing(0);
    // Otherwise the constraints derived from the autoresizing mask would compete with the ones
    // activated below.
    contentStack_->setTranslatesAutoresizingMaskIntoConstraints(false);
    loaded->setTranslatesAutoresizingMaskIntoConstraints(false);
    contentStack_->addArrangedSubview(loaded);
    platform::LayoutConstraint::activateConstraints({
        contentStack_->widthAnchor().constraintEqualToConstant(contentWidth),
        loaded->widthAnchor().constraintEqualToAnchor(contentStack_->widthAnchor()),
        loaded->heightAnchor().constraintEqualToConstant(viewHeight),
    });
    // Repeats the width and height constraints as a frame, since constraints alone size nothing
    // here and the stack measures its views.
    loaded->setFrameSize({contentWidth, viewHeight});

    auto advancedStack = std::make_shared<platform::StackView>();
    advancedStack->setOrientation(platform::StackView::Orientation::vertical);
    advancedStack->setAlignment(platform::StackView::Alignment::leading);
    advancedStack->setSpacing(10);
    advancedStack->setEdgeInsets({0, advancedSideInset, 16, advancedSideInset});
    contentStack_->addArrangedSubview(advancedStack);
    platform::LayoutConstraint::activateConstraints(
        {advancedStack->widthAnchor().constraintEqualToAnchor(contentStack_->widthAnchor())});

    const std::string advancedTitle = localizer_->localize("Advanced");
    advancedButton_->setTitle(advancedTitle);
    advancedButton_->setAccessibilityLabel(advancedTitle);
    advancedButton_->setAccessibilityRole(platform::View::accessibilityDisclosureTriangleRole);
    advancedButton_->setButtonType(platform::ButtonType::momentaryPushIn);
    advancedButton_->setBordered(false);
    advancedButton_->setFont(smallSystemFont());
    advancedButton_->setImagePosition(platform::ImagePosition::imageLeading);
    // Needs a shared pointer that owns this controller, so the section cannot be built from the
    // constructor.
    advancedButton_->setTarget(shared_from_this());
    advancedButton_->setAction(toggleAdvancedAction);
    advancedStack->addArrangedSubview(advancedButton_);
    advancedStack->addArrangedSubview(advancedOptions_);
    advancedStack->addArrangedSubview(errorLabel_);

    advancedOptions_->setOrientation(platform::StackView::Orientation::vertical);
    advancedOptions_->setAlignment(platform::StackView::Alignment::leading);
    advancedOptions_->setSpacing(8);
    // A hidden field then gives up its place and its spacing, which is what makes the fitting size
    // shrink when a box is turned off.
    advancedOptions_->setDetachesHiddenViews(true);
    // The constant is -40: a stack 248 wide leaves 208 for the options, the same as
    // advancedOptionsWidth.
    platform::LayoutConstraint::activateConstraints({advancedOptions_->widthAnchor().constraintEqualToAnchor(
        advancedStack->widthAnchor(), -2 * advancedSideInset)});

    configureCheckBox(*customSymbolsCheckBox_, "Use custom symbols", toggleCustomSymbolsAction);
    configureCheckBox(*excludedCharactersCheckBox_, "Exclude characters", toggleExcludedCharactersAction);
    // A box starts on exactly when its list is not empty, so the first pass through
    // settingsDidChangeInControls carries existing lists over unchanged.
    customSymbolsCheckBox_->setState(stateFor(!settings_->customSymbols().empty()));
    excludedCharactersCheckBox_->setState(stateFor(!settings_->excludedCharacters().empty()));
    configureTextField(*customSymbolsField_, "Allowed symbols", settings_->customSymbols());
    configureTextField(*excludedCharactersField_, "Excluded characters", settings_->excludedCharacters());

    // The English sentences are the localization keys, so a change of wording here also needs a
    // change in the translations. The two paragraphs are looked up separately and joined by a
    // blank line.
    const std::string customSymbolsHelp =
        localizer_->localize(
            "Allowed symbols must contain only printable ASCII punctuation, without letters, digits or whitespace.") +
        "\n\n" +
        localizer_->localize(
            "Uncheck \u201cUse custom symbols\u201d to use the built-in symbols. A custom list "
            "overrides symbol ambiguity filtering; letters and digits are still filtered.");
    const std::string excludedCharactersHelp =
        localizer_->localize(
            "Excluded characters must contain only printable ASCII letters, digits or punctuation, without "
            "whitespace.") +
        "\n\n" +
        localizer_->localize(
            "Excluded characters are removed from letters, digits and symbols, including custom "
            "symbols. Matching is case-sensitive. Uncheck \u201cExclude characters\u201d to turn "
            "this off.");
    customSymbolsCheckBox_->setToolTip(customSymbolsHelp);
    customSymbolsField_->setToolTip(customSymbolsHelp);
    excludedCharactersCheckBox_->setToolTip(excludedCharactersHelp);
    excludedCharactersField_->setToolTip(excludedCharactersHelp);

    // The order puts each field directly below the box that shows and hides it.
    for (const platform::ViewPtr& option : std::initializer_list<platform::ViewPtr>{
             customSymbolsCheckBox_, customSymbolsField_, excludedCharactersCheckBox_, excludedCharactersField_})
        advancedOptions_->addArrangedSubview(option);
    platform::LayoutConstraint::activateConstraints(
        {customSymbolsField_->widthAnchor().constraintEqualToAnchor(advancedOptions_->widthAnchor()),
         excludedCharactersField_->widthAnchor().constraintEqualToAnchor(advancedOptions_->widthAnchor())});

    errorLabel_->setFont(smallSystemFont());
    errorLabel_->setTextColor(platform::Color::systemRed());
    errorLabel_->setAccessibilityIdentifier("passwordGeneratorError");
    // Makes the label wrap at 208, so that its fitting height counts all lines of a long message.
    errorLabel_->setPreferredMaxLayoutWidth(advancedOptionsWidth);
    errorLabel_->setHidden(true);
    platform::LayoutConstraint::activateConstraints(
        {errorLabel_->widthAnchor().constraintEqualToAnchor(advancedOptions_->widthAnchor())});

    // The stack is pinned to the leading, trailing and top edges but not to the bottom, so a
    // content view that is briefly taller or shorter than the stack, as in a popover animation,
    // does not stretch it.
    auto content = std::make_shared<ContentView>();
    content->addSubview(contentStack_);
    content->addConstraints({contentStack_->leadingAnchor().constraintEqualToAnchor(content->leadingAnchor()),
                             contentStack_->trailingAnchor().constraintEqualToAnchor(content->trailingAnchor()),
                             contentStack_->topAnchor().constraintEqualToAnchor(content->topAnchor())});
    // Done after the loaded view has moved into the stack, which now holds it. From here on view()
    // returns the new content view.
    setView(content);

    // Starts open when either list has something in it, so that settings which affect the result
    // are not hidden from the user.
    isAdvancedExpanded_ = !settings_->customSymbols().empty() || !settings_->excludedCharacters().empty();
    // Computes popoverContentSize_, which the next line uses, and may already report the size to
    // the delegate.
    updateAdvancedSection();
    content->setFrameSize(popoverContentSize_);
}

void Controller::configureCheckBox(platform::Button& box, const std::string& title, const platform::Selector& action) {
    box.setButtonType(platform::ButtonType::switch_);
    box.setTitle(localizer_->localize(title));
    box.setControlSize(platform::ControlSize::small);
    box.setFont(smallSystemFont());
    box.setTarget(shared_from_this());
    box.setAction(action);
    // Comes last because the intrinsic size depends on the title, control size and font set above.
    box.setFrameSize(box.intrinsicContentSize());
}

void Controller::configureTextField(platform::TextField& field, const std::string& placeholder,
                                    const std::string& value) {
    // The placeholder also serves as the accessibility label, as the field is given no label of
    // its own.
    const std::string localized = localizer_->localize(placeholder);
    field.setStringValue(value);
    field.setPlaceholderString(localized);
    field.setControlSize(platform::ControlSize::small);
    field.setFont(smallSystemFont());
    field.setUsesSingleLineMode(true);
    field.setMaximumNumberOfLines(1);
    field.setLineBreakMode(platform::LineBreakMode::byClipping);
    // Together with clipping on a single line, this lets a list longer than the field scroll
    // sideways while it is typed.
    if (auto cell = field.textFieldCell()) cell->setScrollable(true);
    // Set after the starting value; from here edits reach controlTextDidChange.
    field.setDelegate(std::static_pointer_cast<platform::TextFieldDelegate>(self()));
    field.setAccessibilityLabel(localized);
    field.setAccessibilityPlaceholderValue(localized);
    // The width is fixed at 208 and the height follows the font and control size, so those must be
    // set first.
    field.setFrameSize({advancedOptionsWidth, field.intrinsicContentSize().height});
}

// The editor exists only while a field is being edited, so these options cannot be set once in
// configureTextField.
void Controller::controlTextDidBeginEditing(platform::TextField& field) {
    auto editor = field.currentEditor();
    if (!editor) return;
    // Symbols are typed as they are: no curly quotes, dashes or corrections.
    editor->setAutomaticQuoteSubstitutionEnabled(false);
    editor->setAutomaticDashSubstitutionEnabled(false);
    editor->setAutomaticTextReplacementEnabled(false);
    editor->setAutomaticSpellingCorrectionEnabled(false);
}

// Each edit is checked at once. A half-typed list that the validator refuses shows its error, and
// the last accepted settings stay in force until the text is acceptable again.
void Controller::controlTextDidChange(platform::TextField&) { settingsDidChangeInControls(); }

// Changes the layout alone; no settings are built or reported, and both lists keep their effect
// while collapsed.
void Controller::toggleAdvanced() {
    isAdvancedExpanded_ = !isAdvancedExpanded_;
    updateAdvancedSection();
}

void Controller::toggleCustomSymbols() {
    const bool on = isOn(*customSymbolsCheckBox_);
    // Turning the box on replaces whatever the field held with the validator's default symbols.
    // This has to happen before settingsDidChangeInControls, which reads the field for the
    // candidate.
    if (on) {
        auto validator = settings_->validator();
        customSymbolsField_->setStringValue(validator ? validator->defaultSymbols() : std::string());
    }
    settingsDidChangeInControls();
    // Focus moves after the update above, which is what unhides the field.
    if (auto window = view()->window(); on && window) window->makeFirstResponder(customSymbolsField_);
}

// Unlike the custom symbols, the text is kept: with "l1" in the field, turning the box off gives a
// candidate without exclusions, and turning it on again brings "l1" back.
void Controller::toggleExcludedCharacters() {
    settingsDidChangeInControls();
    if (auto window = view()->window(); isOn(*excludedCharactersCheckBox_) && window)
        window->makeFirstResponder(excludedCharactersField_);
}

void Controller::scrollWheel(const platform::Event& event) {
    auto slider = sliderLength();
    // A null view means window coordinates. Scrolling away from the slider, or with no slider,
    // goes to the base class.
    if (!slider || !slider->bounds().contains(slider->convertPointFromView(event.locationInWindow(), nullptr))) {
        platform::ViewController::scrollWheel(event);
        return;
    }
    const auto before = slider->integerValue();
    // The fraction is cut towards zero. From 12, a deltaY of 1.0 gives 11, -2.7 gives 14, and 0.4
    // leaves 12.
    slider->setIntegerValue(before - static_cast<std::int64_t>(std::trunc(event.deltaY())));
    // Compares what the slider holds now, not what was asked for, so a scroll that moved nothing
    // reports no settings. Setting the value in code is followed by this explicit call, as no
    // action is relied on.
    if (slider->integerValue() != before) settingsDidChangeInControls();
}
