/*
 * Pins down the edge cases of small helpers for lists, paths, optionals and number conversion. The
 * tests share no state: they pass literal values in and compare what comes back, with emphasis on
 * empty input and range limits. The file URL test also depends on the file system, since it
 * expects "/" to be an existing directory and the other path to be absent.
 */
#include <gtest/gtest.h>

#include <limits>

#include <OrvexSDKKit/extensions/CollectionExtensions.h>

namespace {

TEST(Collections, SafeIndex) {
    std::vector<std::string> items{"a", "b"};
    EXPECT_EQ(vx_safeIndex(items, 1), "b");
    // A negative index and an index equal to the size both give an empty result instead of reading
    // outside the list.
    EXPECT_FALSE(vx_safeIndex(items, -1));
    EXPECT_FALSE(vx_safeIndex(items, 2));
    EXPECT_FALSE(vx_safeIndex(std::vector<int>{}, 0));
}

TEST(Collections, PathsAndURLs) {
    EXPECT_EQ(vx_joinedToPath({"usr", "local", "bin"}), "usr/local/bin");
    // Slashes at the joints collapse into one, and the leading "/" keeps the path absolute.
    EXPECT_EQ(vx_joinedToPath({"/", "tmp/", "/x"}), "/tmp/x");
    EXPECT_EQ(vx_joinedToPath({}), "");
    auto files = vx_fileURLs({"/", "/no/such/file"});
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(files[0].hasDirectoryPath());
    EXPECT_FALSE(files[1].hasDirectoryPath());
    // These paths need not exist, because the directory form marks its URLs as directories without
    // the distinction made above.
    for (const auto& url : vx_directoryURLs({"/a", "/b"})) EXPECT_TRUE(url.hasDirectoryPath());
}

TEST(Collections, DuplicatesArePairs) {
    // One value is reported for each equal pair. "a" stands at 0, 2 and 3, giving the pairs (0,2),
    // (0,3) and (2,3), hence three entries.
    EXPECT_EQ(vx_duplicates(std::vector<std::string>{"a", "b", "a", "a"}), (std::vector<std::string>{"a", "a", "a"}));
    EXPECT_TRUE(vx_duplicates(std::vector<int>{1, 2, 3}).empty());
    // The order follows the first member of the pair, so 2 comes before 1 although the two 1s are
    // adjacent.
    EXPECT_EQ(vx_duplicates(std::vector<int>{2, 1, 1, 2}), (std::vector<int>{2, 1}));
    EXPECT_TRUE(vx_containsDuplicates(std::vector<int>{5, 5}));
    EXPECT_FALSE(vx_containsDuplicates(std::vector<int>{}));
}

TEST(Collections, MissingCountsAsEmpty) {
    std::optional<std::vector<int>> missing;
    EXPECT_TRUE(vx_isEmptyOrNil(missing));
    EXPECT_TRUE(vx_isNilOrEmpty(std::optional<std::vector<int>>(std::vector<int>{})));
    EXPECT_FALSE(vx_isNilOrEmpty(std::optional<std::vector<int>>(std::vector<int>{1})));
    EXPECT_TRUE(vx_isEmptyOrNil(std::vector<int>{}));
    EXPECT_FALSE(vx_isEmptyOrNil(std::string("x")));
    EXPECT_EQ(vx_uniformSize(16), (platform::Size{16, 16}));
}

TEST(Numbers, ClampingConversion) {
    EXPECT_EQ((vx_truncateToFit<std::uint8_t>(300.7)), 255);
    EXPECT_EQ((vx_truncateToFit<std::uint8_t>(-3.9)), 0);
    EXPECT_EQ((vx_truncateToFit<std::uint8_t>(42.9)), 42);
    EXPECT_EQ((vx_truncateToFit<std::int32_t>(-42.9)), -42);
    // This is 2 to the power 63, one above the largest value. That largest value rounds to the
    // same double, so a plain "greater than" test against it would miss this case.
    EXPECT_EQ((vx_truncateToFit<std::int64_t>(9223372036854775808.0)), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ((vx_truncateToFit<std::int64_t>(-1e300)), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ((vx_truncateToFit<std::uint64_t>(1e30)), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ((vx_truncateToFit<std::int32_t>(2147483648.0f)), std::numeric_limits<std::int32_t>::max());
    // This is 2^31 - 128, the largest float below 2^31, and it must pass through unclamped.
    EXPECT_EQ((vx_truncateToFit<std::int32_t>(2147483520.0f)), 2147483520);
    EXPECT_EQ((vx_truncateToFit<std::int16_t>(std::numeric_limits<double>::infinity())), 32767);
    EXPECT_EQ((vx_truncateToFit<std::int16_t>(-std::numeric_limits<float>::infinity())), -32768);
    // NaN compares false with both limits, so clamping alone does not catch it; the result is
    // defined as zero.
    EXPECT_EQ((vx_truncateToFit<std::int32_t>(std::numeric_limits<double>::quiet_NaN())), 0);
}

}  // namespace
