/*
 * Draws the building blocks the panels are made of (header, buttons and message line) and provides
 * the frame and the timer they share. Apart from the header's pulse these parts keep no state:
 * they turn their values into an element and hand presses to the action they were given. The parts
 * bring their own bottom padding or get it from the panel, since both the header and panelBody
 * stack with a spacing of 0.
 */
#include <OrvexSDKKit/passkeys/panels/PanelComponents.h>

#include <OrvexSDKKit/passkeys/panels/detail/PanelHelpers.h>
#include <OrvexSDKKit/passkeys/panels/detail/PanelText.h>
#include <OrvexSDKKit/platform/tasks/Cancellation.h>
#include <OrvexSDKKit/platform/tasks/CancellationError.h>
#include <OrvexSDKKit/platform/tasks/Sleep.h>

namespace ui = platform::declarative;

ui::Element FidoUI::PanelHeader::body(ui::Scope<State>& scope) const {
    // Both conditions are needed: a header whose `pulse` is turned off while the flag is still set
    // goes back to its resting size and opacity.
    const bool pulsing = pulse && scope.state().isPulsing;
    auto handle = scope.handle();
    if (pulse) {
        scope.onAppear([handle] {
            // The flag is set once; the repeating animation then carries the icon between scale
            // 1.0 and 1.1 and opacity 1.0 and 0.7. Setting it on appearance gives the animation a
            // change to start from.
            ui::withAnimation(ui::Animation::easeInOut(1.0).repeatForever(true),
                              [&] { handle.update([](State& state) { state.isPulsing = true; }); });
        });
    }
    // Resets the flag without animation, so that the next appearance finds it false and its change
    // to true starts the pulse again.
    scope.onDisappear(
        [handle] { ui::withoutAnimation([&] { handle.update([](State& state) { state.isPulsing = false; }); }); });

    std::vector<ui::Element> children;
    children.push_back(ui::image(icon)
                           .font(36)
                           .foreground(ui::Foreground::of(tint))
                           .scaleEffect(pulsing ? 1.1 : 1.0)
                           .opacity(pulsing ? 0.7 : 1.0)
                           .accessibilityHidden()
                           .padding(ui::Edge::bottom, 16));
    auto titleText = ui::text(title).font(ui::TextStyle::title3).bold().padding(ui::Edge::bottom, 8);
    // The result is dropped here and below: the code relies on a modifier changing the element it
    // is called on.
    if (titleIdentifier) titleText.accessibilityIdentifier(*titleIdentifier);
    children.push_back(titleText);
    if (subtitle) {
        auto subtitleText = ui::text(*subtitle)
                                .font(ui::TextStyle::subheadline)
                                .foreground(ui::Foreground::secondary())
                                .multilineTextAlignment(ui::TextAlignment::center)
                                .padding(ui::Edge::bottom, subtitleBottomPadding);
        if (subtitleIdentifier) subtitleText.accessibilityIdentifier(*subtitleIdentifier);
        children.push_back(subtitleText);
    }
    return ui::vstack(ui::HorizontalAlignment::center, 0, std::move(children));
}

ui::Element FidoUI::PrimaryButton::body(ui::Scope<ui::NoState>&) const {
    // The title keeps its place while hidden, so the button keeps its size.
    auto title = ui::text(label).frame(ui::infinity, ui::HorizontalAlignment::center).opacity(isLoading ? 0 : 1);
    // Loading is kept apart from `disabled`: the spinner lies over the hidden title and hit
    // testing is turned off, but the button is not marked disabled for it.
    if (isLoading) title.overlay(ui::progress().controlSize(ui::ControlSize::small).tint(platform::Color::white()));
    return ui::button(title, action)
        .buttonStyle(ui::ButtonStyle::borderedProminent)
        .controlSize(ui::ControlSize::large)
        .keyboardShortcut(ui::KeyboardShortcut::defaultAction)
        .disabled(disabled)
        .allowsHitTesting(!isLoading)
        .accessibilityIdentifier(identifier);
}

ui::Element FidoUI::SecondaryButton::body(ui::Scope<ui::NoState>&) const {
    auto element = ui::button(ui::text(label).frame(ui::infinity, ui::HorizontalAlignment::center), action, role)
                       .buttonStyle(ui::ButtonStyle::bordered)
                       .controlSize(ui::ControlSize::large);
    // The shortcut follows the role, so a plain alternative such as the PIN button leaves it free
    // for CancelButton, which takes it unconditionally. A panel should hold one of the two.
    if (role == ui::ButtonRole::cancel) element.keyboardShortcut(ui::KeyboardShortcut::cancelAction);
    return element.accessibilityIdentifier(identifier);
}

ui::Element FidoUI::CancelButton::body(ui::Scope<ui::NoState>&) const {
    return ui::button(ui::text(label), action, ui::ButtonRole::cancel)
        .buttonStyle(ui::ButtonStyle::plain)
        .foreground(ui::Foreground::secondary())
        .keyboardShortcut(ui::KeyboardShortcut::cancelAction)
        .accessibilityIdentifier(identifier);
}

ui::Element FidoUI::ValidationText::body(ui::Scope<ui::NoState>&) const {
    // A missing message is drawn as a space so that the line keeps its height and the buttons
    // below do not jump when a text appears.
    auto line = ui::text(message.value_or(" "))
                    .font(ui::TextStyle::caption)
                    .foreground(isError ? ui::Foreground::of(platform::Color::systemRed())
                                        : ui::Foreground::secondary())
                    .multilineTextAlignment(ui::TextAlignment::center)
                    .lineLimit(2, true)
                    .padding(ui::Edge::bottom, 8);
    const std::string said = message.value_or("");
    // Colour alone does not reach a screen reader, so an error is also announced as one. The blank
    // line is hidden from accessibility and gets no identifier, so it cannot be taken for a
    // message.
    line.accessibilityLabel(isError ? passkeys::detail::localizedFormat("Error: %@", {said}) : said);
    if (message && identifier) line.accessibilityIdentifier(*identifier);
    if (!message) line.accessibilityHidden();
    return line;
}

namespace passkeys::detail {

namespace {

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the sleep.
platform::Task<void> callAfter(double seconds, std::function<void()> action) {
    try {
        co_await platform::sleep(seconds);
    } catch (const platform::CancellationError&) {
        // The view left the screen: nothing to continue.
    }
    // This check is what stops the action after a cancelled sleep, since the exception ends in the
    // handler above. It also covers a cancellation that arrives once the sleep is over.
    if (!platform::isTaskCancelled()) action();
}

}  // namespace

void callWhileShownAfter(ui::ScopeBase& scope, double seconds, std::function<void()> action) {
    // The lambda is no coroutine itself: it passes its captures on as arguments, so the running
    // task does not depend on the lambda staying alive.
    scope.task([seconds, action] { return callAfter(seconds, action); });
}

ui::Element panelBody(std::vector<ui::Element> children) {
    return ui::vstack(ui::HorizontalAlignment::center, 0, std::move(children))
        .padding(ui::Edge::horizontal, 24)
        .padding(ui::Edge::vertical, 32);
}

}  // namespace passkeys::detail
