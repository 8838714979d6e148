/*
 * Pins down how the generator turns settings into a pool of allowed characters and then picks from
 * that pool with one random index per character. The expected pools are spelled out as constants
 * here, so the checks do not lean on the generator's own tables. Seeded sources keep the
 * statistical tests repeatable, a scripted source fixes the exact output for known draws, and the
 * system source serves where no source is passed. The settings themselves are checked as a plain
 * store that also accepts out-of-range values.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

#include <OrvexSDKKit/controls/VXVeryBadPasswordGenerator.h>
#include <OrvexSDKKit/platform/text/Text.h>

#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/SeededRandomSource.h>

namespace {

using Settings = VXPasswordGeneratorSettings;

TEST(VXPasswordGeneratorSettings, DefaultSettingsAreSharedAndAsDocumented) {
    auto settings = Settings::defaultSettings();
    // Both sides are pointers, so this demands the same object on each call, not just equal
    // contents.
    EXPECT_EQ(settings, Settings::defaultSettings());
    EXPECT_EQ(settings->length(), 12);
    EXPECT_TRUE(settings->includeUpperCaseLetters());
    EXPECT_TRUE(settings->includeDigits());
    EXPECT_FALSE(settings->includeSymbols());
    EXPECT_TRUE(settings->avoidAmbiguousCharacters());
    EXPECT_EQ(settings->customSymbols(), "");
    EXPECT_EQ(settings->excludedCharacters(), "");
    EXPECT_FALSE(settings->validator());
    static_assert(!std::is_default_constructible_v<Settings>);
}

TEST(VXPasswordGeneratorSettings, StoresItsArgumentsUnchecked) {
    Settings settings(-3, false, true, false, true, "abc", " \t");
    EXPECT_EQ(settings.length(), -3);
    EXPECT_EQ(settings.customSymbols(), "abc");
    EXPECT_EQ(settings.excludedCharacters(), " \t");
}

struct PoolCase {
    std::string name;
    bool upper, digits, symbols, avoid;
    std::string pool;
};

// GoogleTest finds this function through the namespace of PoolCase, so the two must stay together;
// without it a failing case is printed as raw bytes.
void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.name; }

const std::string lower = "abcdefghijklmnopqrstuvwxyz";
// Leaves out l and o, which makes 24 characters.
const std::string lowerReduced = "abcdefghijkmnpqrstuvwxyz";
const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Leaves out B, G, I, O and S, which makes 21 characters.
const std::string upperReduced = "ACDEFHJKLMNPQRTUVWXYZ";
const std::string symbols = "!?@#$%&*()[]{}<>_-~=+.:;'/\\|";
const std::string symbolsReduced = "?@#%&*()[]{}<>+";

class GeneratorPool : public ::testing::TestWithParam<PoolCase> {};

TEST_P(GeneratorPool, EveryCharacterComesFromThePoolAndEveryPoolCharacterAboutEquallyOften) {
    const auto& c = GetParam();
    // The custom symbols and the exclusions are set on purpose although no expected pool reflects
    // them: a, b and c stay in every pool, so the case fails if the generator starts to honour
    // either setting.
    auto settings = std::make_shared<Settings>(40, c.upper, c.digits, c.symbols, c.avoid, "~~~~", "abcABC0123");
    EXPECT_EQ(VXVeryBadPasswordGenerator::allowedCharactersFor(*settings), c.pool);

    VXVeryBadPasswordGenerator generator(settings, std::make_shared<testkit::SeededRandomSource>(2024));
    std::map<char, double> counts;
    constexpr int passwords = 2000;
    for (int i = 0; i < passwords; ++i) {
        auto password = generator.generate();
        ASSERT_EQ(password.size(), 40u);
        for (char ch : password) {
            ASSERT_NE(c.pool.find(ch), std::string::npos) << "'" << ch << "' is not in the pool";
            counts[ch] += 1;
        }
    }
    // Chi-square over the pool against a uniform draw: for k - 1 degrees
    // of freedom the statistic averages k - 1 with a spread of
    // sqrt(2(k - 1)); six spreads above is out of reach for a fair draw.
    const double draws = 40.0 * passwords;
    const double expected = draws / static_cast<double>(c.pool.size());
    double chiSquare = 0;
    // Walks the pool and not the map, so a character that was never drawn enters as a count of 0.
    // In the pool of 90 that alone adds about 889, far above the limit of about 169.
    for (char ch : c.pool) chiSquare += std::pow(counts[ch] - expected, 2) / expected;
    const double dof = static_cast<double>(c.pool.size()) - 1;
    EXPECT_LT(chiSquare, dof + 6 * std::sqrt(2 * dof));
}

// The pool is compared as a string, so the order counts: lower case, upper case, digits, symbols.
// The reduced digits are 2, 3, 4, 7 and 9.
INSTANTIATE_TEST_SUITE_P(
    Options, GeneratorPool,
    ::testing::Values(PoolCase{"LowerCaseOnly", false, false, false, false, lower},
                      PoolCase{"LowerCaseOnlyReduced", false, false, false, true, lowerReduced},
                      PoolCase{"Default", true, true, false, true, lowerReduced + upperReduced + "23479"},
                      PoolCase{"Everything", true, true, true, false, lower + upper + "0123456789" + symbols},
                      PoolCase{"EverythingReduced", true, true, true, true,
                               lowerReduced + upperReduced + "23479" + symbolsReduced},
                      PoolCase{"SymbolsWithoutUpperCase", false, false, true, false, lower + symbols}),
    testkit::NamedBy<&PoolCase::name>());

TEST(VXVeryBadPasswordGenerator, PoolSizesMatchTheDocumentedRanges) {
    EXPECT_EQ(symbols.size(), 28u);
    EXPECT_EQ(symbolsReduced.size(), 15u);
    EXPECT_EQ(VXVeryBadPasswordGenerator::allowedCharactersFor(Settings(1, true, true, true, false)).size(), 90u);
    EXPECT_EQ(VXVeryBadPasswordGenerator::allowedCharactersFor(Settings(1, true, true, true, true)).size(), 65u);
    EXPECT_EQ(VXVeryBadPasswordGenerator::allowedCharactersFor(*Settings::defaultSettings()).size(), 50u);
}

TEST(VXVeryBadPasswordGenerator, EachSelectedSetTurnsUpInProportionToItsSize) {
    auto settings = std::make_shared<Settings>(64, true, true, true, true);
    VXVeryBadPasswordGenerator generator(settings, std::make_shared<testkit::SeededRandomSource>(99));
    // The sets share no character, so each drawn character counts towards one set at most. Their
    // sizes of 24, 21, 5 and 15 add up to the 65 used as divisor below.
    const std::array<std::pair<std::string, double>, 4> sets = {
        std::pair{lowerReduced, 0.0}, std::pair{upperReduced, 0.0}, std::pair{std::string("23479"), 0.0},
        std::pair{symbolsReduced, 0.0}};
    std::array<double, 4> seen{};
    constexpr int passwords = 1000;
    for (int i = 0; i < passwords; ++i)
        for (char ch : generator.generate())
            for (std::size_t s = 0; s < sets.size(); ++s)
                if (sets[s].first.find(ch) != std::string::npos) seen[s] += 1;
    const double draws = 64.0 * passwords;
    for (std::size_t s = 0; s < sets.size(); ++s) {
        // For the five digits p is 5/65, so about 4923 of the 64000 characters are expected, give
        // or take 337.
        const double p = static_cast<double>(sets[s].first.size()) / 65.0;
        // Within five standard deviations of the binomial share.
        EXPECT_NEAR(seen[s], p * draws, 5 * std::sqrt(draws * p * (1 - p))) << sets[s].first;
    }
}

TEST(VXVeryBadPasswordGenerator, LengthOfZeroOrBelowGivesTheEmptyTextWithoutDrawing) {
    for (std::int64_t length : {0, -1, -1000}) {
        // A fresh source for each length keeps the draw count from carrying over.
        auto random = std::make_shared<testkit::SeededRandomSource>(1);
        VXVeryBadPasswordGenerator generator(std::make_shared<Settings>(length, true, true, true, false), random);
        EXPECT_EQ(generator.generate(), "") << length;
        EXPECT_EQ(random->draws, 0u);
    }
}

TEST(VXVeryBadPasswordGenerator, DrawsOneIndexPerCharacterFromTheSystemSourceByDefault) {
    auto settings = std::make_shared<Settings>(17, true, true, true, false);
    VXVeryBadPasswordGenerator first(settings);
    VXVeryBadPasswordGenerator second(settings);
    EXPECT_EQ(first.settings(), settings);
    auto a = first.generate();
    auto b = second.generate();
    // The pool is plain ASCII, so the count of characters and the size in bytes agree.
    EXPECT_EQ(platform::characterCount(a), 17u);
    EXPECT_EQ(b.size(), 17u);
    // 17 characters of 90 repeat with a chance of about 10^-33.
    EXPECT_NE(a, b);
    EXPECT_NE(a, first.generate());
}

TEST(VXVeryBadPasswordGenerator, PicksThePoolCharacterAtTheDrawnIndex) {
    // The high word of 24 × (2^63 + 1) is 12, of 24 × (2^64 - 1) is 23:
    // the reduced lower-case set's 13th and last characters.
    auto random = std::make_shared<testkit::ScriptedRandomSource>(
        std::deque<std::uint64_t>{0x8000'0000'0000'0001ull, ~std::uint64_t{0}});
    VXVeryBadPasswordGenerator generator(std::make_shared<Settings>(2, false, false, false, true), random);
    // The two draws give indexes 12 and 23, which are "n" and "z". The script holds two values for
    // two characters, in the order they are used.
    EXPECT_EQ(generator.generate(), std::string() + lowerReduced[12] + lowerReduced[23]);
}

}  // namespace
