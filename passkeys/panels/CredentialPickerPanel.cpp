/*
 * Lays out the list from which the user picks one of several passkeys. The panel's body turns each
 * credential into a button around a CredentialRow, puts the buttons in a scroll view of limited
 * height and sets a header and a cancel button around it. A press reports the row's index through
 * onSelect, so the order of credentials must be the order the caller expects.
 */
#include <OrvexSDKKit/passkeys/panels/CredentialPickerPanel.h>

#include <algorithm>

#include <OrvexSDKKit/passkeys/VXVavaVivBundleHelper.h>
#include <OrvexSDKKit/passkeys/panels/PanelComponents.h>
#include <OrvexSDKKit/passkeys/panels/detail/PanelHelpers.h>
#include <OrvexSDKKit/passkeys/panels/detail/PanelText.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>

namespace ui = platform::declarative;
using passkeys::detail::panelBody;

namespace {

// Writes two digits per byte, high half first, so 0x0a becomes "0a". The fixed width keeps
// different ids from producing the same text.
std::string hexOf(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (auto byte : bytes) {
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 15]);
    }
    return hex;
}

}  // namespace

double FidoUI::CredentialPickerPanel::listHeight() const {
    // The limit is raised to at least 0 before the cast, as a negative int would become a huge
    // size. With a limit of 4, 10 credentials give a height of 4 rows and 2 give 2.
    const auto visible = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, maxVisibleRows)),
                                               credentials.size());
    return static_cast<double>(visible) * rowHeight;
}

ui::Element FidoUI::CredentialRow::body(ui::Scope<ui::NoState>&) const {
    std::vector<ui::Element> lines;
    lines.push_back(
        ui::text(credential.name).font(ui::TextStyle::body).foreground(ui::Foreground::primary()).lineLimit(1));
    // An empty display name is treated like a missing one, so the row has no blank second line.
    if (credential.displayName && !credential.displayName->empty()) {
        lines.push_back(ui::text(*credential.displayName)
                            .font(ui::TextStyle::caption)
                            .foreground(ui::Foreground::secondary())
                            .lineLimit(1));
    }
    return ui::hstack(ui::VerticalAlignment::center, 12,
                      {ui::vstack(ui::HorizontalAlignment::leading, 2, std::move(lines)), ui::spacer()})
        .padding(ui::Edge::horizontal, 16)
        .padding(ui::Edge::vertical, 10)
        .frame(ui::infinity, ui::HorizontalAlignment::leading)
        .background(platform::Color::controlAccent()->withAlphaComponent(0.08), ui::Shape::roundedRectangle(8))
        .accessibilityCombine();
}

ui::Element FidoUI::CredentialPickerPanel::body(ui::Scope<ui::NoState>& scope) const {
    std::vector<ui::Element> rows;
    for (std::size_t index = 0; index < credentials.size(); ++index) {
        // The index is captured by value because the press comes long after the loop has ended.
        auto select = [onSelect = onSelect, index] { onSelect(index); };
        // Rows keep their identity by the passkey they show.
        rows.push_back(ui::button(scope.view(CredentialRow{credentials[index]}, hexOf(credentials[index].id)), select)
                           .buttonStyle(ui::ButtonStyle::plain)
                           .accessibilityIdentifier("credential_row_" + std::to_string(index)));
    }
    auto list = ui::scrollView(ui::vstack(ui::HorizontalAlignment::center, 6, std::move(rows)), true, true)
                    .frame(std::nullopt, listHeight())
                    .clipShape(ui::Shape::roundedRectangle(8));
    // Version 26 and later get the system's soft scroll edge. Earlier ones get a mask that fades
    // the first and last twentieth of the height, and only if there are more rows than fit, so a
    // short list is not dimmed.
    if (platform::Application::shared()->isSystemVersionAtLeast(26)) {
        list.scrollEdgeEffectSoft();
    } else if (credentials.size() > static_cast<std::size_t>(std::max(0, maxVisibleRows))) {
        list.mask({{{0, 0}, {1, 0.05}, {1, 0.95}, {0, 1}}});
    }
    // The count covers all credentials, not just the visible rows: 10 passkeys with 4 in view read
    // as "(10 available)" in English.
    const std::string subtitle = passkeys::detail::localizedFormat("Select a passkey for %@ (%lld available)",
                                                                   {serviceName, std::to_string(credentials.size())});
    return panelBody({scope.view(PanelHeader{"person.badge.key.fill", platform::Color::controlAccent(), false,
                                             VXVavaVivBundleHelper::localizedText("Choose a Passkey"), subtitle, 16,
                                             "credential_picker_title", "credential_picker_subtitle"}),
                      list.padding(ui::Edge::bottom, 16),
                      scope.view(CancelButton{VXVavaVivBundleHelper::localizedText("Cancel"),
                                              "credential_picker_cancel_button", onCancel})});
}
