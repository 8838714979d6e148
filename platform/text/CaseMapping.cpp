/*
 * Lower-cases UTF-8 by way of ICU's UTF-16 strings; the default locale matters, as Turkish maps
 * "I" to dotless "ı".
 */
#include <OrvexSDKKit/platform/text/CaseMapping.h>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace platform {

std::string lowercased(std::string_view text) {
    auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    unicode.toLower(icu::Locale::getDefault());
    std::string result;
    unicode.toUTF8String(result);
    return result;
}

}  // namespace platform
