#pragma once

#include <string>

#include <OrvexSDKKit/core/VXLogCategory.h>
#include <OrvexSDKKit/core/VXLogLevel.h>

// The one line that the framework's text sinks write for an entry:
// [symbol] level " - " category " - " message [" - Details:\n " details].
// Details count as present when they hold any character at all.
std::string VXLogLine(const std::string& message, VXLogLevel level, const VXLogCategoryPtr& category,
                      const std::string& details, bool useLogLevelSymbols);
