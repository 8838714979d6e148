/*
 * Picks the view for whatever the shared model is showing and sets it under a header that names
 * the operation and the service. body reads the operation, service name and panel from the model
 * and passes the panel to content, which visits the variant and builds the matching view from the
 * values and callbacks stored in the case. Nothing is written back to the model here; user actions
 * leave through those callbacks. Fixed texts are localised here or inside the panel views, while
 * accessibility identifiers are passed on untranslated.
 */
#include <OrvexSDKKit/passkeys/panels/PanelView.h>

#include <OrvexSDKKit/passkeys/VXVavaVivBundleHelper.h>
#include <OrvexSDKKit/passkeys/panels/CredentialPickerPanel.h>
#include <OrvexSDKKit/passkeys/panels/FingerprintPanels.h>
#include <OrvexSDKKit/passkeys/panels/PINComponents.h>
#include <OrvexSDKKit/passkeys/panels/PINEntryPanel.h>
#include <OrvexSDKKit/passkeys/panels/PINFormPanels.h>
#include <OrvexSDKKit/passkeys/panels/ProgressPanels.h>
#include <OrvexSDKKit/passkeys/panels/ResultPanels.h>
#include <OrvexSDKKit/passkeys/panels/detail/PanelText.h>

namespace ui = platform::declarative;
using Panel = FidoUI::PanelModel::Panel;
using Operation = FidoUI::PanelModel::Operation;

namespace {

// For texts without a placeholder; a key holding "%@" has to go through localizedFormat, which
// fills it in.
std::string localized(const char* key) { return VXVavaVivBundleHelper::localizedText(key); }

}  // namespace

std::string FidoUI::PanelView::headerText(Operation operation, const std::string& serviceName) {
    const bool registering = operation == Operation::registration;
    // Without a name the "%@" texts would end in a gap, so an empty name selects separate keys.
    // With "example.com" and a registration, the untranslated result is "Create passkey for
    // example.com".
    if (serviceName.empty()) return localized(registering ? "Create a passkey" : "Sign in");
    return passkeys::detail::localizedFormat(registering ? "Create passkey for %@" : "Sign in to %@", {serviceName});
}

