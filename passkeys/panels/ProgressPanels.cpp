/*
 * Draws the panels for the times when the ceremony waits: for a key to be plugged in, for the key
 * to finish its work, or for a touch. Each body gathers its localised elements and hands them to
 * panelBody for the common padding. Only the touch panel declares state of its own, a flag that
 * drives its pulse and is set on appearance and cleared on leaving.
 */
#include <OrvexSDKKit/passkeys/panels/ProgressPanels.h>

#include <OrvexSDKKit/passkeys/VXVavaVivBundleHelper.h>
#include <OrvexSDKKit/passkeys/panels/PanelComponents.h>
#include <OrvexSDKKit/passkeys/panels/detail/PanelHelpers.h>

namespace ui = platform::declarative;
using passkeys::detail::panelBody;

namespace {

std::string localized(const char* key) { return VXVavaVivBundleHelper::localizedText(key); }

ui::Element boldTitle(const char* key, const char* identifier) {
    return ui::text(localized(key)).font(ui::TextStyle::title3).bold().accessibilityIdentifier(identifier);
}

ui::Element explanation(const char* key, const char* identifier) {
    return ui::text(localized(key))
        .font(ui::TextStyle::subheadline)
        .foreground(ui::Foreground::secondary())
        .multilineTextAlignment(ui::TextAlignment::center)
        .accessibilityIdentifier(identifier);
}

}  // namespace

ui::Element FidoUI::WaitingForKeyPanel::body(ui::Scope<ui::NoState>& scope) const {
    std::vector<ui::Element> children;
    // The 24 points under the subtitle separate it from the button, so they are dropped when no
    // Cancel follows.
    children.push_back(
        scope.view(PanelHeader{"key.horizontal.fill", platform::Color::controlAccent(), false,
                               localized("Insert Your VavaViv"), localized("Plug in your VavaViv to continue"),
                               onCancel ? 24.0 : 0.0, "waiting_for_key_title", "waiting_for_key_subtitle"}));
    if (onCancel) {
        children.push_back(scope.view(
            SecondaryButton{localized("Cancel"), "waiting_for_key_cancel_button", ui::ButtonRole::cancel, *onCancel}));
    }
    return panelBody(std::move(children));
}

ui::Element FidoUI::ProcessingPanel::body(ui::Scope<ui::NoState>&) const {
    // Title and explanation sit in a stack of their own so that they can be combined into one
    // accessibility element without the spinner.
    return panelBody({ui::progress().controlSize(ui::ControlSize::large).padding(ui::Edge::bottom, 16),
                      ui::vstack(ui::HorizontalAlignment::center, 8,
                                 {boldTitle("Processing...", "processing_title"),
                                  explanation("Don't remove your VavaViv", "processing_subtitle")})
                          .accessibilityCombine()});
}

ui::Element FidoUI::TouchPromptPanel::body(ui::Scope<State>& scope) const {
    const bool pulsing = scope.state().isPulsing;
    auto handle = scope.handle();
    // The first pass draws the circle at rest, scale 1.0 and opacity 0.6. Setting the flag inside
    // the animation makes it run to 1.2 and 0, 1.5 seconds each way, so it grows from 80 to 96
    // points as it fades.
    scope.onAppear([handle] {
        ui::withAnimation(ui::Animation::easeInOut(1.5).repeatForever(true),
                          [&] { handle.update([](State& state) { state.isPulsing = true; }); });
    });
    // Clearing the flag gives the next appearance a change from false to true to animate; left
    // true, the circle would stay invisible at opacity 0.
    scope.onDisappear(
        [handle] { ui::withoutAnimation([&] { handle.update([](State& state) { state.isPulsing = false; }); }); });
    auto icon = ui::zstack(
                    {ui::shape(ui::Shape::circle(), platform::Color::controlAccent()->withAlphaComponent(0.15))
                         .frame(80.0, 80.0)
                         .scaleEffect(pulsing ? 1.2 : 1.0)
                         .opacity(pulsing ? 0 : 0.6)
                         .accessibilityHidden(),
                     ui::image("hand.tap.fill").font(36).foreground(ui::Foreground::tint()).accessibilityHidden()})
                    .padding(ui::Edge::bottom, 16);
    // Copied so that the button's closure owns the action and does not capture `this`, as the
    // panel value may be gone by the time of the click.
    auto onCancelAction = onCancel;
    return panelBody(
        {icon, boldTitle("Touch Your VavaViv", "touch_prompt_title").padding(ui::Edge::bottom, 8),
         explanation("Touch the flashing sensor on your key", "touch_prompt_subtitle").padding(ui::Edge::bottom, 24),
         scope.view(SecondaryButton{localized("Cancel"), "touch_prompt_cancel_button", ui::ButtonRole::cancel,
                                    [onCancelAction] { onCancelAction(); }})});
}
