/*
 * Runs the two forms that set a PIN, one for a first PIN and one that also asks for the current
 * PIN. Both follow one path: Return moves the focus from row to row and submits from the last, the
 * message and the button follow the entries in State, and a changed error from the owner empties
 * the form. Submitting checks the entries again at that moment, because Return reaches it without
 * the button. What differs between the forms is the list of rows, the fields to clear and the
 * condition to submit.
 */
#include <OrvexSDKKit/passkeys/panels/PINFormPanels.h>

#include <OrvexSDKKit/passkeys/VXVavaVivBundleHelper.h>
#include <OrvexSDKKit/passkeys/ceremony/detail/WipedText.h>
#include <OrvexSDKKit/passkeys/panels/PINComponents.h>
#include <OrvexSDKKit/passkeys/panels/detail/PanelHelpers.h>
#include <OrvexSDKKit/passkeys/panels/detail/PINFormRow.h>
#include <OrvexSDKKit/passkeys/panels/PanelComponents.h>

namespace ui = platform::declarative;
using passkeys::detail::canSubmitNewPIN;
using passkeys::detail::panelBody;
using passkeys::detail::pinFormRow;
using CancelButton = FidoUI::CancelButton;
using PrimaryButton = FidoUI::PrimaryButton;
using ValidationText = FidoUI::ValidationText;
using passkeys::detail::wipe;

// Wipes the entries before the strings free their memory; copies of the State do the same for
// their own.
FidoUI::CreatePINPanel::State::~State() {
    wipe(newPin);
    wipe(repeatPin);
}

FidoUI::ChangePINPanel::State::~State() {
    wipe(currentPin);
    wipe(newPin);
    wipe(repeatPin);
}

namespace {

std::string localized(const char* key) { return VXVavaVivBundleHelper::localizedText(key); }

// Focus on `first` when the form comes on screen, and back there with every
// entry cleared whenever the owner's error message changes.
template <class S>
void focusAndClearOnNewError(ui::Scope<S>& scope, const std::optional<std::string>& errorMessage,
                             typename decltype(S::focusedField)::value_type first,
                             std::function<void(S&)> clearEntries) {
    auto handle = scope.handle();
    scope.onAppear([handle, first] {
        handle.update([&](S& state) {
            // A field that already has the focus keeps it when the form appears.
            if (!state.focusedField) state.focusedField = first;
        });
    });
    scope.template onChange<std::optional<std::string>>(
        errorMessage,
        [handle, first, clearEntries](const std::optional<std::string>&, const std::optional<std::string>&) {
            // The handler looks at neither value, so an error that is taken back empties the form
            // as well. Entries and focus change in one update.
            handle.update([&](S& state) {
                clearEntries(state);
                state.focusedField = first;
            });
        });
}

// The order matters: after clear() the string is empty and wipe would have no characters left to
// reach.
void clear(std::string& entry) {
    wipe(entry);
    entry.clear();
}

// The message line, the primary button and Cancel, which end both forms.
void appendFormEnd(ui::ScopeBase& scope, std::vector<ui::Element>& children,
                   const std::optional<std::string>& errorMessage, const std::optional<std::string>& message,
                   const std::string& validationIdentifier, const std::string& buttonLabel,
                   const std::string& buttonIdentifier, bool canSubmit, bool isLoading, std::function<void()> submit,
                   std::function<void()> onCancel) {
    // `message` is the text to show, while errorMessage only decides whether it is drawn as an
    // error. pinValidationMessage returns the owner's error first, so the two agree: a length or
    // mismatch hint is never styled as an error. With no message the line still takes up its
    // place.
    children.push_back(scope.view(ValidationText{message, errorMessage.has_value(), validationIdentifier}));
    children.push_back(scope.view(PrimaryButton{buttonLabel, buttonIdentifier, !canSubmit, isLoading, submit})
                           .padding(ui::Edge::top, 12)
                           .padding(ui::Edge::bottom, 16));
    children.push_back(scope.view(CancelButton{localized("Cancel"), "cancel_button", std::move(onCancel)}));
}

}  // namespace

