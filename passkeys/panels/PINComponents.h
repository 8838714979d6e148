#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/platform/declarative/ViewHost.h>

namespace passkeys::detail {
// The show/hide button of a PIN row (panels/PINComponents.cpp); the row is
// only ever made inside the library.
ORVEXSDKKIT_EXPORT platform::declarative::Element pinVisibilityToggle(platform::declarative::Binding<bool> isVisible,
                                                                      const std::optional<std::string>& identifier);
}  // namespace passkeys::detail

// One PIN input with its show/hide toggle, masked unless `isVisible`. The
// containing panel owns every value and attaches Return handling and the
// row's identifier; `F` is its focus key.
template <class F>
struct ORVEXSDKKIT_EXPORT FidoUI::PINFieldRow {
    std::string label;
    platform::declarative::Binding<std::string> text;
    platform::declarative::Binding<bool> isVisible;
    platform::declarative::Binding<std::optional<F>> focusedField;
    F focusValue;
    std::optional<std::string> visibilityToggleIdentifier;

    platform::declarative::Element body(platform::declarative::Scope<platform::declarative::NoState>&) const {
        namespace ui = platform::declarative;
        auto input = isVisible() ? ui::textField(label, text) : ui::secureField(label, text);
        input.focused(ui::focusLink(focusedField, focusValue));
        return ui::hstack(ui::VerticalAlignment::center, 4,
                          {input, passkeys::detail::pinVisibilityToggle(isVisible, visibilityToggleIdentifier)});
    }
};

// Confirms a PIN set or changed and continues by itself 2 seconds after it
// came on screen (Continue continues at once, and the timer still runs).
struct ORVEXSDKKIT_EXPORT FidoUI::PINConfirmationPanel {
    struct State {
        bool didAppear = false;
    };

    std::string title;
    std::string message;
    std::string titleIdentifier;
    std::string subtitleIdentifier;
    std::string continueIdentifier;
    std::function<void()> onContinue;

    platform::declarative::Element body(platform::declarative::Scope<State>& scope) const;
};
