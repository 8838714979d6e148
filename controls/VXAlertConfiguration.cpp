/*
 * Fills in the parts that describe an alert and read its answer. A new configuration starts from a
 * shared template alert and a localized "OK" button, and the static factories then overwrite
 * style, texts and buttons through the ordinary setters. Those setters stamp each button with its
 * slot's index. When an alert has answered, withResponse turns the platform's code back into a
 * configured button, and the result copies that button's index. Buttons are shared objects, so the
 * stamp is seen by everyone who holds the button.
 */
#include <OrvexSDKKit/controls/VXAlertConfiguration.h>

#include <vector>

#include <OrvexSDKKit/controls/detail/VXAlertButtonSlots.h>
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/ui/panels/Alert.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/runtime/localization/VXBundleLocalizer.h>

namespace {

// Never shown: it gives a new configuration the platform's defaults.
const platform::Alert& templateAlert() {
    // The pointer is allocated and never deleted, so the template is built at the first
    // configuration and no destructor runs for it at program exit.
    static auto& alert = *new std::shared_ptr<platform::Alert>(std::make_shared<platform::Alert>());
    return *alert;
}

// Each text is looked up once, at its first use.
const std::string& localizedOK() {
    // The text found by the first call is kept for the rest of the run, so a later change of
    // language does not reach it.
    static const auto& text = *new std::string(VXBundleLocalizer::main()->localize("OK"));
    return text;
}
const std::string& localizedInformation() {
    static const auto& text = *new std::string(VXBundleLocalizer::main()->localize("Information"));
    return text;
}
const std::string& localizedWarning() {
    static const auto& text = *new std::string(VXBundleLocalizer::main()->localize("Warning"));
    return text;
}
const std::string& localizedError() {
    static const auto& text = *new std::string(VXBundleLocalizer::main()->localize("Error"));
    return text;
}

// Starts from the default configuration and replaces what the caller gives. A null button title
// leaves the slot as the constructor made it, so with neither title the alert has just the
// localized "OK". An empty title string is not null and does make a button.
VXAlert::ConfigurationPtr makeConfiguration(VXAlert::Style style, const std::string& title, const std::string& message,
                                            const std::string* firstButtonTitle = nullptr,
                                            const std::string* secondButtonTitle = nullptr) {
    auto configuration = std::make_shared<VXAlert::Configuration>();
    configuration->setStyle(style);
    configuration->setTitle(title);
    configuration->setMessage(message);
    if (firstButtonTitle) configuration->setFirstButton(std::make_shared<VXAlert::Button>(*firstButtonTitle));
    if (secondButtonTitle) configuration->setSecondButton(std::make_shared<VXAlert::Button>(*secondButtonTitle));
    return configuration;
}

}  // namespace

// Checks the range before the cast, so a number without an enumerator never becomes an Index: 3
// gives third, while 4 and -1 give nothing.
std::optional<VXAlert::Button::Index> VXAlert::Button::IndexFromRawValue(std::int64_t rawValue) {
    if (rawValue < 0 || rawValue > 3) return std::nullopt;
    return static_cast<Index>(rawValue);
}

VXAlert::Button::Button(std::string title, bool hasDestructiveAction)
    : title_(std::move(title)), hasDestructiveAction_(hasDestructiveAction) {}

// Style and texts are copied from the template, so later changes to this configuration leave the
// template alone. The first button goes through its setter rather than the initializer list,
// because the setter is what gives it the index first.
VXAlert::Configuration::Configuration()
    : style_(vx_alertStyle(templateAlert().alertStyle())),
      title_(templateAlert().messageText()),
      message_(templateAlert().informativeText()) {
    setFirstButton(std::make_shared<Button>(localizedOK()));
}

// The index is written into the shared button itself. One button placed in two slots therefore
// carries the index of the slot set last, and a button that is replaced here keeps its old one.
void VXAlert::Configuration::setFirstButton(ButtonPtr button) {
    if (!button) platform::fatal("VXAlert.Configuration.firstButton cannot be empty");
    button->setIndex(Button::Index::first);
    firstButton_ = std::move(button);
}

// An empty pointer is allowed here and clears the slot; only a real button has an index to set.
void VXAlert::Configuration::setSecondButton(ButtonPtr button) {
    if (button) button->setIndex(Button::Index::second);
    secondButton_ = std::move(button);
}

void VXAlert::Configuration::setThirdButton(ButtonPtr button) {
    if (button) button->setIndex(Button::Index::third);
    thirdButton_ = std::move(button);
}

