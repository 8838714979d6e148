#pragma once

#include "runtime/services/VXServiceTypes.h"

// The host's management-server service.
class VXSDKOrvexServerService {
public:
    virtual ~VXSDKOrvexServerService() = default;
    virtual platform::URL orvexServerWebsiteURL() = 0;
    virtual std::shared_ptr<VXOrvexServerExecutor> executorWithEndpoint(
        const std::shared_ptr<VXOrvexServerEndpoint>& endpoint, const std::shared_ptr<VXOrvexServerTarget>& target,
        const std::shared_ptr<VXOrvexServerCommand>& command) = 0;
};
