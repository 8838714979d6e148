#pragma once

#include "platform/Data.h"
#include "runtime/services/VXServiceTypes.h"

// The host's private-key service.
class VXSDKPrivateKeyService {
public:
    virtual ~VXSDKPrivateKeyService() = default;
    virtual std::shared_ptr<VXPrivateKeyInformation> privateKeyInformationWithKeyContent(
        const platform::Data& keyContent, const std::string& passphrase) = 0;
};
