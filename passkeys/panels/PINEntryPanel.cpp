/*
 * Runs the PIN prompt: the typed text lives in State, and the body derives the message line and
 * the button's state from it whenever it is built. The owner drives the panel through its
 * configuration, where a changed error resets the input and a changed initial PIN replaces it.
 * Event closures capture the state handle and read the current text when they run, not the text
 * the body was built with.
 */
#include <OrvexSDKKit/passkeys/panels/PINEntryPanel.h>

#include <OrvexSDKKit/passkeys/VXVavaVivBundleHelper.h>
#include <OrvexSDKKit/passkeys/ceremony/detail/WipedText.h>
#include <OrvexSDKKit/passkeys/panels/PINComponents.h>
#include <OrvexSDKKit/passkeys/panels/PanelComponents.h>
#include <OrvexSDKKit/passkeys/panels/ShakeEffect.h>
#include <OrvexSDKKit/passkeys/panels/detail/PanelHelpers.h>
#include <OrvexSDKKit/platform/tasks/Sleep.h>

namespace ui = platform::declarative;
using passkeys::detail::panelBody;
using passkeys::detail::pinBinding;
using passkeys::detail::pinLength;
using passkeys::detail::shake;
using State = FidoUI::PINEntryPanel::State;
using Field = FidoUI::PINEntryPanel::Field;

// Declaring a destructor leaves State without an implicit move, so passing it on copies it, and
// each copy wipes its own text when it ends.
FidoUI::PINEntryPanel::State::~State() { passkeys::detail::wipe(pinText); }

FidoUI::PINEntryPanel::State FidoUI::PINEntryPanel::initialState() const {
    State state;
    state.pinText = config.initialPIN.value_or("");
    return state;
}

namespace {

// Lets the work already queued on the main thread run, then takes the focus.
platform::Task<void> focusSoon(ui::StateHandle<State> handle) {
    co_await platform::yield();
    handle.update([](State& state) { state.focusedField = Field::pin; });
}

}  // namespace

ui::Element FidoUI::PINEntryPanel::body(ui::Scope<State>& scope) const {
    const State& state = scope.state();
    auto handle = scope.handle();
    const std::int64_t minLength = config.minLength;
    const bool longEnough = pinLength(state.pinText) >= minLength;
    // onSubmit is copied into the closure so that it does not depend on this panel value living
    // on. There is no length check here: the button is disabled for a short PIN, and the Return
    // handler below checks for itself.
    auto submit = [handle, onSubmit = onSubmit] {
        if (auto* current = handle.get()) onSubmit(current->pinText);
    };

    scope.onAppear([handle] {
        handle.update([](State& now) {
            // Keeps a focus that is already set; the task below sets it again regardless once
            // queued work has run.
            if (!now.focusedField) now.focusedField = Field::pin;
        });
    });
    scope.task([handle] { return focusSoon(handle); });
    // PINFieldRow swaps a plain field for a masked one when the visibility changes, so the new
    // field has to be given the focus.
    scope.onChange<bool>(state.isPinVisible, [handle](const bool&, const bool&) {
        handle.update([](State& now) { now.focusedField = Field::pin; });
    });
    scope.onChange<std::optional<std::string>>(
        config.errorMessage, [handle](const std::optional<std::string>&, const std::optional<std::string>& error) {
            // An error that goes away is no rejection and must not erase what the user has typed
            // since.
            if (!error) return;
            handle.update([](State& now) {
                // A counter rather than a flag, so that a second rejection, going from 1 to 2, is
                // again a change that can start the shake.
                ++now.shakeCount;
                // Wiping has to come before clear(), which sets the length to 0 and may leave the
                // characters in the buffer.
                passkeys::detail::wipe(now.pinText);
                now.pinText.clear();
                now.isPinVisible = false;
                now.focusedField = Field::pin;
            });
        });
    scope.onChange<std::optional<std::string>>(
        config.initialPIN, [handle](const std::optional<std::string>&, const std::optional<std::string>& pin) {
            handle.update([&](State& now) {
                // Assigning a shorter text can reuse the buffer and leave the tail of the old PIN
                // behind, so the old text is wiped first.
                passkeys::detail::wipe(now.pinText);
                now.pinText = pin.value_or("");
            });
        });

    auto row = scope
                   .view(PINFieldRow<Field>{"PIN", pinBinding(handle, &State::pinText),
                                            scope.binding(&State::isPinVisible), scope.binding(&State::focusedField),
                                            Field::pin, "pin_visibility_toggle"})
                   .accessibilityIdentifier("pin_input_field")
                   .onSubmit([handle, submit, minLength] {
                       auto* current = handle.get();
                       // Return does not pass through the disabled button, so the minimum is
                       // checked here against the text as it is now.
                       if (current && pinLength(current->pinText) >= minLength) submit();
                   });
    row = shake(scope, row, state.shakeCount);
    row.padding(ui::Edge::bottom, 12).disabled(isLoading);

    std::vector<ui::Element> children;
    children.push_back(scope.view(PanelHeader{
        "key.fill", platform::Color::controlAccent(), false, VXVavaVivBundleHelper::localizedText("Enter VavaViv PIN"),
        VXVavaVivBundleHelper::localizedText("Enter the PIN for your VavaViv"), 20, "pin_title", "pin_subtitle"}));
    children.push_back(row);
    // At most one line is shown: an error wins over the attempts left, and these win over the
    // length hint. With 5 retries set, typing "12" against a minimum of 4 shows the attempts,
    // while the button stays disabled.
    if (config.errorMessage) {
        children.push_back(scope.view(ValidationText{config.errorMessage, true, "pin_error_message"}));
    } else if (config.retries) {
        children.push_back(
            scope.view(ValidationText{FidoUI::attemptsRemainingText(*config.retries), false, "pin_retries_remaining"}));
    } else if (!state.pinText.empty() && !longEnough) {
        children.push_back(
            scope.view(ValidationText{FidoUI::pinMinimumLengthMessage(minLength), false, "pin_min_length_message"}));
    }
    children.push_back(scope
                           .view(PrimaryButton{VXVavaVivBundleHelper::localizedText("Continue"), "continue_button",
                                               !longEnough, isLoading, submit})
                           .padding(ui::Edge::top, 12)
                           .padding(ui::Edge::bottom, 16));
    children.push_back(
        scope.view(CancelButton{VXVavaVivBundleHelper::localizedText("Cancel"), "cancel_button", onCancel}));
    return panelBody(std::move(children));
}
