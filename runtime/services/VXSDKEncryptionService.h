/*
 * Declares string encryption and its counterpart; only decryptString takes an error pointer,
 * separate from its string result.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/runtime/services/VXServiceTypes.h>

// The host's encryption service.
class ORVEXSDKKIT_EXPORT VXSDKEncryptionService {
public:
    virtual ~VXSDKEncryptionService() = default;
    virtual std::string encryptString(const std::string& text) = 0;
    virtual std::string decryptString(const std::string& text, platform::ErrorPtr* error) = 0;
};
