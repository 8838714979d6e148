#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace platform::fido {

// How a ceremony with the security key failed, as the key client reports it.
// Some kinds carry data of their own: the retries left after a rejected PIN or
// fingerprint, the CTAP2 status of a key error, the text of an internal error.
class ORVEXSDKKIT_EXPORT KeyClientError : public std::exception {
public:
    enum class Kind : std::int32_t {
        invalidRequest,
        unsupportedAlgorithm,
        credentialExcluded,
        cancelled,
        timeout,
        pinRejected,
        uvRejected,
        uvBlocked,
        pinBlocked,
        pinAuthBlocked,
        pinNotSet,
        pinComplexity,
        forcePinChange,
        pinTokenExpired,
        notSupported,
        storageFull,
        noCredentials,
        authenticatorNotAvailable,
        ctapError,
        internalError,
    };
    static constexpr int kindCount = 20;

    explicit KeyClientError(Kind kind, std::string message = {});

    static KeyClientError pinRejected(std::int64_t retriesRemaining);
    static KeyClientError uvRejected(std::int64_t retriesRemaining);
    static KeyClientError ctapError(std::uint8_t status);
    static KeyClientError internalError(std::string message);

    Kind kind() const { return kind_; }
    std::optional<std::int64_t> retriesRemaining() const { return retries_; }
    std::optional<std::uint8_t> ctapStatus() const { return status_; }
    const std::string& message() const { return message_; }
    // The kind's name, then the message or the data, for logs and tests;
    // never a secret.
    const char* what() const noexcept override { return what_.c_str(); }

private:
    static KeyClientError withRetries(Kind kind, std::int64_t retriesRemaining);
    void describe();

    Kind kind_;
    std::string message_;
    std::optional<std::int64_t> retries_;
    std::optional<std::uint8_t> status_;
    std::string what_;
};

ORVEXSDKKIT_EXPORT std::string_view keyClientErrorKindName(KeyClientError::Kind kind);

}  // namespace platform::fido
