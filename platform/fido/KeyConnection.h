#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/fido/AuthenticatorInfo.h>
#include <OrvexSDKKit/platform/tasks/Task.h>

namespace platform::fido {

// An open connection to one security key on USB HID.
class ORVEXSDKKIT_EXPORT KeyConnection {
public:
    virtual ~KeyConnection() = default;

    // Closes the connection (a pending read or write ends at once); `error`,
    // when given, is what waitUntilClosed() answers. Cannot fail; closing a
    // closed connection does nothing.
    virtual Task<void> close(std::exception_ptr error = nullptr) = 0;
    // Returns once the connection has closed for any reason (key removed,
    // transport broken, close()), with the closing error if there was one.
    virtual Task<std::exception_ptr> waitUntilClosed() = 0;
    virtual bool isClosed() const = 0;
};

using KeyConnectionPtr = std::shared_ptr<KeyConnection>;

// The PIN/UV auth protocol versions of CTAP 2.1.
enum class PinUvAuthProtocol : std::int32_t { one = 1, two = 2 };

// A CTAP2 session over a key connection. Its calls fail with KeySessionError;
// once the connection is gone, with its connectionClosed kind.
class ORVEXSDKKIT_EXPORT KeySession {
public:
    virtual ~KeySession() = default;

    virtual Task<AuthenticatorInfo> getInfo() = 0;
    // Without a protocol the session picks one the key supports. The PIN
    // texts are wiped from the session's own buffers once sent.
    virtual Task<void> setPIN(std::string pin, std::optional<PinUvAuthProtocol> protocol) = 0;
    virtual Task<void> changePIN(std::string currentPIN, std::string newPIN,
                                 std::optional<PinUvAuthProtocol> protocol) = 0;
};

using KeySessionPtr = std::shared_ptr<KeySession>;

}  // namespace platform::fido
