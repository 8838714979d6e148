/*
 * Builds the three fingerprint screens as stacks of a header, message lines where there are any,
 * and buttons, with Cancel last. They keep no state and do not touch the sensor themselves: a body
 * reads the values the owner set, and a press goes straight to one of the owner's callbacks. The
 * gaps between the parts are their own padding, because panelBody stacks its children with no
 * spacing.
 */
#include <OrvexSDKKit/passkeys/panels/FingerprintPanels.h>

#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/passkeys/VXVavaVivBundleHelper.h>
#include <OrvexSDKKit/passkeys/panels/PanelComponents.h>
#include <OrvexSDKKit/passkeys/panels/detail/PanelHelpers.h>

namespace ui = platform::declarative;
using passkeys::detail::panelBody;
using PanelHeader = FidoUI::PanelHeader;

namespace {

std::string localized(const char* key) { return VXVavaVivBundleHelper::localizedText(key); }

// The values fill PanelHeader by position, so their order must follow its members; `false` keeps
// the icon from pulsing. The bottom padding differs by caller: 16 above buttons, 12 above the
// retry panel's message lines.
PanelHeader touchSensorHeader(double subtitleBottomPadding, std::string titleIdentifier,
                              std::string subtitleIdentifier) {
    return {"touchid",
            platform::Color::controlAccent(),
            false,
            localized("Touch Fingerprint Sensor"),
            localized("Touch the fingerprint sensor on your VavaViv"),
            subtitleBottomPadding,
            std::move(titleIdentifier),
            std::move(subtitleIdentifier)};
}

}  // namespace

ui::Element FidoUI::FingerprintPanel::body(ui::Scope<ui::NoState>& scope) const {
    std::vector<ui::Element> children;
    children.push_back(scope.view(touchSensorHeader(16, "fingerprint_title", "fingerprint_subtitle")));
    // Without a callback the button is left out rather than disabled. It has no role, so
    // SecondaryButton gives it no cancel shortcut and that key stays with Cancel.
    if (onUsePIN) {
        children.push_back(
            scope.view(SecondaryButton{localized("Use PIN Instead"), "use_pin_button", std::nullopt, *onUsePIN})
                .padding(ui::Edge::bottom, 16));
    }
    children.push_back(scope.view(CancelButton{localized("Cancel"), "fingerprint_cancel_button", onCancel}));
    return panelBody(std::move(children));
}

ui::Element FidoUI::FingerprintRetryPanel::body(ui::Scope<ui::NoState>& scope) const {
    return panelBody(
        {scope.view(touchSensorHeader(12, "fingerprint_retry_title", "fingerprint_retry_subtitle")),
         scope.view(ValidationText{errorMessage, true, "fingerprint_retry_error_message"}),
         scope.view(
             ValidationText{FidoUI::attemptsRemainingText(retries), false, "fingerprint_retry_retries_remaining"}),
         scope.view(PrimaryButton{localized("Try Again"), "retry_uv_button", false, false, onRetryUV})
             .padding(ui::Edge::top, 12)
             .padding(ui::Edge::bottom, 8),
         scope.view(SecondaryButton{localized("Use PIN Instead"), "use_pin_button", std::nullopt, onUsePIN})
             .padding(ui::Edge::bottom, 16),
         scope.view(CancelButton{localized("Cancel"), "fingerprint_retry_cancel_button", onCancel})});
}

// With no retry to offer, the PIN is the primary button here and takes the default-action shortcut
// that Try Again has in the retry panel.
ui::Element FidoUI::FingerprintLockedPanel::body(ui::Scope<ui::NoState>& scope) const {
    return panelBody({scope.view(PanelHeader{
                          "touchid", platform::Color::systemRed(), false, localized("Fingerprint Sensor Locked"),
                          localized("Fingerprint verification is blocked on this VavaViv. Use your PIN to continue."),
                          24, "fingerprint_locked_title", "fingerprint_locked_subtitle"}),
                      scope.view(PrimaryButton{localized("Use PIN Instead"), "use_pin_button", false, false, onUsePIN})
                          .padding(ui::Edge::bottom, 16),
                      scope.view(CancelButton{localized("Cancel"), "fingerprint_locked_cancel_button", onCancel})});
}
