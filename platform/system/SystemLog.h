#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <string_view>

namespace platform {

// The system log. Each call is one entry, written in one piece to standard
// error with the time, the program's name and its process and thread
// ("2024-05-01 12:00:00.123 host[812:815] text"). The text is data, never a
// format.
ORVEXSDKKIT_EXPORT void systemLog(std::string_view text);

// Tests (and hosts with a log of their own) receive the bare entries
// instead; an empty function restores standard error.
using SystemLogSink = std::function<void(std::string_view text)>;
ORVEXSDKKIT_EXPORT void setSystemLogSink(SystemLogSink sink);

}  // namespace platform
