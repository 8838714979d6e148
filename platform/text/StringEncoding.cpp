/*
 * Converts UTF-8 text to bytes in a chosen encoding and lists and names the encodings on offer.
 * One table drives all three: encodeString looks up the entry, rejects ill-formed text, then
 * either hands the text to the ICU converter named there or writes the UTF-16 and UTF-32 forms
 * itself from the text's scalars. Every failure comes back as an empty optional, never as partial
 * output.
 */
#include <OrvexSDKKit/platform/text/StringEncoding.h>

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <memory>

#include <OrvexSDKKit/platform/text/Text.h>

namespace platform {

namespace {

struct EncodingInfo {
    StringEncoding encoding;
    const char* name;
    const char* converter;  // ICU's converter; null for the Unicode forms written here
};

// The order here is the order availableStringEncodings returns. An entry with a null converter
// also needs a case in encodeString's switch, or encoding to it yields nothing.
const EncodingInfo encodingTable[] = {
    {StringEncodings::ascii, "Western (ASCII)", "US-ASCII"},
    {StringEncodings::japaneseEUC, "Japanese (EUC)", "EUC-JP"},
    {StringEncodings::utf8, "Unicode (UTF-8)", nullptr},
    {StringEncodings::isoLatin1, "Western (ISO Latin 1)", "ISO-8859-1"},
    {StringEncodings::shiftJIS, "Japanese (Windows, DOS)", "windows-31j"},
    {StringEncodings::isoLatin2, "Central European (ISO Latin 2)", "ISO-8859-2"},
    {StringEncodings::unicode, "Unicode (UTF-16)", nullptr},
    {StringEncodings::windowsCP1251, "Cyrillic (Windows)", "windows-1251"},
    {StringEncodings::windowsCP1252, "Western (Windows Latin 1)", "windows-1252"},
    {StringEncodings::windowsCP1253, "Greek (Windows)", "windows-1253"},
    {StringEncodings::windowsCP1254, "Turkish (Windows Latin 5)", "windows-1254"},
    {StringEncodings::windowsCP1250, "Central European (Windows Latin 2)", "windows-1250"},
    {StringEncodings::iso2022JP, "Japanese (ISO 2022-JP)", "ISO-2022-JP"},
    {StringEncodings::macOSRoman, "Western (Mac OS Roman)", "macintosh"},
    {StringEncodings::utf32, "Unicode (UTF-32)", nullptr},
    {StringEncodings::utf16BigEndian, "Unicode (UTF-16BE)", nullptr},
    {StringEncodings::utf16LittleEndian, "Unicode (UTF-16LE)", nullptr},
    {StringEncodings::utf32BigEndian, "Unicode (UTF-32BE)", nullptr},
    {StringEncodings::utf32LittleEndian, "Unicode (UTF-32LE)", nullptr},
};

const EncodingInfo* find(StringEncoding encoding) {
    for (const auto& info : encodingTable)
        if (info.encoding == encoding) return &info;
    return nullptr;
}

// Writes the low bytes of the unit in the order asked for: 0xFEFF in two bytes is FE FF big-endian
// and FF FE little-endian.
void putUnit(std::vector<std::uint8_t>& out, std::uint32_t unit, int bytes, bool bigEndian) {
    for (int i = 0; i < bytes; ++i) {
        int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
        out.push_back(static_cast<std::uint8_t>(unit >> shift));
    }
}

Data unicodeForm(const std::u32string& scalars, int unitBytes, bool bigEndian, bool byteOrderMark) {
    std::vector<std::uint8_t> out;
    if (byteOrderMark) putUnit(out, 0xFEFF, unitBytes, bigEndian);
    for (char32_t scalar : scalars) {
        // Four-byte units hold any scalar directly, while two-byte units need a surrogate pair
        // from U+10000 up.
        if (unitBytes == 4 || scalar < 0x10000) {
            putUnit(out, scalar, unitBytes, bigEndian);
        } else {
            // U+1F600 gives offset 0xF600; its upper bits, 0x3D, make D83D and its lower ten,
            // 0x200, make DE00.
            std::uint32_t offset = scalar - 0x10000;
            putUnit(out, 0xD800 + (offset >> 10), 2, bigEndian);
            putUnit(out, 0xDC00 + (offset & 0x3FF), 2, bigEndian);
        }
    }
    return Data(std::move(out));
}

std::optional<Data> throughConverter(const char* name, std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    // The unique_ptr closes the converter on every return, and does nothing if opening failed and
    // left it null.
    std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(name, &status), ucnv_close);
    if (U_FAILURE(status)) return std::nullopt;
    // Stop at the first character the encoding lacks instead of substituting.
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::int32_t length = 0;
    // A first call without a buffer measures the UTF-16 length. It reports a buffer overflow
    // whenever there is something to write, so that one error is expected.
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<std::int32_t>(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    // ICU functions return at once when given a status that already holds an error, so it must be
    // cleared before the real call.
    status = U_ZERO_ERROR;
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    u_strFromUTF8(units.data(), length, nullptr, text.data(), static_cast<std::int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    // The same measuring step for the output. A character the encoding lacks is reported as a
    // different error, which ends the conversion here.
    std::int32_t needed = ucnv_fromUChars(converter.get(), nullptr, 0, units.data(), length, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    status = U_ZERO_ERROR;
    // The spare byte leaves room for the terminator ICU adds; the resize below cuts it off again.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(needed) + 1);
    needed = ucnv_fromUChars(converter.get(), reinterpret_cast<char*>(bytes.data()),
                             static_cast<std::int32_t>(bytes.size()), units.data(), length, &status);
    if (U_FAILURE(status)) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(needed));
    return Data(std::move(bytes));
}

}  // namespace

const std::vector<StringEncoding>& availableStringEncodings() {
    // Built once, on the first call, and never destroyed, so the reference stays valid even while
    // static objects are torn down at exit.
    static const auto& all = *new std::vector<StringEncoding>([] {
        std::vector<StringEncoding> encodings;
        for (const auto& info : encodingTable) encodings.push_back(info.encoding);
        return encodings;
    }());
    return all;
}

std::string localizedNameOfStringEncoding(StringEncoding encoding) {
    const auto* info = find(encoding);
    return info ? info->name : "";
}

std::optional<Data> encodeString(std::string_view text, StringEncoding encoding) {
    const auto* info = find(encoding);
    if (!info) return std::nullopt;
    // Ill-formed bytes become U+FFFD here and come back as EF BF BD, so a lone FF byte fails the
    // comparison. A U+FFFD really present in the text survives it.
    const std::u32string scalars = unicodeScalars(text);
    if (utf8(scalars) != text) return std::nullopt;  // ill-formed input would be altered
    if (info->converter) return throughConverter(info->converter, text);
    // Reached by the entries without a converter. The two forms with a byte-order mark are written
    // little-endian: "A" as UTF-16 becomes FF FE 41 00.
    switch (encoding) {
        case StringEncodings::utf8: return Data::fromString(text);
        case StringEncodings::unicode: return unicodeForm(scalars, 2, false, true);
        case StringEncodings::utf16BigEndian: return unicodeForm(scalars, 2, true, false);
        case StringEncodings::utf16LittleEndian: return unicodeForm(scalars, 2, false, false);
        case StringEncodings::utf32: return unicodeForm(scalars, 4, false, true);
        case StringEncodings::utf32BigEndian: return unicodeForm(scalars, 4, true, false);
        case StringEncodings::utf32LittleEndian: return unicodeForm(scalars, 4, false, false);
        default: return std::nullopt;
    }
}

}  // namespace platform