ui::Element FidoUI::PanelView::content(ui::ScopeBase& scope, const Panel& panel) const {
    // The kind is the panel's identity: another kind starts afresh, the same
    // kind keeps its view state and receives the new values.
    const std::string id = std::to_string(static_cast<int>(panel.kind()));
    // True only for the form whose own kind is being submitted, so a submission in the PIN panel
    // does not put the Change PIN form into its loading state.
    auto busy = [this](PanelModel::PanelKind kind) { return model_->submittingForm.get() == kind; };
    // Each branch builds a different view type, but std::visit needs one result type for all of
    // them, hence the explicit ui::Element return.
    return std::visit(
        [&](const auto& shown) -> ui::Element {
            using Case = std::decay_t<decltype(shown)>;
            // The tests must stay `if constexpr`: branches for other cases are then discarded, so
            // a member such as shown.onCancel is looked up only in cases that have it.
            if constexpr (std::is_same_v<Case, Panel::WaitingForKey>) {
                return scope.view(WaitingForKeyPanel{shown.onCancel}, id);
            } else if constexpr (std::is_same_v<Case, Panel::Processing>) {
                return scope.view(ProcessingPanel{}, id);
            } else if constexpr (std::is_same_v<Case, Panel::Touch>) {
                return scope.view(TouchPromptPanel{shown.onCancel}, id);
            } else if constexpr (std::is_same_v<Case, Panel::PIN>) {
                return scope.view(
                    PINEntryPanel{shown.config, busy(PanelModel::PanelKind::pin), shown.onSubmit, shown.onCancel}, id);
            } else if constexpr (std::is_same_v<Case, Panel::CreatePIN>) {
                return scope.view(CreatePINPanel{shown.config, busy(PanelModel::PanelKind::createPIN), shown.onSubmit,
                                                 shown.onCancel},
                                  id);
            } else if constexpr (std::is_same_v<Case, Panel::ChangePIN>) {
                return scope.view(ChangePINPanel{shown.config, busy(PanelModel::PanelKind::changePIN), shown.onSubmit,
                                                 shown.onCancel},
                                  id);
            } else if constexpr (std::is_same_v<Case, Panel::PINCreated>) {
                return scope.view(PINConfirmationPanel{localized("PIN Created"),
                                                       localized("Your VavaViv PIN has been set."), "pin_created_title",
                                                       "pin_created_subtitle", "pin_created_continue_button",
                                                       shown.onContinue},
                                  id);
            } else if constexpr (std::is_same_v<Case, Panel::PINChanged>) {
                return scope.view(PINConfirmationPanel{localized("PIN Changed"),
                                                       localized("Your VavaViv PIN has been changed."),
                                                       "pin_changed_title", "pin_changed_subtitle",
                                                       "pin_changed_continue_button", shown.onContinue},
                                  id);
            } else if constexpr (std::is_same_v<Case, Panel::Fingerprint>) {
                // The values are matched by position, and the order differs between the
                // fingerprint panels: onCancel comes first here, but after onUsePIN in the retry
                // and locked panels below.
                return scope.view(FingerprintPanel{shown.onCancel, shown.onUsePIN}, id);
            } else if constexpr (std::is_same_v<Case, Panel::FingerprintRetry>) {
                return scope.view(FingerprintRetryPanel{shown.errorMessage, shown.retries, shown.onRetryUV,
                                                        shown.onUsePIN, shown.onCancel},
                                  id);
            } else if constexpr (std::is_same_v<Case, Panel::FingerprintLocked>) {
                return scope.view(FingerprintLockedPanel{shown.onUsePIN, shown.onCancel}, id);
            } else if constexpr (std::is_same_v<Case, Panel::CredentialPicker>) {
                // The service name is not part of the case; it comes from the model, the same
                // source the header uses.
                return scope.view(
                    CredentialPickerPanel{shown.credentials, model_->serviceName.get(), shown.onSelect, shown.onCancel},
                    id);
            } else if constexpr (std::is_same_v<Case, Panel::Error>) {
                return scope.view(ErrorPanel{shown.info, shown.onRetry, shown.onDismiss}, id);
            } else {
                // Takes whatever case is not named above. A new case needs its own branch before
                // this one, or it is treated as a success and compiles only if it has these three
                // members.
                return scope.view(SuccessPanel{shown.operation, shown.wasWired, shown.onDismiss}, id);
            }
        },
        panel.value);
}

ui::Element FidoUI::PanelView::body(ui::Scope<ui::NoState>& scope) const {
    // Read once, so that the lock symbol and the header text always describe the same operation.
    const Operation operation = model_->operation.get();
    // The symbol is hidden from assistive tools because the text already says it. Combining comes
    // before the header trait and the identifier, so both apply to the joined element. A name too
    // long for two lines is cut in the middle, which keeps its beginning and end readable.
    auto header = ui::hstack(ui::VerticalAlignment::firstTextBaseline, 8,
                             {ui::image(operation == Operation::registration ? "lock.fill" : "lock.open.fill")
                                  .font(ui::TextStyle::subheadline)
                                  .foreground(ui::Foreground::secondary())
                                  .accessibilityHidden(),
                              ui::text(headerText(operation, model_->serviceName.get()))
                                  .font(ui::TextStyle::subheadline)
                                  .fontWeight(ui::FontWeight::medium)
                                  .foreground(ui::Foreground::primary())
                                  .multilineTextAlignment(ui::TextAlignment::leading)
                                  .lineLimit(2)
                                  .truncationMode(ui::Truncation::middle)})
                      .frame(ui::infinity, ui::HorizontalAlignment::leading)
                      .padding(ui::Edge::horizontal, 24)
                      .padding(ui::Edge::vertical, 14)
                      .accessibilityCombine()
                      .accessibilityHeader()
                      .accessibilityIdentifier("panel_service_header");
    // Zero spacing lets the dividers touch the header's own padding. Only the width is fixed; the
    // height follows the panel shown.
    return ui::vstack(ui::HorizontalAlignment::center, 0,
                      {ui::divider(), header, ui::divider(), content(scope, model_->panel.get())})
        .frame(width, std::nullopt);
}
