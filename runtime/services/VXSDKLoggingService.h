/*
 * Declares the accessor for the host's logger, whose class is only forward-declared here.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/runtime/services/VXServiceTypes.h>

// The host's logging service.
class ORVEXSDKKIT_EXPORT VXSDKLoggingService {
public:
    virtual ~VXSDKLoggingService() = default;
    virtual std::shared_ptr<VXLogger> logger() = 0;
};
