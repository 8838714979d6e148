#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>
#include <string>

#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/fido/KeyClientError.h>

// How a ceremony ends when it does not succeed: the key client's failure, or
// cancelled. As a platform error its domain is "OrvexSDKKit.FidoUI.Error", its code the
// case's position and its description the message of the error table's row.
class ORVEXSDKKIT_EXPORT FidoUI::Error : public platform::ErrorException {
public:
    enum class Kind : std::int32_t { webAuthn, cancelled };

    static Error webAuthn(platform::fido::KeyClientError clientError);
    static Error cancelled();

    Kind kind() const { return kind_; }
    bool isCancelled() const { return kind_ == Kind::cancelled; }
    // Present for webAuthn.
    const std::optional<platform::fido::KeyClientError>& clientError() const { return clientError_; }
    std::string errorDescription() const { return error()->localizedDescription(); }

private:
    Error(Kind kind, std::optional<platform::fido::KeyClientError> clientError);

    Kind kind_;
    std::optional<platform::fido::KeyClientError> clientError_;
};
