#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Data.h"
#include "platform/ErrorEnum.h"
#include "platform/StringEncoding.h"
#include "platform/URL.h"

namespace String {

// The text append's error.
enum class AppendErrors : std::int32_t {
    stringToData = 0,
};

}  // namespace String

template <>
struct platform::ErrorEnumInfo<String::AppendErrors> {
    static constexpr std::string_view domain = "String.AppendErrors";
    static std::string_view description(String::AppendErrors error);
};

// The SHA-1 digest as 40 lower-case hexadecimal digits; the text form digests
// the text's UTF-8 bytes.
std::string vx_sha1(const platform::Data& data);
std::string vx_sha1(std::string_view text);

// Appends the bytes to the file, creating it when it does not exist. The file
// is opened once, for appending and creating together, so that a file made
// by someone else in between is appended to, never overwritten. Raises the
// platform's file error when the file cannot be written.
void vx_append(const platform::Data& data, const platform::URL& fileURL);
// Appends the text in the encoding to the file at the path. Raises
// String::AppendErrors::stringToData, touching no file, when the encoding
// cannot represent the text.
void vx_append(std::string_view text, const std::string& path, platform::StringEncoding encoding);
