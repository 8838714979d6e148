#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <OrvexSDKKit/platform/base/ErrorEnum.h>

namespace VXString {

// The composite formatter's errors.
enum class DotNETFormatErrors : std::int32_t {
    endFormatWithoutStartFormat = 0,
    formatSpecifierOutOfBounds = 1,
    failedToConvertFormatSpecifierToNumber = 2,
    invalidFormatSpecifierContents = 3,
};

}  // namespace VXString

template <>
struct ORVEXSDKKIT_EXPORT platform::ErrorEnumInfo<VXString::DotNETFormatErrors> {
    static constexpr std::string_view domain = "OrvexSDKKit.String.DotNETFormatErrors";
    static std::string_view description(VXString::DotNETFormatErrors error);
};

// One argument of the composite formatter: a text, or a number written in
// its standard form.
class ORVEXSDKKIT_EXPORT VXFormatArgument {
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
// literal braces. Raises VXString::DotNETFormatErrors (as platform errors) for
// a malformed placeholder or an index outside the arguments. A format that
// ends inside a placeholder or right after a lone "}" gives the text built
// so far, without the unfinished part.
ORVEXSDKKIT_EXPORT std::string vx_dotNETFormat(std::string_view format, const std::vector<VXFormatArgument>& arguments);
ORVEXSDKKIT_EXPORT std::string vx_dotNETFormat(std::string_view format, const std::vector<std::string>& arguments);
