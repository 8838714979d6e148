#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <optional>

#include <OrvexSDKKit/passkeys/ceremony/ErrorInfo.h>
#include <OrvexSDKKit/passkeys/ceremony/PanelModel.h>
#include <OrvexSDKKit/platform/declarative/ViewHost.h>

// A failure, tinted by its severity, with Retry and Cancel when it may be
// retried and OK otherwise; its haptic cue plays when it comes on screen.
struct ORVEXSDKKIT_EXPORT FidoUI::ErrorPanel {
    struct State {
        bool didAppear = false;
    };

    FidoUI::ErrorInfo info;
    std::optional<std::function<void()>> onRetry;
    std::function<void()> onDismiss;

    static platform::ColorPtr tint(FidoUI::ErrorInfo::Severity severity);
    static std::optional<platform::declarative::SensoryFeedback> cue(FidoUI::ErrorInfo::Severity severity);
    platform::declarative::Element body(platform::declarative::Scope<State>& scope) const;
};

// A finished registration or sign-in; plays the success cue and dismisses
// itself 2 seconds after it came on screen.
struct ORVEXSDKKIT_EXPORT FidoUI::SuccessPanel {
    struct State {
        bool didAppear = false;
    };

    FidoUI::PanelModel::Operation operation = FidoUI::PanelModel::Operation::registration;
    bool wasWired = false;
    std::function<void()> onDismiss;

    platform::declarative::Element body(platform::declarative::Scope<State>& scope) const;
};
