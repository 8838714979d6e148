#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/platform/declarative/ViewHost.h>
#include <OrvexSDKKit/platform/graphics/Color.h>

// The pieces every passkey panel is built from. They show the texts they
// are given as they are: the panels localise them first.

// A large symbol, a bold title and an optional explanatory line.
struct ORVEXSDKKIT_EXPORT FidoUI::PanelHeader {
    struct State {
        bool isPulsing = false;
    };

    std::string icon;
    platform::ColorPtr tint;
    // The symbol swells and fades once a second each way while shown.
    bool pulse = false;
    std::string title;
    std::optional<std::string> subtitle;
    double subtitleBottomPadding = 0;
    std::optional<std::string> titleIdentifier;
    std::optional<std::string> subtitleIdentifier;

    platform::declarative::Element body(platform::declarative::Scope<State>& scope) const;
};

// The full-width prominent main action; answers Return. While loading it
// shows a spinner in place of its title and ignores clicks.
struct ORVEXSDKKIT_EXPORT FidoUI::PrimaryButton {
    std::string label;
    std::string identifier;
    bool disabled = false;
    bool isLoading = false;
    std::function<void()> action;

    platform::declarative::Element body(platform::declarative::Scope<platform::declarative::NoState>& scope) const;
};

// The full-width bordered second choice; with the cancel role it answers
// Escape.
struct ORVEXSDKKIT_EXPORT FidoUI::SecondaryButton {
    std::string label;
    std::string identifier;
    std::optional<platform::declarative::ButtonRole> role;
    std::function<void()> action;

    platform::declarative::Element body(platform::declarative::Scope<platform::declarative::NoState>& scope) const;
};

// Plain secondary text that cancels; answers Escape.
struct ORVEXSDKKIT_EXPORT FidoUI::CancelButton {
    std::string label;
    std::string identifier;
    std::function<void()> action;

    platform::declarative::Element body(platform::declarative::Scope<platform::declarative::NoState>& scope) const;
};

// A line of up to two lines for an error (red) or a hint; it keeps the room
// of two lines even when blank.
struct ORVEXSDKKIT_EXPORT FidoUI::ValidationText {
    std::optional<std::string> message;
    bool isError = false;
    std::optional<std::string> identifier;

    platform::declarative::Element body(platform::declarative::Scope<platform::declarative::NoState>& scope) const;
};
