/*
 * Encodes and decodes known pairs and all 256 byte values, then gives the decoder text it must
 * refuse, with its second argument deciding whether unknown characters are skipped or fail the
 * decoding.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/values/Base64.h>

namespace {

using platform::base64Decode;
using platform::base64Encode;
using platform::Data;

TEST(Base64, EncodesTheStandardTestVectors) {
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(base64Encode(Data::fromString(plain)), encoded) << plain;
        EXPECT_EQ(base64Decode(encoded), Data::fromString(plain)) << encoded;
    }
    Data everyByte;
    for (int i = 0; i < 256; ++i) everyByte.mutableBytes().push_back(static_cast<std::uint8_t>(i));
    EXPECT_EQ(base64Decode(base64Encode(everyByte)), everyByte);
    // The bytes FF FE split into the six-bit values 63, 63 and 56, which brings in the slash of
    // the standard alphabet.
    EXPECT_EQ(base64Encode(Data::fromString("\xff\xfe")), "//4=");
}

TEST(Base64, SkipsUnknownCharactersOnlyWhenAsked) {
    EXPECT_FALSE(base64Decode("Zm9v\nYmFy"));
    EXPECT_EQ(base64Decode("Zm9v\r\nYm Fy\t", true), Data::fromString("foobar"));
    EXPECT_EQ(base64Decode("Zm9vYg==\n", true), Data::fromString("foob"));
}

TEST(Base64, RefusesMalformedText) {
    for (const char* text : {"Z", "Zm9vY", "Zg=", "Zg===", "Z===", "=Zg=", "Zg==Zg==", "Zm9v!"})
        EXPECT_FALSE(base64Decode(text, false)) << text;
    // Skipping does not help here: x belongs to the alphabet, so it counts as data after padding
    // has begun.
    EXPECT_FALSE(base64Decode("Zg=x=", true));
}

}  // namespace
