#include <gtest/gtest.h>

#include <set>

#include <OrvexSDKKit/platform/security/RandomSource.h>

#include <OrvexSDKKit/testing/SeededRandomSource.h>

using platform::uniformIndex;

namespace {

constexpr std::uint64_t allOnes = ~std::uint64_t{0};

TEST(UniformIndex, IsTheHighWordOfTheProduct) {
    testkit::ScriptedRandomSource source({0x8000'0000'0000'0001ull, allOnes, 0x4000'0000'0000'0001ull});
    EXPECT_EQ(uniformIndex(source, 10), 5u);
    EXPECT_EQ(uniformIndex(source, 10), 9u);
    EXPECT_EQ(uniformIndex(source, 4), 1u);
    EXPECT_EQ(source.draws, 3u);
}

TEST(UniformIndex, DrawsAgainWhereTheLowWordWouldFavourAnIndex) {
    // 2^64 mod 3 is 1: only the word 0, whose product with 3 leaves the
    // low word 0, is refused.
    testkit::ScriptedRandomSource refusedOnce({0, allOnes});
    EXPECT_EQ(uniformIndex(refusedOnce, 3), 2u);
    EXPECT_EQ(refusedOnce.draws, 2u);

    const std::uint64_t count = 0x8000'0000'0000'0001ull;  // threshold 2^63 - 1
    // The words 0 and 2 leave low words 0 and 2, both refused; all ones
    // leaves exactly the threshold and is taken.
    testkit::ScriptedRandomSource refusedTwice({0, 2});
    EXPECT_EQ(uniformIndex(refusedTwice, count), count - 1);
    EXPECT_EQ(refusedTwice.draws, 3u);
}

TEST(UniformIndex, OneChoiceNeedsNoLuck) {
    testkit::SeededRandomSource source(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(uniformIndex(source, 1), 0u);
}

TEST(UniformIndexDeathTest, NoChoiceStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testkit::SeededRandomSource source(7);
    EXPECT_DEATH(uniformIndex(source, 0), "at least one index");
}

TEST(SystemRandomSource, GivesDifferentWords) {
    auto source = platform::RandomSource::system();
    ASSERT_TRUE(source);
    EXPECT_EQ(source, platform::RandomSource::system());
    std::set<std::uint64_t> words;
    for (int i = 0; i < 64; ++i) words.insert(source->nextUInt64());
    // 64 words from 2^64 repeat with a chance far below one in 10^15.
    EXPECT_EQ(words.size(), 64u);
}

}  // namespace
