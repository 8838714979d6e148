/*
 * Gives log levels their names and marks and checks raw numbers coming in, all against one table
 * whose position is the level's raw value. The order of the rows must therefore follow the
 * enumeration.
 */
#include <OrvexSDKKit/core/VXLogLevel.h>

#include <array>
#include <string>

namespace {

struct LevelText {
    std::string_view name;
    std::string_view symbol;
};

// Indexed by the raw value.
constexpr std::array<LevelText, 6> levels = {{
    {"Activity", "=i= "},
    {"Information", "=i= "},
    {"Warning", "=!= "},
    {"Error", "=x= "},
    {"Debug", "=o= "},
    {"Verbose", "=o= "},
}};

// Null for a value outside the table. The index is converted to an unsigned type only after the
// range test, as -1 would otherwise become a huge position.
const LevelText* textOf(VXLogLevel level) {
    auto raw = rawValue(level);
    return raw >= 0 && raw < static_cast<std::int64_t>(levels.size()) ? &levels[static_cast<std::size_t>(raw)]
                                                                      : nullptr;
}

}  // namespace

// The upper bound follows the table's size: 5 gives verbose, 6 gives nothing.
std::optional<VXLogLevel> VXLogLevelFromRawValue(std::int64_t rawValue) {
    if (rawValue < 0 || rawValue >= static_cast<std::int64_t>(levels.size())) return std::nullopt;
    return static_cast<VXLogLevel>(rawValue);
}

std::string VXLogLevelString(VXLogLevel level) {
    if (auto text = textOf(level)) return std::string(text->name);
    return std::to_string(rawValue(level));
}

std::string_view VXLogLevelSymbol(VXLogLevel level) {
    if (auto text = textOf(level)) return text->symbol;
    return "=?= ";
}
