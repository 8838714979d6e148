/*
 * Checks the image filters word for word against a slow reference calculation. One 256 by 256
 * bitmap of test words goes through a filter, and expectSameWords then recomputes its words
 * through referencePass, with the test's lambda supplying the per-pixel formula. Equality is
 * exact, so a rounding difference of one step in one channel fails. The monochrome and multiply
 * tests run once for each colour case; invert takes no colour and runs once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <OrvexSDKKit/platform/graphics/ImageFilters.h>

namespace {

using platform::Bitmap;
using platform::RGBA;

// The passes written out the plain way, one pixel at a time in doubles: the
// filters read tables instead and must give the very same words.
struct Straight {
    double red, green, blue, alpha;
};

// A word with alpha 0 gives 0 whatever its colour bits hold, without calling the formula.
// Otherwise the formula works on unpremultiplied channels in 0..1 and may overshoot: 1.7 is
// clamped to 1 and becomes 255.
std::uint32_t referencePass(std::uint32_t in, const std::function<Straight(Straight)>& transform) {
    if ((in >> 24) == 0) return 0;
    auto p = platform::pixelFromPremultipliedWord(in);
    auto s = transform({p.red / 255.0, p.green / 255.0, p.blue / 255.0, p.alpha / 255.0});
    auto channel = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return platform::premultipliedWord({channel(s.red), channel(s.green), channel(s.blue), channel(s.alpha)});
}

// Every alpha with every value in each channel (premultiplied words that are
// not valid ones included).
Bitmap everyWord() {
    // Rows are alphas and columns are values. Alpha 128 with value 200 gives red 200, green 1400 &
    // 255 = 120 and blue 55, the word 0x80C87837, whose red exceeds its alpha. As 7 is odd, green
    // too takes all 256 values along a row.
    Bitmap bitmap(256, 256);
    for (std::uint32_t alpha = 0; alpha < 256; ++alpha)
        for (std::uint32_t value = 0; value < 256; ++value)
            bitmap.words()[alpha * 256 + value] = (alpha << 24) | (value << 16) | (((value * 7) & 0xFF) << 8) |
                                                  ((255 - value) ^ (alpha & 0x55));
    return bitmap;
}

void expectSameWords(const Bitmap& actual, const Bitmap& input, const std::function<Straight(Straight)>& transform) {
    int mismatches = 0;
    for (std::size_t i = 0; i < 256 * 256; ++i) {
        auto expected = referencePass(input.words()[i], transform);
        // The right side runs just for differing words, so all of them are counted but no more
        // than five are printed.
        if (actual.words()[i] != expected && ++mismatches <= 5)
            ADD_FAILURE() << std::hex << "word " << input.words()[i] << ": " << actual.words()[i] << " instead of "
                          << expected;
    }
    EXPECT_EQ(mismatches, 0);
}

struct ColorCase {
    const char* what;
    RGBA color;
    double intensity;
};

void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.what; }

const double nan = std::numeric_limits<double>::quiet_NaN();

class ImageFilters : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ImageFilters, MonochromeGivesThePlainPassesWords) {
    auto input = everyWord();
    const auto& param = GetParam();
    const auto& color = param.color;
    const double intensity = param.intensity;
    expectSameWords(*platform::colorMonochrome(input, color, intensity), input, [&](Straight p) {
        double luminance = 0.2126 * p.red + 0.7152 * p.green + 0.0722 * p.blue;
        // Intensity 0 keeps the original and 1 gives the full shade; 1.4 goes past the shade and
        // relies on the later clamp.
        auto mix = [&](double original, double shade) { return original + (shade - original) * intensity; };
        return Straight{mix(p.red, luminance * color.red), mix(p.green, luminance * color.green),
                        mix(p.blue, luminance * color.blue), p.alpha};
    });
}

TEST_P(ImageFilters, MultiplyGivesThePlainPassesWords) {
    auto input = everyWord();
    const auto& color = GetParam().color;
    // Only alpha is clamped here, so a tint of 1.7 still brightens. For orange_half, a is 0.5 and
    // green is multiplied by 0.5 * 0.5 + 0.5 = 0.75.
    double a = std::clamp(color.alpha, 0.0, 1.0);
    expectSameWords(*platform::multiplyCompositing(color, input), input, [&](Straight p) {
        auto blend = [&](double tint, double value) { return value * (tint * a + 1 - a); };
        return Straight{blend(color.red, p.red), blend(color.green, p.green), blend(color.blue, p.blue), p.alpha};
    });
}

INSTANTIATE_TEST_SUITE_P(Colors, ImageFilters,
                         ::testing::Values(ColorCase{"grey", {0.75, 0.75, 0.75, 1.0}, 1.0},
                                           ColorCase{"orange_half", {1.0, 0.5, 0.0, 0.5}, 0.5},
                                           ColorCase{"outOfRange", {1.7, -0.3, 0.2, 3.0}, 1.4},
                                           ColorCase{"notANumber", {nan, 0.5, 0.25, nan}, nan}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(ImageFilters, InvertGivesThePlainPassesWords) {
    auto input = everyWord();
    expectSameWords(*platform::colorInvert(input), input, [](Straight p) {
        return Straight{1 - p.red, 1 - p.green, 1 - p.blue, p.alpha};
    });
}

}  // namespace
