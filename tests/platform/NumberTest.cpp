/*
 * Pins down how Number converts its stored bool, integer or double to other types and how values
 * of different types compare. One table is run through each of the three accessors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <OrvexSDKKit/platform/values/Number.h>

namespace {

using platform::Number;

TEST(Number, ConversionsFollowOneRule) {
    struct Case {
        Number number;
        bool asBool;
        std::int32_t asInt32;
        std::int64_t asInt64;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Integers too wide for 32 bits keep their low bits, so 0x100000001 becomes 1, whereas doubles
    // are cut toward zero and clamped: 1e20 gives the largest value of either width. NaN converts
    // to 0 yet counts as true.
    const std::vector<Case> cases = {
        {Number(true), true, 1, 1},
        {Number(false), false, 0, 0},
        {Number(std::int64_t{0x100000001}), true, 1, 0x100000001},
        {Number(std::int64_t{-1}), true, -1, -1},
        {Number(std::uint64_t{0xFFFFFFFFFFFFFFFF}), true, -1, -1},
        {Number(2.9), true, 2, 2},
        {Number(-2.9), true, -2, -2},
        {Number(1e20), true, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int64_t>::max()},
        {Number(-1e20), true, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int64_t>::min()},
        {Number(nan), true, 0, 0},
        {Number(0.0), false, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.number.boolValue(), c.asBool);
        EXPECT_EQ(c.number.int32Value(), c.asInt32);
        EXPECT_EQ(c.number.int64Value(), c.asInt64);
    }
}

TEST(Number, EqualityComparesValues) {
    EXPECT_EQ(Number(std::int32_t{1}), Number(true));
    EXPECT_EQ(Number(2.0), Number(std::int64_t{2}));
    // Both hold the same 64 bits, but -1 and 2^64 - 1 are different values, so comparing after a
    // cast would be wrong.
    EXPECT_FALSE(Number(std::int64_t{-1}) == Number(std::uint64_t{0xFFFFFFFFFFFFFFFF}));
}

}  // namespace
