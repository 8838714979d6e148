/*
 * Tests the conversion between colours and hex strings in both directions, and between control
 * states and booleans. Reading goes from text through a scan and a character count to an sRGB
 * colour; writing converts a colour to sRGB, checks its range and prints upper-case bytes.
 * Failures are checked in two styles: the plain calls throw an error, while the forms with an
 * error out-parameter return an empty result and fill it in. Tables drive most tests, with the
 * text as trace label where it identifies the row.
 */
#include <gtest/gtest.h>

#include <limits>

#include <OrvexSDKKit/extensions/ColorExtensions.h>

namespace {

using platform::Color;
using platform::RGBA;

// Channels are expected as fractions from 0 to 1, so a single digit is divided by 15 and a pair by
// 255.
struct ReadCase {
    const char* text;
    RGBA expected;
};

TEST(HexColor, ReadsEveryWellFormedShape) {
    // The character count after an optional '#' chooses the shape, and the scanned number fills it
    // from the right. "#12G" counts three and scans 0x12, which is read as 012: red 0, green 1/15,
    // blue 2/15. "0x12" counts four and is read as 0012, so the 2 lands in alpha.
    const ReadCase cases[] = {
        {"#FFF", {1, 1, 1, 1}},
        {"FFF", {1, 1, 1, 1}},
        {"#ff8000", {1, 128 / 255.0, 0, 1}},
        {"#FF8000", {1, 128 / 255.0, 0, 1}},
        {"#0F08", {0, 1, 0, 8 / 15.0}},
        {"# FFF", {0, 1, 1, 1}},  // four characters, the blank skipped by the scanner
        {"#1A2B3C4D", {0x1A / 255.0, 0x2B / 255.0, 0x3C / 255.0, 0x4D / 255.0}},
        {"#12G", {0, 1 / 15.0, 2 / 15.0, 1}},  // the scan stops at G, the count is three
        {"#12345Z", {0x01 / 255.0, 0x23 / 255.0, 0x45 / 255.0, 1}},
        {"0x12", {0, 0, 1 / 15.0, 2 / 15.0}},  // "0x" is accepted by the scanner
        {"#FFFFFFFF", {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto color = vx_colorWithHexString(c.text);
        // The assertion stops the test here, since the lines below dereference the result.
        ASSERT_TRUE(color);
        EXPECT_EQ(color->colorSpace(), platform::ColorSpace::sRGB);
        auto rgba = color->rgba();
        ASSERT_TRUE(rgba);
        EXPECT_DOUBLE_EQ(rgba->red, c.expected.red);
        EXPECT_DOUBLE_EQ(rgba->green, c.expected.green);
        EXPECT_DOUBLE_EQ(rgba->blue, c.expected.blue);
        EXPECT_DOUBLE_EQ(rgba->alpha, c.expected.alpha);
    }
}

struct ReadFailure {
    const char* text;
    VXNSColor::Errors error;
    const char* message;
};

TEST(HexColor, RefusesMalformedTextWithTheExactMessage) {
    // The scan is judged before the count. "#123456789" has a wrong count too, yet it reports the
    // scan error, and "##FFF" leaves four characters after the first '#' but still fails to scan.
    // Just one '#' is removed, which is why the message shows "#FFF".
    const ReadFailure cases[] = {
        {"##FFF", VXNSColor::Errors::scanHexString, "Scan #FFF error"},
        {"", VXNSColor::Errors::scanHexString, "Scan  error"},
        {"#", VXNSColor::Errors::scanHexString, "Scan  error"},
        {"#XYZ", VXNSColor::Errors::scanHexString, "Scan XYZ error"},
        {"#123456789", VXNSColor::Errors::scanHexString, "Scan 123456789 error"},  // above 32 bits
        {"#FFFFFFFFFFFFFFFFFFFF", VXNSColor::Errors::scanHexString, "Scan FFFFFFFFFFFFFFFFFFFF error"},
        {"#12345", VXNSColor::Errors::invalidRGBHexString,
         "Invalid RGB string from 12345, number of characters after '#' should be either 3, 4, 6 or 8"},
        {"F", VXNSColor::Errors::invalidRGBHexString,
         "Invalid RGB string from F, number of characters after '#' should be either 3, 4, 6 or 8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            vx_colorWithHexString(c.text);
            // Reached when nothing was thrown; without it a text that is wrongly accepted would
            // pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const platform::ErrorException& exception) {
            EXPECT_TRUE(platform::isError(exception.error(), c.error));
            EXPECT_EQ(exception.error()->localizedDescription(), c.message);
        }
    }
}

TEST(HexColor, HostFormsReportInsteadOfRaising) {
    platform::ErrorPtr error;
    EXPECT_FALSE(vx_colorWithHexString("#12345", &error));
    EXPECT_TRUE(platform::isError(error, VXNSColor::Errors::invalidRGBHexString));
    // Cleared so that the next check cannot succeed on the error left by the previous call.
    error.reset();
    EXPECT_FALSE(vx_initWithHexString("##1", &error));
    EXPECT_EQ(error->localizedDescription(), "Scan #1 error");
    // Passing null for the error must still give an empty result, with nowhere to report the
    // reason.
    EXPECT_FALSE(vx_initWithHexString("#00000", nullptr));  // a caller without an error out-parameter
    error.reset();
    EXPECT_TRUE(vx_initWithHexString("#000", &error));
    EXPECT_FALSE(error);

    EXPECT_FALSE(vx_hexStringIncludingAlpha(Color::sRGB(1.2, 0, 0), false, &error));
    EXPECT_EQ(error->localizedDescription(), "Unable to output hex string for wide display color");
    // The error still holds the wide colour failure from the call above, so seeing the conversion
    // error here proves that it was replaced.
    EXPECT_FALSE(vx_hexStringIncludingAlpha(nullptr, false, &error));
    EXPECT_TRUE(platform::isError(error, VXNSColor::Errors::convertToSRGB));
    EXPECT_EQ(vx_hexStringIncludingAlpha(Color::red(), true, &error), "#FF0000FF");
}

struct WriteCase {
    platform::ColorPtr color;
    bool alpha;
    const char* text;
};

TEST(HexColor, WritesUpperCaseSRGB) {
    // Channels are scaled by 255 and rounded: 0.5 gives 127.5, then 128, written as 80. When alpha
    // is left out, a half transparent red is written just like an opaque one.
    const WriteCase cases[] = {
        {Color::sRGB(1, 0, 0), true, "#FF0000FF"},
        {Color::sRGB(1, 0, 0, 0.5), true, "#FF000080"},  // 127.5 rounds away from zero
        {Color::sRGB(1, 0, 0), false, "#FF0000"},
        {Color::sRGB(1, 0, 0, 0.5), false, "#FF0000"},
        {Color::sRGB(10 / 255.0, 0.5, 0), false, "#0A8000"},
        {Color::calibratedWhite(0.5), false, "#808080"},  // converted from grey
        {Color::white(), true, "#FFFFFFFF"},
        {Color::clear(), true, "#00000000"},
        {Color::systemRed(), false, "#FF3B30"},  // resolved for the light appearance
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(vx_hexString(*c.color, c.alpha), c.text);
    }
}

TEST(HexColor, AlphaOutsideTheRangeStaysOneByte) {
    // Unclamped, 1.5 times 255 would round to 383, or 17F, and the string would grow by a digit.
    // Clamping keeps alpha at two digits.
    EXPECT_EQ(vx_hexString(*Color::sRGB(0, 0, 0, 1.5), true), "#000000FF");
    EXPECT_EQ(vx_hexString(*Color::sRGB(0, 0, 0, -0.5), true), "#00000000");
    EXPECT_EQ(vx_hexString(*Color::sRGB(0, 0, 0, 1.5), false), "#000000");
}

TEST(HexColor, RoundTrips) {
    // The texts are upper case with a leading '#', as the writer produces them, so the strings can
    // be compared directly.
    for (const char* text : {"#3A6B9C", "#000000", "#FFFFFF", "#0A0B0C"})
        EXPECT_EQ(vx_hexString(*vx_colorWithHexString(text), false), text);
    EXPECT_EQ(vx_hexString(*vx_colorWithHexString("#1A2B3C4D"), true), "#1A2B3C4D");
}

TEST(HexColor, ColoursWithoutDisplayableSRGBFail) {
    // NaN fails every ordered comparison, so it is refused only if a channel has to prove that it
    // lies inside the range.
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    // Colours with a channel above 1, below 0 or not a number convert but cannot be written. Full
    // Display P3 red joins them because it lies outside sRGB. A pattern has no components to
    // convert, so it gives the other error.
    struct Case {
        platform::ColorPtr color;
        VXNSColor::Errors error;
    } cases[] = {
        {Color::sRGB(1.2, 0, 0), VXNSColor::Errors::unableToOutputToWideDisplayColor},
        {Color::extendedSRGB(0, -0.01, 0), VXNSColor::Errors::unableToOutputToWideDisplayColor},
        {Color::displayP3(1, 0, 0), VXNSColor::Errors::unableToOutputToWideDisplayColor},
        {Color::sRGB(0, 0, nan), VXNSColor::Errors::unableToOutputToWideDisplayColor},
        {Color::pattern(std::make_shared<platform::Image>(platform::Size{2, 2})), VXNSColor::Errors::convertToSRGB},
    };
    for (const auto& c : cases) {
        try {
            vx_hexString(*c.color, false);
            ADD_FAILURE() << "no error";
        } catch (const platform::ErrorException& exception) {
            EXPECT_TRUE(platform::isError(exception.error(), c.error));
        }
    }
    // Alpha is not tested.
    EXPECT_EQ(vx_hexString(*Color::sRGB(0, 0, 0, nan), false), "#000000");
}

TEST(ControlState, ConvertsToAndFromBooleans) {
    EXPECT_TRUE(vx_boolValue(platform::controlStateOn));
    // Mixed counts as true while 2 and -2 count as false, so the conversion is not a plain test
    // for nonzero.
    EXPECT_TRUE(vx_boolValue(platform::controlStateMixed));
    EXPECT_FALSE(vx_boolValue(platform::controlStateOff));
    EXPECT_FALSE(vx_boolValue(2));
    EXPECT_FALSE(vx_boolValue(-2));
    // A boolean turns into on or off, so a mixed state does not survive a round trip.
    EXPECT_EQ(vx_controlStateValue(true), platform::controlStateOn);
    EXPECT_EQ(vx_controlStateValue(false), platform::controlStateOff);
}

}  // namespace
