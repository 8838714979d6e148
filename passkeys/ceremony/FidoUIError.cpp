/*
 * Builds the two ceremony errors through one private constructor, so the platform error's code and
 * message come from the same kind and client error that the object stores.
 */
#include <OrvexSDKKit/passkeys/ceremony/FidoUIError.h>

#include <OrvexSDKKit/passkeys/ceremony/ErrorInfo.h>

namespace {

platform::ErrorPtr platformError(FidoUI::Error::Kind kind, const std::optional<platform::fido::KeyClientError>& e) {
    auto info = e ? FidoUI::ErrorInfo(*e) : FidoUI::ErrorInfo::cancelled();
    return platform::Error::make("OrvexSDKKit.FidoUI.Error", static_cast<std::int64_t>(kind), info.message);
}

}  // namespace

// The base class is initialised first, so platformError reads clientError before the member
// initialiser moves it away.
FidoUI::Error::Error(Kind kind, std::optional<platform::fido::KeyClientError> clientError)
    : ErrorException(platformError(kind, clientError)), kind_(kind), clientError_(std::move(clientError)) {}

FidoUI::Error FidoUI::Error::webAuthn(platform::fido::KeyClientError clientError) {
    return Error(Kind::webAuthn, std::move(clientError));
}

FidoUI::Error FidoUI::Error::cancelled() { return Error(Kind::cancelled, std::nullopt); }
