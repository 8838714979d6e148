/*
 * Carries a status, an error code and an optional message from setStatus() to the delegate. It has
 * no setters, so a delegate may keep the shared object and its values stay those of that one
 * change, even after the session moves on.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/runtime/sessions/VXConnectionStatus.h>

// One status change of a session, as its delegate hears of it.
class ORVEXSDKKIT_EXPORT VXConnectionStatusInformation : public platform::Object {
public:
    // Code 0 and no message are the defaults when only a status is given.
    explicit VXConnectionStatusInformation(VXConnectionStatus status, std::int64_t errorCode = 0,
                                           std::optional<std::string> errorMessage = std::nullopt)
        : status_(status), errorCode_(errorCode), errorMessage_(std::move(errorMessage)) {}
    VXConnectionStatusInformation() = delete;

    VXConnectionStatus status() const { return status_; }
    std::int64_t errorCode() const { return errorCode_; }
    // Absent and empty are different: nullopt means no message was passed.
    const std::optional<std::string>& errorMessage() const { return errorMessage_; }

private:
    VXConnectionStatus status_;
    std::int64_t errorCode_;
    std::optional<std::string> errorMessage_;
};
