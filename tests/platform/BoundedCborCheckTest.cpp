/*
 * Feeds hand-built CBOR bytes to checkCborItem and compares the size or the fault it reports. A
 * table of cases covers well-formed items, lengths larger than the bytes left, the depth and item
 * limits, and misplaced breaks. Two further tests show that the check stops after one item and
 * that cborMapUnsigned finds a number in a map by its key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <OrvexSDKKit/platform/fido/detail/BoundedCborCheck.h>

namespace {

using namespace platform::fido::detail;

struct CborCase {
    // This becomes the gtest case name, so it must be unique and made of letters, digits and
    // underscores.
    std::string name;
    std::vector<std::uint8_t> bytes;
    // Empty: the item passes and is all of the bytes.
    std::string fault = {};
    // The first number limits the nesting depth and the second the count of items.
    CborLimits limits = {};
    friend void PrintTo(const CborCase& c, std::ostream* out) { *out << c.name; }
};

// 0x81 is the head of an array of one, so this gives depth arrays around a single 0. nested(16) is
// 17 bytes and passes the default limit, while nested(17) is refused.
std::vector<std::uint8_t> nested(std::size_t depth) {
    std::vector<std::uint8_t> bytes(depth, 0x81);
    bytes.push_back(0x00);
    return bytes;
}

// authenticatorGetInfo of a key: versions, AAGUID, options, maxMsgSize,
// PIN protocols and algorithms (an array of maps).
const std::vector<std::uint8_t> getInfo = {
    0xA6, 0x01, 0x82, 0x68, 'F',  'I',  'D',  'O',  '_',  '2',  '_',  '0',  0x68, 'F',  'I', 'D', 'O', '_',
    '2',  '_',  '1',  0x03, 0x50, 0,    1,    2,    3,    4,    5,    6,    7,    8,    9,   10,  11,  12,
    13,   14,   15,   0x04, 0xA2, 0x62, 'r',  'k',  0xF5, 0x69, 'c',  'l',  'i',  'e',  'n', 't', 'P', 'i',
    'n',  0xF4, 0x05, 0x19, 0x04, 0xB0, 0x06, 0x82, 0x02, 0x01, 0x0A, 0x81, 0xA2, 0x63, 'a', 'l', 'g', 0x26,
    0x64, 't',  'y',  'p',  'e',  0x6A, 'p',  'u',  'b',  'l',  'i',  'c',  '-',  'k',  'e', 'y'};

class BoundedCborCheckTest : public ::testing::TestWithParam<CborCase> {};

TEST_P(BoundedCborCheckTest, PassesWellBoundedItemsWholeAndRefusesTheRest) {
    const auto& c = GetParam();
    const auto check = checkCborItem(c.bytes.data(), c.bytes.size(), c.limits);
    if (c.fault.empty()) {
        // The message is evaluated just when the expectation fails, that is when a fault is
        // present, so the empty optional is not read.
        EXPECT_FALSE(check.fault) << *check.fault;
        EXPECT_EQ(check.size, c.bytes.size());
    } else {
        ASSERT_TRUE(check.fault);
        // Part of the message is enough, so a case can name the words that tell its fault from the
        // others.
        EXPECT_NE(check.fault->find(c.fault), std::string::npos) << *check.fault;
    }
}

// Declared lengths are held against the bytes that remain. The map A2 01 02 03 promises two
// entries, which need at least four bytes, and three follow. The item limit counts the container
// too: an array of four numbers is five items and breaks a limit of 4.
INSTANTIATE_TEST_SUITE_P(
    Cbor, BoundedCborCheckTest,
    ::testing::Values(
        CborCase{"GetInfoAnswer", getInfo}, CborCase{"SmallUnsigned", {0x17}},
        CborCase{"EightByteNegative", {0x3B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        CborCase{"ByteString", {0x43, 1, 2, 3}}, CborCase{"EmptyContainers", {0x82, 0x80, 0xA0}},
        CborCase{"MapOfTwo", {0xA2, 0x01, 0x02, 0x61, 'x', 0xF6}},
        CborCase{"FloatsAndSimpleValues", {0x84, 0xF9, 0x3C, 0x00, 0xFA, 0, 0, 0, 0, 0xF8, 0x20, 0xF7}},
        CborCase{"TaggedText", {0xC0, 0x61, 'a'}}, CborCase{"IndefiniteArray", {0x9F, 0x01, 0x9F, 0xFF, 0xFF}},
        CborCase{"IndefiniteMap", {0xBF, 0x01, 0x02, 0xFF}},
        CborCase{"IndefiniteByteString", {0x5F, 0x41, 0x01, 0x40, 0xFF}}, CborCase{"SixteenLevelsDeep", nested(16)},
        CborCase{
            "ArrayOfTwoToTheThirtyTwo", {0x9B, 0, 0, 0, 1, 0, 0, 0, 0, 0x00}, "an array declares 4294967296 items"},
        CborCase{"ArrayLongerThanItsBytes", {0x83, 0x01, 0x02}, "an array declares 3 items where 2"},
        CborCase{"MapLongerThanItsBytes", {0xA2, 0x01, 0x02, 0x03}, "a map declares 2 entries where 3"},
        CborCase{"StringLongerThanItsBytes", {0x5A, 0x00, 0x01, 0x00, 0x00, 0x41}, "a string declares 65536 bytes"},
        CborCase{"SeventeenLevelsDeep", nested(17), "nests deeper than 16 levels"},
        CborCase{"TagsNestToo", {0xC0, 0xC0, 0xC0, 0x00}, "nests deeper than 2 levels", {2, 100}},
        CborCase{"MoreItemsThanTheLimit", {0x84, 1, 2, 3, 4}, "more than 4 items", {16, 4}},
        CborCase{"CutShortInAHead", {0x19, 0x01}, "cut short"},
        CborCase{"CutShortInAnArray", {0x82, 0x82, 0x01, 0x02}, "cut short"}, CborCase{"Empty", {}, "cut short"},
        CborCase{"ReservedHead", {0x1C}, "reserved"}, CborCase{"IndefiniteInteger", {0x1F}, "indefinite length"},
        CborCase{"BreakOutsideIndefiniteItem", {0x81, 0xFF}, "break outside"},
        CborCase{"IndefiniteMapEndingBetweenKeyAndValue", {0xBF, 0x01, 0xFF}, "between key and value"},
        CborCase{"ChunkOfAnotherKind", {0x5F, 0x61, 'a', 0xFF}, "chunk of another kind"}),
    [](const auto& info) { return info.param.name; });

TEST(BoundedCborCheckTest, TheCheckEndsWithTheFirstItem) {
    // The two FF bytes would be misplaced breaks if they were read. The size 3 covers the array
    // alone, so a caller can find where the rest begins.
    const std::vector<std::uint8_t> bytes = {0x82, 0x01, 0x02, 0xFF, 0xFF};
    const auto check = checkCborItem(bytes.data(), bytes.size());
    EXPECT_FALSE(check.fault);
    EXPECT_EQ(check.size, 3u);
}

TEST(BoundedCborCheckTest, FindsAnUnsignedValueOfAMap) {
    // {1: [2, 3], 5: 100000, 6: "x"}
    const std::vector<std::uint8_t> bytes = {0xA3, 0x01, 0x82, 0x02, 0x03, 0x05, 0x1A,
                                             0x00, 0x01, 0x86, 0xA0, 0x06, 0x61, 'x'};
    // Key 5 holds 1A 00 01 86 A0, a four-byte number equal to 100000. Key 1 holds an array and key
    // 7 is absent, and both give nullopt.
    EXPECT_EQ(cborMapUnsigned(bytes.data(), bytes.size(), 5), 100000u);
    EXPECT_EQ(cborMapUnsigned(bytes.data(), bytes.size(), 1), std::nullopt);
    EXPECT_EQ(cborMapUnsigned(bytes.data(), bytes.size(), 7), std::nullopt);
}

}  // namespace
