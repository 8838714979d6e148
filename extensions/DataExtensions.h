#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <string>
#include <string_view>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/base/ErrorEnum.h>
#include <OrvexSDKKit/platform/text/StringEncoding.h>
#include <OrvexSDKKit/platform/values/URL.h>

namespace VXString {

// The text append's error.
enum class AppendErrors : std::int32_t {
    stringToData = 0,
};

}  // namespace VXString

template <>
struct ORVEXSDKKIT_EXPORT platform::ErrorEnumInfo<VXString::AppendErrors> {
    static constexpr std::string_view domain = "OrvexSDKKit.String.AppendErrors";
    static std::string_view description(VXString::AppendErrors error);
};

// The SHA-1 digest as 40 lower-case hexadecimal digits; the text form digests
// the text's UTF-8 bytes.
ORVEXSDKKIT_EXPORT std::string vx_sha1(const platform::Data& data);
ORVEXSDKKIT_EXPORT std::string vx_sha1(std::string_view text);

// Appends the bytes to the file, creating it when it does not exist. The file
// is opened once, for appending and creating together, so that a file made
// by someone else in between is appended to, never overwritten. Raises the
// platform's file error when the file cannot be written.
ORVEXSDKKIT_EXPORT void vx_append(const platform::Data& data, const platform::URL& fileURL);
// Appends the text in the encoding to the file at the path. Raises
// VXString::AppendErrors::stringToData, touching no file, when the encoding
// cannot represent the text.
ORVEXSDKKIT_EXPORT void vx_append(std::string_view text, const std::string& path, platform::StringEncoding encoding);