ui::Element FidoUI::CreatePINPanel::body(ui::Scope<State>& scope) const {
    const State& state = scope.state();
    auto handle = scope.handle();
    const std::int64_t minLength = config.minLength;
    // The repeat is cleared along with the new PIN; left alone, it would be reported as a mismatch
    // against the emptied first entry.
    focusAndClearOnNewError<State>(scope, config.errorMessage, Field::newPin, [](State& now) {
        clear(now.newPin);
        clear(now.repeatPin);
    });
    // The closure holds copies of what it needs and reads the entries through the handle, so it
    // judges what is typed at the time of the press. It does nothing when the state is gone or the
    // entries do not pass.
    auto submit = [handle, onSubmit = onSubmit, minLength] {
        auto* now = handle.get();
        if (now && canSubmitNewPIN(now->newPin, now->repeatPin, minLength)) onSubmit(now->newPin);
    };
    // Return in the first row only moves on; a short PIN is not held back here, since the message
    // line and the final check deal with it.
    auto focusRepeat = [handle] { handle.update([](State& now) { now.focusedField = Field::repeatPin; }); };

    std::vector<ui::Element> children;
    children.push_back(scope.view(PanelHeader{"lock.badge.plus", platform::Color::controlAccent(), false,
                                              localized("Set Up VavaViv PIN"),
                                              localized("Your VavaViv requires a PIN to continue. Create one now."), 20,
                                              "create_pin_title", "create_pin_subtitle"}));
    children.push_back(pinFormRow(scope, "New PIN", &State::newPin, &State::isNewPinVisible, Field::newPin,
                                  "new_pin_visibility_toggle", "new_pin_input", 8, isLoading, focusRepeat));
    children.push_back(pinFormRow(scope, "Repeat PIN", &State::repeatPin, &State::isRepeatPinVisible, Field::repeatPin,
                                  "repeat_pin_visibility_toggle", "repeat_pin_input", 12, isLoading, submit));
    // The message and the button are worked out from the same snapshot. With a minimum of 4,
    // "1234" and an empty repeat show no message, yet the button stays disabled until the repeat
    // matches.
    appendFormEnd(scope, children, config.errorMessage,
                  FidoUI::pinValidationMessage(config.errorMessage, state.newPin, state.repeatPin, minLength),
                  "create_pin_validation_message", localized("Create PIN"), "create_pin_button",
                  canSubmitNewPIN(state.newPin, state.repeatPin, minLength), isLoading, submit, onCancel);
    return panelBody(std::move(children));
}

ui::Element FidoUI::ChangePINPanel::body(ui::Scope<State>& scope) const {
    const State& state = scope.state();
    auto handle = scope.handle();
    const std::int64_t minLength = config.minLength;
    focusAndClearOnNewError<State>(scope, config.errorMessage, Field::currentPin, [](State& now) {
        clear(now.currentPin);
        clear(now.newPin);
        clear(now.repeatPin);
    });
    // One condition serves both the button and submit, so they cannot drift apart. The current PIN
    // only has to be non-empty and is not held to the minimum: with a minimum of 6, a current
    // "1234" and "123456" entered twice can be submitted.
    auto canSubmit = [minLength](const State& now) {
        return !now.currentPin.empty() && canSubmitNewPIN(now.newPin, now.repeatPin, minLength);
    };
    auto submit = [handle, onSubmit = onSubmit, canSubmit] {
        auto* now = handle.get();
        if (now && canSubmit(*now)) onSubmit(now->currentPin, now->newPin);
    };
    // Makes the Return action for a row. The field is captured by value because the returned
    // closure outlives this call.
    auto focusOn = [handle](Field field) {
        return [handle, field] { handle.update([field](State& now) { now.focusedField = field; }); };
    };

    std::vector<ui::Element> children;
    children.push_back(
        scope.view(PanelHeader{"key.rotate", platform::Color::controlAccent(), false, localized("Change VavaViv PIN"),
                               localized("For security reasons, your PIN must be changed before continuing."), 20,
                               "change_pin_title", "change_pin_subtitle"}));
    children.push_back(pinFormRow(scope, "Current PIN", &State::currentPin, &State::isCurrentPinVisible,
                                  Field::currentPin, "current_pin_visibility_toggle", "current_pin_input", 8, isLoading,
                                  focusOn(Field::newPin)));
    children.push_back(pinFormRow(scope, "New PIN", &State::newPin, &State::isNewPinVisible, Field::newPin,
                                  "new_pin_visibility_toggle", "new_pin_input", 8, isLoading,
                                  focusOn(Field::repeatPin)));
    children.push_back(pinFormRow(scope, "Repeat New PIN", &State::repeatPin, &State::isRepeatPinVisible,
                                  Field::repeatPin, "repeat_new_pin_visibility_toggle", "repeat_pin_input", 12,
                                  isLoading, submit));
    // The current PIN is no part of the message, so leaving it empty disables the button without a
    // text to say why.
    appendFormEnd(scope, children, config.errorMessage,
                  FidoUI::pinValidationMessage(config.errorMessage, state.newPin, state.repeatPin, minLength),
                  "change_pin_validation_message", localized("Change PIN"), "change_pin_button", canSubmit(state),
                  isLoading, submit, onCancel);
    return panelBody(std::move(children));
}
