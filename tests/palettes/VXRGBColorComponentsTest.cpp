/*
 * Checks the conversion between HTML colour text, fractional channels and 8-bit channels. Reading
 * takes six hex digits once whitespace and # signs are trimmed from both ends; other text gives
 * null instead of an error.
 */
#include <gtest/gtest.h>

#include <limits>

#include <OrvexSDKKit/palettes/VXRGBColorComponents.h>

namespace {

TEST(VXRGBColorComponents, ParsesSixHexDigitsAfterTrimming) {
    for (const char* text : {"#ff8000", " ##FF8000\n", "FF8000", "\t#Ff8000#\r"}) {
        SCOPED_TRACE(text);
        auto components = VXRGBColorComponents::componentsWithHTMLColor(text);
        ASSERT_TRUE(components);
        EXPECT_EQ(components->red(), 255);
        EXPECT_EQ(components->green(), 128);
        EXPECT_EQ(components->blue(), 0);
        EXPECT_EQ(components->htmlColor(), "#FF8000");
    }
}

TEST(VXRGBColorComponents, RefusesEveryOtherText) {
    // Trimming works at the ends alone, so the inner space in "FF 8000" is refused. Three and
    // eight digits are refused too, although VXColor reads both. The escaped bytes are not ASCII,
    // so a digit test that accepts other scripts would break this.
    for (const char* text : {"#F80", "#FF8000FF", "FF 8000", "", "#", "  ", "GG8000",
                             "FF800\xd9\xa1"
                             "",
                             "\xef\xbc\xa6"
                             "F8000",
                             "0x8000"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(VXRGBColorComponents::componentsWithHTMLColor(text), nullptr);
    }
}

TEST(VXRGBColorComponents, ConvertsFractionsByMultiplyingWith256) {
    struct Case {
        double fraction;
        int channel;
    };
    // A channel is the fraction times 256, rounded down and held within 0 to 255: 0.99 gives
    // 253.44 and so 253, while 1.0 gives 256 and is held at 255. NaN has to become 0 explicitly,
    // since converting it to an integer is undefined in C++.
    const Case cases[] = {
        {0.0, 0},
        {0.5, 128},
        {1.0, 255},
        {0.99, 253},
        {-0.2, 0},
        {1.7, 255},
        {0.998, 255},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        VXRGBColorComponents components(c.fraction, 0.0, c.fraction);
        EXPECT_EQ(components.red(), c.channel);
        EXPECT_EQ(components.green(), 0);
        EXPECT_EQ(components.blue(), c.channel);
    }
}

TEST(VXRGBColorComponents, WritesTwoDigitsPerChannel) {
    // The std::uint8_t arguments select the constructor that takes channels instead of fractions.
    // The 10 shows the padding: it becomes "0A", not "A".
    EXPECT_EQ(VXRGBColorComponents(std::uint8_t{10}, std::uint8_t{0}, std::uint8_t{255}).htmlColor(), "#0A00FF");
}

}  // namespace
