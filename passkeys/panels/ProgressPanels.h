#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <optional>

#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/platform/declarative/ViewHost.h>

// No key is connected yet: asks for one; offers Cancel only with an action.
struct ORVEXSDKKIT_EXPORT FidoUI::WaitingForKeyPanel {
    std::optional<std::function<void()>> onCancel;

    platform::declarative::Element body(platform::declarative::Scope<platform::declarative::NoState>& scope) const;
};

// The key is working: a spinner and a request not to remove it.
struct ORVEXSDKKIT_EXPORT FidoUI::ProcessingPanel {
    platform::declarative::Element body(platform::declarative::Scope<platform::declarative::NoState>& scope) const;
};

// The key waits for a touch: a hand over a circle that pulses while shown.
struct ORVEXSDKKIT_EXPORT FidoUI::TouchPromptPanel {
    struct State {
        bool isPulsing = false;
    };

    std::function<void()> onCancel;

    platform::declarative::Element body(platform::declarative::Scope<State>& scope) const;
};
