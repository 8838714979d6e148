#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace platform::fido {

// A failure of a CTAP2 session call or of opening a key connection.
class ORVEXSDKKIT_EXPORT KeySessionError : public std::exception {
public:
    enum class Kind : std::int32_t {
        // The connection to the key is gone (removed, closed, the device broke).
        connectionClosed,
        // The key answered with a CTAP2 status other than success.
        ctapStatus,
        // Sending or receiving failed while the connection stayed open, or the
        // key did not answer in time.
        transport,
        // The key's answer could not be read.
        invalidResponse,
    };

    KeySessionError(Kind kind, std::string message);
    static KeySessionError ctap(std::uint8_t status);

    Kind kind() const { return kind_; }
    std::optional<std::uint8_t> ctapStatus() const { return status_; }
    bool isConnectionClosed() const { return kind_ == Kind::connectionClosed; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    Kind kind_;
    std::optional<std::uint8_t> status_;
    std::string message_;
};

// Opening a connection failed: no key present, the key busy or refused.
class ORVEXSDKKIT_EXPORT KeyConnectionError : public std::exception {
public:
    enum class Kind : std::int32_t { noKeyPresent, accessDenied, openFailed };
    KeyConnectionError(Kind kind, std::string message);
    Kind kind() const { return kind_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    Kind kind_;
    std::string message_;
};

}  // namespace platform::fido
