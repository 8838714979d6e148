/*
 * Shows how a ceremony ended, as an error the user closes or retries, or as a success that closes
 * itself. Both bodies register a sensory cue tied to their didAppear state and then build a
 * header, with the error panel mapping its severity to a tint and a cue.
 */
#include <OrvexSDKKit/passkeys/panels/ResultPanels.h>

#include <OrvexSDKKit/passkeys/VXVavaVivBundleHelper.h>
#include <OrvexSDKKit/passkeys/panels/PanelComponents.h>
#include <OrvexSDKKit/passkeys/panels/detail/PanelHelpers.h>

namespace ui = platform::declarative;
using passkeys::detail::panelBody;
using Severity = FidoUI::ErrorInfo::Severity;

namespace {

std::string localized(const char* key) { return VXVavaVivBundleHelper::localizedText(key); }

}  // namespace

platform::ColorPtr FidoUI::ErrorPanel::tint(Severity severity) {
    switch (severity) {
        case Severity::critical: return platform::Color::systemRed();
        case Severity::warning: return platform::Color::systemOrange();
        case Severity::info: return platform::Color::secondaryLabel();
    }
    // Reached only by a value outside the enumerators; it gets the same neutral tint as info.
    return platform::Color::secondaryLabel();
}

std::optional<ui::SensoryFeedback> FidoUI::ErrorPanel::cue(Severity severity) {
    switch (severity) {
        case Severity::critical: return ui::SensoryFeedback::error;
        case Severity::warning: return ui::SensoryFeedback::warning;
        // An empty cue means that appearing still sets didAppear, but no feedback is played.
        case Severity::info: return std::nullopt;
    }
    return std::nullopt;
}

ui::Element FidoUI::ErrorPanel::body(ui::Scope<State>& scope) const {
    passkeys::detail::playCueOnAppearance(scope, cue(info.severity));
    std::vector<ui::Element> children;
    children.push_back(scope.view(PanelHeader{info.icon, tint(info.severity), false, info.title, info.message, 24,
                                              "error_title", "error_message"}));
    // Both branches end in a CancelButton with the same identifier and action, so Escape calls
    // onDismiss whether the label reads Cancel or OK.
    if (onRetry) {
        children.push_back(scope.view(PrimaryButton{localized("Retry"), "retry_button", false, false, *onRetry})
                               .padding(ui::Edge::bottom, 16));
        children.push_back(scope.view(CancelButton{localized("Cancel"), "dismiss_button", onDismiss}));
    } else {
        children.push_back(scope.view(CancelButton{localized("OK"), "dismiss_button", onDismiss}));
    }
    return panelBody(std::move(children));
}

ui::Element FidoUI::SuccessPanel::body(ui::Scope<State>& scope) const {
    passkeys::detail::playCueOnAppearance(scope, ui::SensoryFeedback::success);
    // The panel has no button, so this timer is its only route to onDismiss; if the panel leaves
    // the screen earlier, the call is dropped.
    passkeys::detail::callWhileShownAfter(scope, 2, onDismiss);
    const bool registered = operation == FidoUI::PanelModel::Operation::registration;
    // A registration over a wire reads, untranslated, "Your passkey has been registered. You can
    // remove your VavaViv."
    std::string message = localized(registered ? "Your passkey has been registered." : "You have been signed in.");
    // The separating space belongs to the appended text, as translated.
    if (wasWired) message += localized(" You can remove your VavaViv.");
    return panelBody({scope.view(PanelHeader{"checkmark.circle.fill", platform::Color::systemGreen(), false,
                                             localized(registered ? "Passkey Created" : "Sign-in Successful"), message,
                                             0, "success_title", "success_subtitle"})});
}
