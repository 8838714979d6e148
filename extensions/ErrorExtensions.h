#pragma once

#include <cstdint>
#include <string>

#include "platform/Error.h"

// The framework's way of building errors for the host. The one-argument form
// takes the framework bundle's identifier as domain ("N/A" when it has none),
// looked up on every call.
platform::ErrorPtr vx_errorWithDescription(const std::string& description);
platform::ErrorPtr vx_errorWithDescription(const std::string& description, const std::string& domain);
platform::ErrorPtr vx_errorWithDescription(const std::string& description, const std::string& domain,
                                           std::int64_t code);
// The underlying error may be null; then the user information has no entry
// for it.
platform::ErrorPtr vx_errorWithDescription(const std::string& description, const std::string& domain,
                                           std::int64_t code, platform::ErrorPtr underlyingError);
