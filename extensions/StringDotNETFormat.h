#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ErrorEnum.h"

namespace String {

// The composite formatter's errors.
enum class DotNETFormatErrors : std::int32_t {
    endFormatWithoutStartFormat = 0,
    formatSpecifierOutOfBounds = 1,
    failedToConvertFormatSpecifierToNumber = 2,
    invalidFormatSpecifierContents = 3,
};

}  // namespace String

template <>
struct platform::ErrorEnumInfo<String::DotNETFormatErrors> {
    static constexpr std::string_view domain = "String.DotNETFormatErrors";
    static std::string_view description(String::DotNETFormatErrors error);
};

// One argument of the composite formatter: a text, or a number written in
// its standard form.
class VXFormatArgument {
public:
    VXFormatArgument(std::string text) : text_(std::move(text)) {}
    VXFormatArgument(const char* text) : text_(text) {}
    VXFormatArgument(std::string_view text) : text_(text) {}
    VXFormatArgument(std::int64_t value) : text_(std::to_string(value)) {}
    VXFormatArgument(std::int32_t value) : text_(std::to_string(value)) {}
    VXFormatArgument(std::uint64_t value) : text_(std::to_string(value)) {}
    VXFormatArgument(std::uint32_t value) : text_(std::to_string(value)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Replaces each "{n}" by argument n (counted from 0); "{{" and "}}" stand for
// literal braces. Raises String::DotNETFormatErrors (as platform errors) for
// a malformed placeholder or an index outside the arguments. A format that
// ends inside a placeholder or right after a lone "}" gives the text built
// so far, without the unfinished part.
std::string vx_dotNETFormat(std::string_view format, const std::vector<VXFormatArgument>& arguments);
std::string vx_dotNETFormat(std::string_view format, const std::vector<std::string>& arguments);
