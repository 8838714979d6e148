#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/passkeys/ceremony/detail/WipedText.h>
#include <OrvexSDKKit/platform/declarative/ViewHost.h>

namespace passkeys::detail {

// The padding every panel body has: 24 points left and right, 32 points top
// and bottom.
platform::declarative::Element panelBody(std::vector<platform::declarative::Element> children);

// Calls `action` `seconds` after the view came on screen, unless it left
// first (its task is cancelled then).
void callWhileShownAfter(platform::declarative::ScopeBase& scope, double seconds, std::function<void()> action);

// Sets the state's `didAppear` when the view comes on screen; that change
// plays `cue`.
template <class S>
void playCueOnAppearance(platform::declarative::Scope<S>& scope,
                         std::optional<platform::declarative::SensoryFeedback> cue) {
    scope.template sensoryFeedback<bool>(
        scope.state().didAppear,
        [cue](const bool&, const bool&) -> std::optional<platform::declarative::SensoryFeedback> { return cue; });
    auto handle = scope.handle();
    scope.onAppear([handle] { handle.update([](S& state) { state.didAppear = true; }); });
}

// `content` shaken once per change of `trigger`; the layout around it stays.
platform::declarative::Element shake(platform::declarative::ScopeBase& scope, platform::declarative::Element content,
                                     std::int64_t trigger);

// PINs are counted in user-perceived characters and compared by canonical
// equivalence; no maximum length or character class applies.
std::int64_t pinLength(const std::string& pin);
bool pinsEqual(const std::string& pin, const std::string& other);
// Whether a new PIN and its repetition may be submitted: long enough,
// repeated, and the same.
bool canSubmitNewPIN(const std::string& newPin, const std::string& repeatPin, std::int64_t minLength);

// The show/hide button of a PIN row: the symbol shows the current state,
// the spoken label offers the other.
ORVEXSDKKIT_EXPORT platform::declarative::Element pinVisibilityToggle(platform::declarative::Binding<bool> isVisible,
                                                                      const std::optional<std::string>& identifier);

// A binding to a PIN held in view state whose replaced texts are wiped.
template <class S>
platform::declarative::Binding<std::string> pinBinding(const platform::declarative::StateHandle<S>& handle,
                                                       std::string S::*member) {
    return {[handle, member] {
                auto* state = handle.get();
                return state ? state->*member : std::string();
            },
            [handle, member](std::string value) {
                handle.update([&](S& state) {
                    wipe(state.*member);
                    state.*member = std::move(value);
                });
                wipe(value);
            }};
}

}  // namespace passkeys::detail
