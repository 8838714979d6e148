#pragma once

#include <functional>
#include <string>

#include <OrvexSDKKit/passkeys/panels/PINComponents.h>
#include <OrvexSDKKit/passkeys/panels/detail/PanelHelpers.h>

namespace passkeys::detail {

// A row of a PIN form: the field row bound to the form's state, with its
// identifier, its Return action and its bottom padding, locked while the
// form's submission is in flight.
template <class S, class F>
platform::declarative::Element pinFormRow(platform::declarative::Scope<S>& scope, std::string label,
                                          std::string S::*text, bool S::*visible, F focusValue,
                                          std::string toggleIdentifier, std::string rowIdentifier, double bottomPadding,
                                          bool isLoading, std::function<void()> onReturn) {
    namespace ui = platform::declarative;
    auto handle = scope.handle();
    return scope
        .view(FidoUI::PINFieldRow<F>{std::move(label), pinBinding(handle, text), scope.binding(visible),
                                     scope.binding(&S::focusedField), focusValue, std::move(toggleIdentifier)})
        .accessibilityIdentifier(std::move(rowIdentifier))
        .onSubmit(std::move(onReturn))
        .padding(ui::Edge::bottom, bottomPadding)
        .disabled(isLoading);
}

}  // namespace passkeys::detail
