/*
 * Builds a log entry's text by appending in a fixed order; without a category its slot stays empty
 * but both separators remain, so readers find the same layout.
 */
#include <OrvexSDKKit/runtime/logging/detail/VXLogLine.h>

std::string VXLogLine(const std::string& message, VXLogLevel level, const VXLogCategoryPtr& category,
                      const std::string& details, bool useLogLevelSymbols) {
    std::string line;
    if (useLogLevelSymbols) line += VXLogLevelSymbol(level);
    line += VXLogLevelString(level);
    line += " - ";
    if (category) line += category->description();
    line += " - ";
    line += message;
    if (!details.empty()) {
        line += " - Details:\n ";
        line += details;
    }
    return line;
}
