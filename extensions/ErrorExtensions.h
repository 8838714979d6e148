#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <string>

#include <OrvexSDKKit/platform/base/Error.h>

// The framework's way of building errors for the host. The one-argument form
// takes the framework bundle's identifier as domain ("N/A" when it has none),
// looked up on every call.
ORVEXSDKKIT_EXPORT platform::ErrorPtr vx_errorWithDescription(const std::string& description);
ORVEXSDKKIT_EXPORT platform::ErrorPtr vx_errorWithDescription(const std::string& description,
                                                              const std::string& domain);
ORVEXSDKKIT_EXPORT platform::ErrorPtr vx_errorWithDescription(const std::string& description, const std::string& domain,
                                                              std::int64_t code);
// The underlying error may be null; then the user information has no entry
// for it.
ORVEXSDKKIT_EXPORT platform::ErrorPtr vx_errorWithDescription(const std::string& description, const std::string& domain,
                                                              std::int64_t code, platform::ErrorPtr underlyingError);
