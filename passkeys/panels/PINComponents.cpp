/*
 * Holds the PIN rules that the entry and form panels share: how a PIN is measured, when two match,
 * when a new one may be submitted and which message explains a problem. The button state and the
 * message both rest on pinLength and pinsEqual, so a change to either moves both together.
 */
#include <OrvexSDKKit/passkeys/panels/PINComponents.h>
#include <OrvexSDKKit/passkeys/panels/detail/PanelHelpers.h>

#include <OrvexSDKKit/passkeys/VXVavaVivBundleHelper.h>
#include <OrvexSDKKit/passkeys/panels/PanelComponents.h>
#include <OrvexSDKKit/passkeys/ceremony/detail/WipedText.h>
#include <OrvexSDKKit/passkeys/panels/detail/PanelText.h>
#include <OrvexSDKKit/platform/text/Text.h>

namespace ui = platform::declarative;

namespace passkeys::detail {

// Counts characters, not bytes, so a letter stored as several UTF-8 bytes does not help a PIN
// reach the minimum.
std::int64_t pinLength(const std::string& pin) { return static_cast<std::int64_t>(platform::characterCount(pin)); }

bool pinsEqual(const std::string& pin, const std::string& other) {
    if (pin == other) return true;
    // The same accented letter can be stored as one code point or as a letter plus a mark;
    // decomposing both sides makes these equal. The decomposed copies hold the PIN too, so they
    // are wiped before returning.
    auto left = platform::canonicalDecomposition(pin);
    auto right = platform::canonicalDecomposition(other);
    const bool equal = left == right;
    passkeys::detail::wipe(left);
    passkeys::detail::wipe(right);
    return equal;
}

// The check for an empty repeat matters when minLength is 0, where two empty entries would
// otherwise pass.
bool canSubmitNewPIN(const std::string& newPin, const std::string& repeatPin, std::int64_t minLength) {
    return pinLength(newPin) >= minLength && !repeatPin.empty() && pinsEqual(newPin, repeatPin);
}

ui::Element pinVisibilityToggle(ui::Binding<bool> isVisible, const std::optional<std::string>& identifier) {
    const bool visible = isVisible();
    // The icon shows the present state while the label names what a press will do. The press reads
    // the binding again, so it flips the value of that moment.
    auto toggle = ui::button(ui::image(visible ? "eye" : "eye.slash").foreground(ui::Foreground::secondary()),
                             [isVisible] { isVisible.set(!isVisible()); })
                      .buttonStyle(ui::ButtonStyle::plain)
                      .accessibilityLabel(VXVavaVivBundleHelper::localizedText(visible ? "Hide PIN" : "Show PIN"));
    if (identifier) toggle.accessibilityIdentifier(*identifier);
    return toggle;
}

}  // namespace passkeys::detail

using passkeys::detail::pinLength;
using passkeys::detail::pinsEqual;

std::string FidoUI::pinMinimumLengthMessage(std::int64_t minLength) {
    return passkeys::detail::localizedFormat("PIN must be at least %lld characters", {std::to_string(minLength)});
}

std::optional<std::string> FidoUI::pinValidationMessage(const std::optional<std::string>& errorMessage,
                                                        const std::string& pin, const std::string& confirmation,
                                                        std::int64_t minLength) {
    // The order decides: with a minimum of 4, "123" gives the length message even if the repeat
    // differs, and "1234" with "12" gives the mismatch. An empty repeat is not yet a mismatch.
    if (errorMessage) return errorMessage;
    if (!pin.empty() && pinLength(pin) < minLength) return pinMinimumLengthMessage(minLength);
    if (confirmation.empty() || pinsEqual(pin, confirmation)) return std::nullopt;
    return VXVavaVivBundleHelper::localizedText("PINs don't match");
}

ui::Element FidoUI::PINConfirmationPanel::body(ui::Scope<State>& scope) const {
    passkeys::detail::playCueOnAppearance(scope, ui::SensoryFeedback::success);
    // The timer and the button share onContinue, so the owner can get it twice if the panel stays
    // up after a press.
    passkeys::detail::callWhileShownAfter(scope, 2, onContinue);
    return passkeys::detail::panelBody(
        {scope.view(PanelHeader{"checkmark.circle.fill", platform::Color::systemGreen(), false, title, message, 24,
                                titleIdentifier, subtitleIdentifier}),
         scope.view(PrimaryButton{VXVavaVivBundleHelper::localizedText("Continue"), continueIdentifier, false, false,
                                  onContinue})});
}
