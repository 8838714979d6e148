/*
 * Pins down two Base64 decoders, the unpadded URL form and the standard padded one, so that a text
 * in the wrong spelling is refused and not quietly repaired. Known pairs and a round trip over the
 * 256 byte values cover the good input; tables of bad texts, each with its reason, cover the rest.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/fido/Base64URL.h>
#include <OrvexSDKKit/platform/values/Base64.h>

namespace {

using platform::fido::base64urlDecode;
using platform::fido::base64urlEncode;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(Base64URL, EncodesWithoutPaddingAndDecodesBack) {
    // The empty text must decode to an empty value, which is not the same as a refusal.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},           {"f", "Zg"},          {"fo", "Zm8"},       {"foo", "Zm9v"},
        {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"\xfb\xff", "-_8"}, {"\xff\xfe\xfd", "__79"}};
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(base64urlEncode(bytesOf(plain)), encoded) << plain;
        EXPECT_EQ(base64urlDecode(encoded), bytesOf(plain)) << encoded;
    }
    // Built by hand because a C string passed to bytesOf would end at the zero byte.
    Bytes everyByte;
    for (int i = 0; i < 256; ++i) everyByte.push_back(static_cast<std::uint8_t>(i));
    EXPECT_EQ(base64urlDecode(base64urlEncode(everyByte)), everyByte);
}

TEST(Base64URL, RefusesEveryOtherSpelling) {
    // "Zg" and "Zh" both begin with the bits of "f"; they differ in the four bits left over, which
    // must be zero. A lone last character carries 6 bits, too few for a byte.
    const std::pair<const char*, const char*> cases[] = {
        {"Zg==", "padding"},          {"Zm8=", "padding"},         {"+/8", "standard alphabet"},
        {"Zm9v\n", "line break"},     {" Zm9v", "space"},          {"Z", "a lone character"},
        {"Zm9vY", "five characters"}, {"Zh", "unused bits set"},   {"Zm9", "unused bits set after two bytes"},
        {"Zm9v!", "punctuation"},     {"Zm\xc3\xa9", "non-ASCII"},
    };
    for (auto [text, why] : cases) EXPECT_FALSE(base64urlDecode(text)) << why;
}

// The page's messages travel as standard Base64; the same texts must not be
// accepted in a second spelling there either.
TEST(Base64Strict, RefusesMalformedMessageText) {
    const std::pair<const char*, const char*> cases[] = {
        {"Zm9v YmFy", "space"},         {"Zm9v\nYmFy", "line break"},    {"Zm9v-_", "URL alphabet"},
        {"Zg=", "short padding"},       {"Zm9vY", "dangling character"}, {"=Zg=", "leading padding"},
        {"Zg==Zg==", "padding inside"},
    };
    for (auto [text, why] : cases) EXPECT_FALSE(platform::base64Decode(text)) << why;
    EXPECT_EQ(platform::base64Decode("Zm9vYmE="), platform::Data::fromString("fooba"));
}

}  // namespace
