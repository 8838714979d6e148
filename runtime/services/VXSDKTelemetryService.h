/*
 * Declares event tracking in three overloads: the name alone, with a property map, or with one
 * string.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/runtime/services/VXServiceTypes.h>

// The host's telemetry service.
class ORVEXSDKKIT_EXPORT VXSDKTelemetryService {
public:
    virtual ~VXSDKTelemetryService() = default;
    virtual void trackEvent(const std::string& eventName) = 0;
    virtual void trackEvent(const std::string& eventName, const std::map<std::string, std::string>& properties) = 0;
    // A string as second argument selects this overload; the other needs a map.
    virtual void trackEvent(const std::string& eventName, const std::string& property) = 0;
};
