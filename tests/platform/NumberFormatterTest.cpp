/*
 * Checks that 64-bit integers and very large doubles pass through NumberFormatter in both
 * directions without losing a digit, and that text beyond the range is refused. Parsing cases go
 * through readWhole, which folds the formatter's optional value and its error text into one
 * comparable Outcome, while writing cases compare the produced text directly. Tables of labelled
 * rows feed the parameterized suites, and the last test joins both directions over edge values and
 * seeded random ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <variant>

#include <OrvexSDKKit/platform/text/NumberFormatter.h>
#include <OrvexSDKKit/platform/values/Number.h>

#include <OrvexSDKKit/testing/gtest/CaseNames.h>

using platform::Number;
using platform::NumberFormatter;

namespace {

constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();

// What a formatter made of the text: the integer it holds, or its error.
struct Outcome {
    // Empty when the text was refused or gave something other than an Int64; error then says
    // which.
    std::optional<std::int64_t> whole;
    std::string error;
    // Compares both members, so a refusal must match its message too and a success must carry an
    // empty error.
    bool operator==(const Outcome&) const = default;
    // GoogleTest finds this through argument-dependent lookup and uses it in failure messages in
    // place of a dump of bytes.
    friend void PrintTo(const Outcome& outcome, std::ostream* out) {
        if (outcome.whole)
            *out << *outcome.whole;
        else
            *out << "refused: " << outcome.error;
    }
};

// Has three ways out: a refusal with the formatter's message, a value of another type marked "not
// an Int64", or the integer itself. The middle one makes a value that was parsed into a double
// fail the comparison, even if it looks right when printed.
Outcome readWhole(const NumberFormatter& formatter, const std::string& text) {
    std::string error;
    auto value = formatter.objectValueForString(text, &error);
    if (!value) return {std::nullopt, error};
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, which the
    // next line relies on.
    const auto* number = std::any_cast<Number>(&*value);
    if (!number || !std::holds_alternative<std::int64_t>(number->storage())) return {std::nullopt, "not an Int64"};
    return {std::get<std::int64_t>(number->storage()), ""};
}

// Turns floats off, so "4.5" counts as malformed. Grouping has to be on for a text such as "9,223"
// to be read or written with its commas.
std::shared_ptr<NumberFormatter> wholeNumbers(bool grouping = false) {
    auto formatter = std::make_shared<NumberFormatter>();
    formatter->setAllowsFloats(false);
    formatter->setUsesGroupingSeparator(grouping);
    return formatter;
}

struct WholeCase {
    std::string label;
    std::string text;
    Outcome outcome;
};
void PrintTo(const WholeCase& row, std::ostream* out) { *out << row.label; }

class WholeNumberText : public testing::TestWithParam<WholeCase> {};

// Grouping is on for each row, so plain digits have to be accepted by a grouping formatter as
// well.
TEST_P(WholeNumberText, IsReadExactlyOrRefusedAsOutOfRange) {
    EXPECT_EQ(readWhole(*wholeNumbers(true), GetParam().text), GetParam().outcome);
}

// The message is compared exactly, which keeps this refusal apart from "Invalid number", the
// answer for malformed text.
const Outcome outOfRange{std::nullopt, "Out of range"};

// The rows step over both ends by one: 2^63 - 1 is read and 2^63 refused, -2^63 is read and -2^63
// - 1 refused. A double cannot tell 2^63 - 1 from 2^63, so these rows hold only if the digits are
// never rounded through one. Ten to the 63 and to the 300 would fit a double and must still be
// refused.
INSTANTIATE_TEST_SUITE_P(
    Edges, WholeNumberText,
    testing::Values(WholeCase{"two to the 63 less one", "9223372036854775807", {largest, ""}},
                    WholeCase{"grouped two to the 63 less one", "9,223,372,036,854,775,807", {largest, ""}},
                    WholeCase{"two to the 63", "9223372036854775808", outOfRange},
                    WholeCase{"minus two to the 63", "-9223372036854775808", {smallest, ""}},
                    WholeCase{"minus two to the 63 less one", "-9223372036854775809", outOfRange},
                    WholeCase{"ten to the 63", "1" + std::string(63, '0'), outOfRange},
                    WholeCase{"ten to the 300", "1" + std::string(300, '0'), outOfRange},
                    WholeCase{"minus ten to the 300", "-1" + std::string(300, '0'), outOfRange},
                    WholeCase{"plus sign", "+42", {42, ""}},
                    WholeCase{"letters", "4x2", {std::nullopt, "Invalid number"}},
                    WholeCase{"a fraction", "4.5", {std::nullopt, "Invalid number"}}),
    testkit::NamedBy<&WholeCase::label>());

// As a double, 9223372036854775807.0 rounds to 2^63, the same double that "9223372036854775808"
// would give. One is expected as a number and the other as none, so the range has to be judged
// before the conversion to double.
TEST(NumberFormatter, WholeNumbersPastTheIntegerRangeGiveNoNumber) {
    const auto formatter = wholeNumbers();
    EXPECT_EQ(formatter->numberFromString("9223372036854775807"), 9223372036854775807.0);
    EXPECT_EQ(formatter->numberFromString("9223372036854775808"), std::nullopt);
    EXPECT_EQ(formatter->numberFromString("-9223372036854775809"), std::nullopt);
}

// The largest double is about 1.8e308, so a one with 309 zeros overflows while one with 300 zeros
// is still finite and must be read.
TEST(NumberFormatter, FloatsPastTheLargestDoubleAreOutOfRange) {
    NumberFormatter formatter;
    formatter.setAllowsFloats(true);
    std::string error;
    EXPECT_FALSE(formatter.objectValueForString("1" + std::string(309, '0'), &error));
    EXPECT_EQ(error, "Out of range");
    EXPECT_EQ(formatter.numberFromString("1" + std::string(300, '0')), 1e300);
}

struct WrittenCase {
    std::string label;
    // Holds either a Number or a bare integer, since the formatter is expected to take both.
    std::any value;
    std::string text;
};
void PrintTo(const WrittenCase& row, std::ostream* out) { *out << row.label; }

class IntegersWritten : public testing::TestWithParam<WrittenCase> {};

TEST_P(IntegersWritten, Exactly) {
    NumberFormatter formatter;
    EXPECT_EQ(formatter.stringForObjectValue(GetParam().value), GetParam().text);
}

// The "plain Int64" row passes a bare std::int64_t rather than a Number. The largest UInt64 lies
// past the signed range, so writing it through an Int64 would give -1; the whole double must come
// out without a decimal point.
INSTANTIATE_TEST_SUITE_P(Edges, IntegersWritten,
                         testing::Values(WrittenCase{"largest Int64", Number(largest), "9223372036854775807"},
                                         WrittenCase{"smallest Int64", Number(smallest), "-9223372036854775808"},
                                         WrittenCase{"plain Int64", largest - 1, "9223372036854775806"},
                                         WrittenCase{"largest UInt64",
                                                     Number(std::numeric_limits<std::uint64_t>::max()),
                                                     "18446744073709551615"},
                                         WrittenCase{"true", Number(true), "1"},
                                         WrittenCase{"whole double", Number(3.0), "3"}),
                         testkit::NamedBy<&WrittenCase::label>());

// Covers the integer and the double path with the same settings: the two fraction digits are added
// as zeros in both, and the integer keeps its last digit, 7, which a trip through double would
// lose.
TEST(NumberFormatter, IntegersKeepTheMinimumFractionDigitsAndTheGrouping) {
    NumberFormatter formatter;
    formatter.setNumberStyle(NumberFormatter::Style::decimal);
    formatter.setMinimumFractionDigits(2);
    EXPECT_EQ(formatter.stringForObjectValue(Number(largest)), "9,223,372,036,854,775,807.00");
    EXPECT_EQ(formatter.stringFromNumber(1234.0), "1,234.00");
}

struct LargeCase {
    std::string label;
    double number;
    // Counts digits without the sign.
    std::size_t digits;
};
void PrintTo(const LargeCase& row, std::ostream* out) { *out << row.label; }

class LargeNumbersWritten : public testing::TestWithParam<LargeCase> {};

// The length and the character check together rule out an exponent, a decimal point and
// separators; reading the text back then proves that the digits name the same double.
TEST_P(LargeNumbersWritten, WholeAndReadBackAsThemselves) {
    NumberFormatter formatter;
    const std::string text = formatter.stringFromNumber(GetParam().number);
    // A minus takes one more character: -1e63 is expected as 1 + 64 = 65 characters.
    const std::size_t sign = GetParam().number < 0 ? 1 : 0;
    EXPECT_EQ(text.size(), sign + GetParam().digits) << text;
    EXPECT_EQ(text.find_first_not_of("-0123456789"), std::string::npos) << text;
    EXPECT_EQ(formatter.numberFromString(text), GetParam().number);
}

// A power of ten has one digit more than its exponent, so 1e62 needs 63 and 1e300 needs 301.
INSTANTIATE_TEST_SUITE_P(Edges, LargeNumbersWritten,
                         testing::Values(LargeCase{"two to the 63", 9223372036854775808.0, 19},
                                         LargeCase{"ten to the 62", 1e62, 63}, LargeCase{"ten to the 63", 1e63, 64},
                                         LargeCase{"minus ten to the 63", -1e63, 64},
                                         LargeCase{"ten to the 300", 1e300, 301},
                                         LargeCase{"largest double", std::numeric_limits<double>::max(), 309}),
                         testkit::NamedBy<&LargeCase::label>());

// Every integer written by a whole-number formatter reads back as itself,
// with and without grouping; every whole double written by a formatter of
// floats reads back as itself, however large.
TEST(NumberFormatter, WrittenNumbersReadBackAsThemselves) {
    // The fixed seed gives the same draws on each run, so a failure can be repeated.
    std::mt19937_64 random(20260);
    for (bool grouping : {false, true}) {
        SCOPED_TRACE(grouping ? "grouped" : "plain");
        const auto formatter = wholeNumbers(grouping);
        std::vector<std::int64_t> values{largest, smallest, 0, -1, 1, largest - 1, smallest + 1};
        for (int count = 0; count < 2000; ++count) {
            // Every magnitude, not only the huge ones a uniform draw gives.
            const auto value = static_cast<std::int64_t>(random());
            // Shifting a signed value right keeps its sign and shortens it by 0 to 63 bits; a
            // shift of 63 leaves just 0 or -1.
            values.push_back(value >> (random() % 64));
        }
        for (std::int64_t value : values) {
            const auto text = formatter->stringForObjectValue(Number(value));
            // An assertion rather than an expectation, because the next line dereferences the
            // text.
            ASSERT_TRUE(text) << value;
            ASSERT_EQ(readWhole(*formatter, *text), (Outcome{value, ""})) << *text;
        }
    }
    NumberFormatter floats;
    floats.setAllowsFloats(true);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(0, 1023);
    for (int count = 0; count < 2000; ++count) {
        // The factor stays within -1 and 1 and the exponent at 1023 or below, so the result is
        // finite. Truncation drops the fraction, which leaves a whole number, often zero for small
        // exponents.
        const double value = std::trunc(std::ldexp(mantissa(random), exponent(random)));
        const auto text = floats.stringFromNumber(value);
        ASSERT_EQ(floats.numberFromString(text), value) << text;
    }
}

}  // namespace
