#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <OrvexSDKKit/platform/values/Data.h>

namespace platform {

// A text encoding, numbered as the platform numbers its encoding constants
// (UTF-8 is 4, UTF-16 big-endian 0x90000100...), since hosts exchange these
// numbers.
using StringEncoding = std::uint64_t;

namespace StringEncodings {
inline constexpr StringEncoding ascii = 1;
inline constexpr StringEncoding japaneseEUC = 3;
inline constexpr StringEncoding utf8 = 4;
inline constexpr StringEncoding isoLatin1 = 5;
inline constexpr StringEncoding shiftJIS = 8;
inline constexpr StringEncoding isoLatin2 = 9;
inline constexpr StringEncoding unicode = 10;  // UTF-16 with a byte-order mark
inline constexpr StringEncoding windowsCP1251 = 11;
inline constexpr StringEncoding windowsCP1252 = 12;
inline constexpr StringEncoding windowsCP1253 = 13;
inline constexpr StringEncoding windowsCP1254 = 14;
inline constexpr StringEncoding windowsCP1250 = 15;
inline constexpr StringEncoding iso2022JP = 21;
inline constexpr StringEncoding macOSRoman = 30;
inline constexpr StringEncoding utf32 = 0x8c000100;  // with a byte-order mark
inline constexpr StringEncoding utf16BigEndian = 0x90000100;
inline constexpr StringEncoding utf16LittleEndian = 0x94000100;
inline constexpr StringEncoding utf32BigEndian = 0x98000100;
inline constexpr StringEncoding utf32LittleEndian = 0x9c000100;
}  // namespace StringEncodings

// The encodings this platform can convert to, in its own order.
ORVEXSDKKIT_EXPORT const std::vector<StringEncoding>& availableStringEncodings();
// The readable name of an encoding ("Unicode (UTF-8)"); empty for one that
// is not available.
ORVEXSDKKIT_EXPORT std::string localizedNameOfStringEncoding(StringEncoding encoding);
// The text's bytes in the encoding; nothing when the encoding is not
// available or cannot represent every character (no lossy conversion), or
// when the text is not well-formed UTF-8.
ORVEXSDKKIT_EXPORT std::optional<Data> encodeString(std::string_view text, StringEncoding encoding);

}  // namespace platform
