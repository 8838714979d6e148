#include <OrvexSDKKit/extensions/StringDotNETFormat.h>

#include <optional>

#include <OrvexSDKKit/platform/text/Text.h>

using VXString::DotNETFormatErrors;

std::string_view platform::ErrorEnumInfo<DotNETFormatErrors>::description(DotNETFormatErrors error) {
    switch (error) {
        case DotNETFormatErrors::endFormatWithoutStartFormat:
            return "End format without start format";
        case DotNETFormatErrors::formatSpecifierOutOfBounds:
            return "Format specifier is out of bounds of provided arguments";
        case DotNETFormatErrors::failedToConvertFormatSpecifierToNumber:
            return "Format specifier couldn't be converted to number";
        case DotNETFormatErrors::invalidFormatSpecifierContents:
            return "Invalid contents in format specifier";
    }
    return "";
}

namespace {

std::optional<std::uint64_t> parseIndex(const std::string& digits) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char digit : digits) {
        auto d = static_cast<std::uint64_t>(digit - '0');
        if (value > (UINT64_MAX - d) / 10) return std::nullopt;
        value = value * 10 + d;
    }
    return value;
}

}  // namespace

std::string vx_dotNETFormat(std::string_view format, const std::vector<VXFormatArgument>& arguments) {
    std::string output;
    std::string specifier;
    // A plain flag and position rather than an optional: GCC 12 at -O2 cannot
    // see that the optional's value is only read while it holds one.
    bool inSpecifier = false;
    std::size_t openAt = 0;     // position of the "{" of the open specifier
    bool pendingClose = false;  // a "}" outside a specifier, not yet matched

    const auto characters = platform::graphemeClusters(format);
    for (std::size_t position = 0; position < characters.size(); ++position) {
        const std::string& character = characters[position];
        if (pendingClose) {
            if (character != "}") platform::raise(DotNETFormatErrors::endFormatWithoutStartFormat);
            output += "}";
            pendingClose = false;
        } else if (inSpecifier) {
            if (character == "{" && openAt + 1 == position) {
                output += "{";
                inSpecifier = false;
            } else if (character == "}") {
                auto index = parseIndex(specifier);
                if (!index) platform::raise(DotNETFormatErrors::failedToConvertFormatSpecifierToNumber);
                if (*index >= arguments.size()) platform::raise(DotNETFormatErrors::formatSpecifierOutOfBounds);
                output += arguments[static_cast<std::size_t>(*index)].text();
                inSpecifier = false;
            } else if (character.size() == 1 && character[0] >= '0' && character[0] <= '9') {
                specifier += character;
            } else {
                platform::raise(DotNETFormatErrors::invalidFormatSpecifierContents);
            }
        } else if (character == "{") {
            inSpecifier = true;
            openAt = position;
            specifier.clear();
        } else if (character == "}") {
            pendingClose = true;
        } else {
            output += character;
        }
    }
    return output;
}

std::string vx_dotNETFormat(std::string_view format, const std::vector<std::string>& arguments) {
    return vx_dotNETFormat(format, std::vector<VXFormatArgument>(arguments.begin(), arguments.end()));
}
