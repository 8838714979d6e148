#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string_view>

namespace platform {

// A broken precondition: writes the message to standard error and aborts.
// Every "stops the program" of the framework goes through here so that death
// tests can match the message.
[[noreturn]] ORVEXSDKKIT_EXPORT void fatal(std::string_view message);

}  // namespace platform
