/*
 * Bundles a key's algorithm identifier, status and error message into one record that is filled at
 * construction and then only read.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <optional>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/runtime/hostrecords/VXPrivateKeyStatus.h>

// What the host found out about a private key. Immutable.
class ORVEXSDKKIT_EXPORT VXPrivateKeyInformation : public platform::Object {
public:
    VXPrivateKeyInformation(std::optional<std::string> algorithmID, VXPrivateKeyStatus status,
                            std::optional<std::string> errorMessage);
    VXPrivateKeyInformation() = delete;

    // An empty optional means that no text was given, which differs from an empty string; test it
    // before dereferencing.
    const std::optional<std::string>& algorithmID() const { return algorithmID_; }
    VXPrivateKeyStatus status() const { return status_; }
    const std::optional<std::string>& errorMessage() const { return errorMessage_; }

private:
    std::optional<std::string> algorithmID_;
    VXPrivateKeyStatus status_;
    std::optional<std::string> errorMessage_;
};
