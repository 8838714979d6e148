/*
 * Declares the reading of private-key information from key content held in memory.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/runtime/services/VXServiceTypes.h>

// The host's private-key service.
class ORVEXSDKKIT_EXPORT VXSDKPrivateKeyService {
public:
    virtual ~VXSDKPrivateKeyService() = default;
    // Takes the bytes rather than a path, so loading a file is the caller's job.
    virtual std::shared_ptr<VXPrivateKeyInformation> privateKeyInformationWithKeyContent(
        const platform::Data& keyContent, const std::string& passphrase) = 0;
};
