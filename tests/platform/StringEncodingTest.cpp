/*
 * Checks the conversion of UTF-8 text into the bytes of a chosen string encoding. One table pins
 * exact bytes, another test pins the refusals, and the last one walks the library's own list of
 * encodings, so an encoding added to that list is covered without an edit here.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/text/StringEncoding.h>

namespace {

using namespace platform::StringEncodings;
using Bytes = std::vector<std::uint8_t>;

// The unicode and utf32 rows expect a little-endian byte order mark before the text (FF FE, then
// E9 00), while the rows that name a byte order expect none. U+1F600 does not fit in 16 bits, so
// big-endian UTF-16 holds it as the pair D83D DE00.
TEST(StringEncoding, EncodesWithoutLoss) {
    struct Case {
        platform::StringEncoding encoding;
        const char* text;
        Bytes bytes;
    } cases[] = {
        {utf8, "\u00E9", {0xC3, 0xA9}},
        {ascii, "Az", {0x41, 0x7A}},
        {isoLatin1, "\u00E9", {0xE9}},
        {windowsCP1252, "\u20AC", {0x80}},
        {macOSRoman, "\u00E9", {0x8E}},
        {isoLatin2, "\u0159", {0xF8}},
        {windowsCP1251, "\u0416", {0xC6}},
        {shiftJIS, "\u65E5\u672C", {0x93, 0xFA, 0x96, 0x7B}},
        {japaneseEUC, "\u65E5", {0xC6, 0xFC}},
        {utf16BigEndian, "\u00E9\U0001F600", {0x00, 0xE9, 0xD8, 0x3D, 0xDE, 0x00}},
        {utf16LittleEndian, "\u00E9", {0xE9, 0x00}},
        {unicode, "\u00E9", {0xFF, 0xFE, 0xE9, 0x00}},
        {utf32BigEndian, "\U0001F600", {0x00, 0x01, 0xF6, 0x00}},
        {utf32LittleEndian, "A", {0x41, 0, 0, 0}},
        {utf32, "A", {0xFF, 0xFE, 0, 0, 0x41, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        auto data = platform::encodeString(c.text, c.encoding);
        ASSERT_TRUE(data) << c.encoding;
        EXPECT_EQ(data->bytes(), c.bytes) << c.encoding;
    }
}

TEST(StringEncoding, RefusesWhatTheEncodingCannotHold) {
    EXPECT_FALSE(platform::encodeString("caf\u00E9", ascii));
    EXPECT_FALSE(platform::encodeString("\u20AC", isoLatin1));
    EXPECT_FALSE(platform::encodeString("\U0001F600", windowsCP1252));
    EXPECT_FALSE(platform::encodeString("text", 999));
    EXPECT_FALSE(platform::encodeString("\xC3", utf8));  // ill-formed UTF-8
    // Empty text converts successfully, so success is told by the presence of a result and not by
    // its length.
    EXPECT_TRUE(platform::encodeString("", ascii));
}

TEST(StringEncoding, EveryAvailableEncodingHasANameAndWorks) {
    const auto& encodings = platform::availableStringEncodings();
    EXPECT_FALSE(encodings.empty());
    for (auto encoding : encodings) {
        EXPECT_FALSE(platform::localizedNameOfStringEncoding(encoding).empty()) << encoding;
        EXPECT_TRUE(platform::encodeString("plain", encoding)) << encoding;
    }
    EXPECT_EQ(platform::localizedNameOfStringEncoding(utf8), "Unicode (UTF-8)");
    EXPECT_EQ(platform::localizedNameOfStringEncoding(12345), "");
}

}  // namespace
