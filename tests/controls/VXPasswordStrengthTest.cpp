/*
 * Checks the password strength levels and the colour and label sets that are looked up by level.
 * The levels have raw values 0 to 4, and a value past the last one is treated as the strongest, in
 * the clamping function and in both lookups. Each default set is a single shared object, while a
 * localized label set is built anew on each request.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXPasswordStrength.h>

#include <OrvexSDKKit/testing/gtest/MockLocalizer.h>

using platform::Color;
using platform::ColorSpace;

namespace {

// Lies outside the raw values 0 to 4, to exercise the path for unknown levels.
const VXPasswordStrength beyondStrongest = static_cast<VXPasswordStrength>(7);

TEST(VXPasswordStrengthLevels, ListTheFiveInRawValueOrder) {
    std::vector<std::uint64_t> raws;
    for (auto level : VXPasswordStrengthAllCases()) raws.push_back(static_cast<std::uint64_t>(level));
    EXPECT_EQ(raws, (std::vector<std::uint64_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(VXPasswordStrengthFromRawValue(4), VXPasswordStrength::great);
    // 7 is brought down to 4, the strongest level, while a level within the range comes back
    // unchanged.
    EXPECT_EQ(VXPasswordStrengthClamped(beyondStrongest), VXPasswordStrength::great);
    EXPECT_EQ(VXPasswordStrengthClamped(VXPasswordStrength::weak), VXPasswordStrength::weak);
}

TEST(VXPasswordFieldStrengthColors, DefaultSetIsCalibratedAndShared) {
    auto colors = VXPasswordFieldStrengthColors::default_();
    // Compares pointers, so two calls must return the same object and not just equal colours.
    EXPECT_EQ(colors, VXPasswordFieldStrengthColors::default_());
    const std::vector<std::array<int, 3>> expected = {
        {197, 0, 0}, {216, 54, 22}, {245, 118, 24}, {214, 196, 0}, {122, 209, 81}};
    // The index doubles as the raw value of the level, so the expected rows must stay in order
    // from the weakest to the strongest.
    for (std::size_t level = 0; level < expected.size(); ++level) {
        SCOPED_TRACE(level);
        const auto& color = colors->colorForStrength(static_cast<VXPasswordStrength>(level));
        // Stops the test on a null colour, which the next line would otherwise dereference.
        ASSERT_TRUE(color);
        EXPECT_EQ(color->colorSpace(), ColorSpace::genericRGB);
        // Components are stored as fractions of 255; the 216 of the second row, for instance,
        // becomes about 0.847.
        EXPECT_TRUE(colorsEqual(color, Color::calibratedRGB(expected[level][0] / 255.0, expected[level][1] / 255.0,
                                                            expected[level][2] / 255.0, 1.0)));
    }
    EXPECT_EQ(colors->colorForStrength(beyondStrongest), colors->greatColor());
}

TEST(VXPasswordFieldStrengthColors, MapsEachLevelToItsOwnColour) {
    // Five different colours, so that a level mapped to its neighbour's colour cannot pass
    // unnoticed. The checks compare with the set's own getters.
    auto colors = std::make_shared<VXPasswordFieldStrengthColors>(Color::black(), Color::red(), Color::green(),
                                                                  Color::blue(), Color::white());
    EXPECT_EQ(colors->colorForStrength(VXPasswordStrength::veryWeak), colors->veryWeakColor());
    EXPECT_EQ(colors->colorForStrength(VXPasswordStrength::weak), colors->weakColor());
    EXPECT_EQ(colors->colorForStrength(VXPasswordStrength::soSo), colors->soSoColor());
    EXPECT_EQ(colors->colorForStrength(VXPasswordStrength::fair), colors->fairColor());
    EXPECT_EQ(colors->colorForStrength(VXPasswordStrength::great), colors->greatColor());
    // Checked at compile time: a set cannot be created without naming its colours.
    static_assert(!std::is_default_constructible_v<VXPasswordFieldStrengthColors>);
}

TEST(VXPasswordFieldStrengthColorsDeathTest, RefusesAMissingColour) {
    // The threadsafe style starts the test program afresh for the dying child instead of
    // continuing from a fork, which matters if other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Only the second colour is null, so a single gap must be enough to end the process. The text
    // is matched against what the child writes to standard error.
    EXPECT_DEATH(VXPasswordFieldStrengthColors(Color::black(), nullptr, Color::black(), Color::black(), Color::black()),
                 "a colour for every strength");
}

TEST(VXPasswordFieldStrengthLabels, DefaultSetIsEnglishAndShared) {
    auto labels = VXPasswordFieldStrengthLabels::default_();
    EXPECT_EQ(labels, VXPasswordFieldStrengthLabels::default_());
    EXPECT_EQ(labels->allLabels(), (std::vector<std::string>{"Very Weak", "Weak", "So-so", "Fair", "Great"}));
    // Ties the English labels to the level names, so changing one without the other fails here.
    for (auto level : VXPasswordStrengthAllCases())
        EXPECT_EQ(labels->labelForStrength(level), VXPasswordStrengthName(level));
    EXPECT_EQ(labels->labelForStrength(beyondStrongest), "Great");
}

TEST(VXPasswordFieldStrengthLabels, LocalizedSetAsksEachKeyInOrderEveryTime) {
    ::testing::NiceMock<testkit::MockLocalizer> localizer;
    std::vector<std::string> asked;
    ON_CALL(localizer, localize(::testing::_)).WillByDefault([&](const std::string& key) {
        asked.push_back(key);
        return "~" + key;
    });
    auto first = VXPasswordFieldStrengthLabels::defaultWithLocalizer(localizer);
    auto second = VXPasswordFieldStrengthLabels::defaultWithLocalizer(localizer);
    EXPECT_NE(first, second);
    // Two sets of five keys make ten requests, so nothing is cached between calls. The order
    // within each set runs from the weakest level to the strongest.
    EXPECT_EQ(asked, (std::vector<std::string>{"Very Weak", "Weak", "So-so", "Fair", "Great", "Very Weak", "Weak",
                                               "So-so", "Fair", "Great"}));
    EXPECT_EQ(first->allLabels(), (std::vector<std::string>{"~Very Weak", "~Weak", "~So-so", "~Fair", "~Great"}));
}

}  // namespace
