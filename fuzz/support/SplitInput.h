#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <OrvexSDKKit/platform/text/Text.h>

namespace fuzz {

// Up to `count` texts ended by a zero byte, then the rest.
inline std::pair<std::vector<std::string>, std::string_view> splitArguments(std::string_view input, std::size_t count) {
    std::vector<std::string> arguments;
    while (arguments.size() < count) {
        const auto end = input.find('\0');
        if (end == std::string_view::npos) break;
        arguments.emplace_back(input.substr(0, end));
        input.remove_prefix(end + 1);
    }
    return {std::move(arguments), input};
}

// True for well-formed UTF-8, which text operations keep as it is.
inline bool isUTF8(std::string_view text) { return platform::utf8(platform::utf16(text)) == text; }

}  // namespace fuzz