VXAlert::ConfigurationPtr VXAlert::Configuration::information(const std::string& message) {
    return makeConfiguration(Style::informational, localizedInformation(), message);
}
VXAlert::ConfigurationPtr VXAlert::Configuration::information(const std::string& message,
                                                              const std::string& firstButtonTitle) {
    return makeConfiguration(Style::informational, localizedInformation(), message, &firstButtonTitle);
}
VXAlert::ConfigurationPtr VXAlert::Configuration::information(const std::string& message,
                                                              const std::string& firstButtonTitle,
                                                              const std::string& secondButtonTitle) {
    return makeConfiguration(Style::informational, localizedInformation(), message, &firstButtonTitle,
                             &secondButtonTitle);
}
VXAlert::ConfigurationPtr VXAlert::Configuration::warning(const std::string& message) {
    return makeConfiguration(Style::warning, localizedWarning(), message);
}
VXAlert::ConfigurationPtr VXAlert::Configuration::warning(const std::string& message,
                                                          const std::string& firstButtonTitle) {
    return makeConfiguration(Style::warning, localizedWarning(), message, &firstButtonTitle);
}
VXAlert::ConfigurationPtr VXAlert::Configuration::warning(const std::string& message,
                                                          const std::string& firstButtonTitle,
                                                          const std::string& secondButtonTitle) {
    return makeConfiguration(Style::warning, localizedWarning(), message, &firstButtonTitle, &secondButtonTitle);
}
// The headline for the critical style is the localized "Error", which is why the error factories
// can simply forward here.
VXAlert::ConfigurationPtr VXAlert::Configuration::critical(const std::string& message) {
    return makeConfiguration(Style::critical, localizedError(), message);
}
VXAlert::ConfigurationPtr VXAlert::Configuration::critical(const std::string& message,
                                                           const std::string& firstButtonTitle) {
    return makeConfiguration(Style::critical, localizedError(), message, &firstButtonTitle);
}
VXAlert::ConfigurationPtr VXAlert::Configuration::critical(const std::string& message,
                                                           const std::string& firstButtonTitle,
                                                           const std::string& secondButtonTitle) {
    return makeConfiguration(Style::critical, localizedError(), message, &firstButtonTitle, &secondButtonTitle);
}
VXAlert::ConfigurationPtr VXAlert::Configuration::error(const std::string& message) { return critical(message); }
VXAlert::ConfigurationPtr VXAlert::Configuration::error(const std::string& message,
                                                        const std::string& firstButtonTitle) {
    return critical(message, firstButtonTitle);
}
VXAlert::ConfigurationPtr VXAlert::Configuration::error(const std::string& message, const std::string& firstButtonTitle,
                                                        const std::string& secondButtonTitle) {
    return critical(message, firstButtonTitle, secondButtonTitle);
}

// The index is read from the member, not the parameter, which has already been moved from. This
// relies on pressedButton_ being declared before pressedButtonIndex_, since members are
// initialized in declaration order. Without a button the index is none.
VXAlert::Result::Result(ButtonPtr pressedButton, bool suppressionButtonState)
    : pressedButton_(std::move(pressedButton)),
      pressedButtonIndex_(pressedButton_ ? pressedButton_->index() : Button::Index::none),
      suppressionButtonState_(suppressionButtonState) {}

// Works in two steps: the code becomes a position among the buttons the alert was built with, and
// the slot recorded at that position picks the button from the configuration. A slot emptied or
// refilled since the alert was built thus answers with its present content, possibly no button.
VXAlert::ResultPtr VXAlert::Result::withResponse(platform::Alert& alert, const Configuration& configuration,
                                                 platform::ModalResponse response) {
    // Position counts from zero: code 1000 gives 0 and 1001 gives 1. For an alert built with the
    // first and third slots, position 1 finds third, so the third button is reported rather than
    // the empty second.
    const auto position = static_cast<std::int64_t>(response) -
                          static_cast<std::int64_t>(platform::ModalResponse::alertFirstButton);
    ButtonPtr pressed;
    // Rejecting negative positions here also keeps the later cast to std::size_t from turning them
    // into huge indexes.
    if (position >= 0 && position < 3) {
        // The slots the alert was built with, in the order their buttons
        // were added; an alert made elsewhere counts all three.
        const auto slots = VXAlertDetail::buttonSlots(alert);
        // An alert built with fewer buttons has fewer slots, so a code past its last button leaves
        // the pressed button empty.
        if (position < static_cast<std::int64_t>(slots.size())) {
            switch (slots[static_cast<std::size_t>(position)]) {
                case Button::Index::first: pressed = configuration.firstButton(); break;
                case Button::Index::second: pressed = configuration.secondButton(); break;
                case Button::Index::third: pressed = configuration.thirdButton(); break;
                case Button::Index::none: break;
            }
        }
    }
    // The check box is read at the time of this call, whatever the response code was, so even an
    // answer without a button carries its state.
    const auto state = alert.suppressionButton()->state();
    const bool suppressed = state == platform::controlStateOn || state == platform::controlStateMixed;
    return std::make_shared<Result>(std::move(pressed), suppressed);
}
