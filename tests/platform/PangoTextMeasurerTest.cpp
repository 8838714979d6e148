/*
 * Measures text with the fonts installed on the machine, so the checks compare sizes with each
 * other or with wide bounds instead of exact widths. The second test confirms that other tests get
 * fixed metrics.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/text/PangoTextMeasurer.h>

using namespace platform;

TEST(PangoTextMeasurer, MeasuresWithTheInstalledFonts) {
    PangoTextMeasurer measurer;
    auto font = Font::systemFont(13);
    const double wide = measurer.advance("W", *font), narrow = measurer.advance("i", *font);
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, narrow) << "a real face has characters of different widths";
    EXPECT_EQ(measurer.advance("W", *font), wide) << "the same answer again";
    // Doubling the font size should roughly double the width; 1.5 leaves room for rounding and
    // hinting.
    EXPECT_GT(measurer.advance("W", *Font::systemFont(26)), 1.5 * wide);
    const double line = measurer.lineHeight(*font);
    EXPECT_GE(line, 13);
    EXPECT_LT(line, 26);
}

TEST(PangoTextMeasurer, TheTestProgramsMeasureWithFixedMetricsInstead) {
    // The test programs start with fixed metrics, so that sizes are the
    // same on every machine.
    auto current = TextMeasurer::current();
    // The cast gives null if any other kind of measurer is current.
    EXPECT_TRUE(std::dynamic_pointer_cast<const FixedMetricsTextMeasurer>(current));
}
