/*
 * Shakes a view sideways whenever a trigger number changes, by animating a counter whose
 * fractional part sets the horizontal offset.
 */
#include <OrvexSDKKit/passkeys/panels/ShakeEffect.h>

#include <OrvexSDKKit/passkeys/panels/detail/PanelHelpers.h>

#include <cmath>
#include <numbers>

namespace ui = platform::declarative;

platform::Point FidoUI::ShakeEffect::offset() const {
    // Only the fraction counts, so each whole number is a rest position. At 0.125 the sine is 1
    // and the offset about 22 points to the right.
    const double t = animatableData - std::floor(animatableData);
    const double amplitude = 30 * std::exp(-2.5 * t);
    return {amplitude * std::sin(4 * std::numbers::pi * t), 0};
}

ui::Element FidoUI::ShakeModifier::body(ui::Scope<State>& scope) const {
    auto handle = scope.handle();
    scope.onChange<std::int64_t>(trigger, [handle](const std::int64_t&, const std::int64_t&) {
        ui::withAnimation(ui::Animation::easeOut(0.5), [&] {
            // Counts from the target, not the value on screen, so a trigger during a running shake
            // still ends on a whole number, at offset 0.
            handle.update([](State& state) { state.shakeAmount.set(state.shakeAmount.target() + 1); });
        });
    });
    ui::Element shaken = content;
    shaken.geometryEffect({[handle] {
                               // The state may already be gone when this is evaluated; 0.0 then
                               // means no offset.
                               auto* state = handle.get();
                               return state ? state->shakeAmount.presentation(ui::animationClockNow()) : 0.0;
                           },
                           [](double data) { return ShakeEffect{data}.offset(); }});
    return shaken;
}

namespace passkeys::detail {

ui::Element shake(ui::ScopeBase& scope, ui::Element content, std::int64_t trigger) {
    return scope.view(FidoUI::ShakeModifier{std::move(content), trigger});
}

}  // namespace passkeys::detail
