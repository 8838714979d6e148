/*
 * Declares one call that shows a credential picker and hands back a credential.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/runtime/services/VXServiceTypes.h>

// The host's credential service.
class ORVEXSDKKIT_EXPORT VXSDKCredentialService {
public:
    virtual ~VXSDKCredentialService() = default;
    // The user name and password are adjacent strings, so their order matters. The result is a
    // pointer that can be empty.
    virtual std::shared_ptr<VXEffectiveCredential> showCredentialPickerModalWithTitle(
        const std::string& title, const std::string& subtitle,
        const std::shared_ptr<platform::Image>& customHeaderImage, bool showRequestPermissions,
        const std::string& searchString, const std::string& preFilledUsername,
        const std::string& preFilledPassword) = 0;
};
