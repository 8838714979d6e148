#pragma once

#include "runtime/services/VXServiceTypes.h"

// The host's logging service.
class VXSDKLoggingService {
public:
    virtual ~VXSDKLoggingService() = default;
    virtual std::shared_ptr<VXLogger> logger() = 0;
};
