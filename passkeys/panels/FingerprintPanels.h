#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/platform/declarative/ViewHost.h>

// Asks for a touch of the fingerprint sensor; offers the PIN when the owner
// gives a way to switch.
struct ORVEXSDKKIT_EXPORT FidoUI::FingerprintPanel {
    std::function<void()> onCancel;
    std::optional<std::function<void()>> onUsePIN;

    platform::declarative::Element body(platform::declarative::Scope<platform::declarative::NoState>& scope) const;
};

// After a rejected fingerprint: why, how many attempts remain, and the
// choices to try again, use the PIN or cancel.
struct ORVEXSDKKIT_EXPORT FidoUI::FingerprintRetryPanel {
    std::string errorMessage;
    std::int64_t retries = 0;
    std::function<void()> onRetryUV;
    std::function<void()> onUsePIN;
    std::function<void()> onCancel;

    platform::declarative::Element body(platform::declarative::Scope<platform::declarative::NoState>& scope) const;
};

// Fingerprint verification is blocked: the PIN is the way on.
struct ORVEXSDKKIT_EXPORT FidoUI::FingerprintLockedPanel {
    std::function<void()> onUsePIN;
    std::function<void()> onCancel;

    platform::declarative::Element body(platform::declarative::Scope<platform::declarative::NoState>& scope) const;
};
