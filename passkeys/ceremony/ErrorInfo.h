#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>
#include <string>

#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/platform/fido/KeyClientError.h>

// What the error panel shows for a failure, and whether trying again can help.
struct ORVEXSDKKIT_EXPORT FidoUI::ErrorInfo {
    enum class Severity : std::int32_t { critical, warning, info };

    std::string title;
    std::string message;
    // A symbol name; not localised.
    std::string icon;
    Severity severity = Severity::critical;
    bool isRetryable = false;

    ErrorInfo(std::string title, std::string message, std::string icon, Severity severity, bool isRetryable);
    // The row of the table for the error's kind; the data it carries plays no part.
    explicit ErrorInfo(const platform::fido::KeyClientError& clientError);

    static ErrorInfo cancelled();
    static ErrorInfo uvBlocked();
    // With a service name the message names it; the message (both forms) comes
    // from the host application's main bundle.
    static ErrorInfo noCredentials(const std::optional<std::string>& serviceName = std::nullopt);

    bool operator==(const ErrorInfo&) const = default;
};
