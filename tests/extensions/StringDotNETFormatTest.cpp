/*
 * Checks composite formatting, where {n} is replaced by argument n and doubled braces stand for
 * single ones. Two parameterised tables carry most of it: one pairs formats with the text they
 * give, the other pairs malformed formats with the error they raise as a platform::ErrorException.
 * Separate tests pin the error texts and codes, arguments that are not strings, and what counts as
 * blank text.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/extensions/StringDotNETFormat.h>
#include <OrvexSDKKit/extensions/StringExtensions.h>

namespace {

using VXString::DotNETFormatErrors;

struct FormatCase {
    std::string format;
    std::vector<std::string> arguments;
    std::string expected;
};

// GoogleTest finds this overload by argument type and uses it to describe a failing case. Printing
// through PrintToString keeps formats with control characters or invalid bytes legible.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.format); }

class CompositeFormatWellFormed : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CompositeFormatWellFormed, GivesTheText) {
    EXPECT_EQ(vx_dotNETFormat(GetParam().format, GetParam().arguments), GetParam().expected);
}

// Braces are consumed from the left. In "{0}}}" the first closing brace ends the placeholder,
// giving "a", and the remaining pair gives one literal "}". In "{{0}}" both pairs are literal, so
// the 0 between them is plain text and the argument goes unused. The index is read as a number, so
// 00 means 0, and placeholders may come in any order.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompositeFormatWellFormed,
    ::testing::Values(FormatCase{"{{", {}, "{"}, FormatCase{"}}", {}, "}"}, FormatCase{"{0}", {"a"}, "a"},
                      FormatCase{"{00}", {"a"}, "a"}, FormatCase{"{1} {0}", {"x", "y"}, "y x"},
                      FormatCase{"{0}}}", {"a"}, "a}"}, FormatCase{"{{0}}", {"a"}, "{0}"},
                      FormatCase{"plain text", {}, "plain text"}, FormatCase{"", {}, ""},
                      FormatCase{"caf\u00E9 {0}", {"\u00FC"}, "caf\u00E9 \u00FC"},
                      // Unfinished placeholders at the end are dropped, not reported.
                      FormatCase{"tail {0", {"a"}, "tail "}, FormatCase{"tail }", {}, "tail "},
                      // A combining mark joins the brace into another character.
                      FormatCase{"{\u0301", {}, "{\u0301"},
                      // Text outside ASCII is read by characters, ASCII byte by byte: both alike.
                      FormatCase{"\u00FC {1} {{\u00E9}} {0}}}", {"a", "b"}, "\u00FC b {\u00E9} a}"},
                      FormatCase{"line\r\n{0}\r\n", {"a"}, "line\r\na\r\n"},
                      FormatCase{"\U0001F469\u200D\U0001F4BB{0}", {"a"}, "\U0001F469\u200D\U0001F4BBa"},
                      // Bytes that are no UTF-8 come out as replacement characters.
                      FormatCase{"\xFF{0}\xC3", {"a"}, "\uFFFDa\uFFFD"}));

struct FailureCase {
    std::string format;
    std::vector<std::string> arguments;
    DotNETFormatErrors error;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.format); }

class CompositeFormatMalformed : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CompositeFormatMalformed, RaisesTheError) {
    try {
        vx_dotNETFormat(GetParam().format, GetParam().arguments);
        // Reached only when the call returns normally. Without it, a format that wrongly succeeds
        // would pass the test.
        FAIL() << "no error for " << GetParam().format;
    } catch (const platform::ErrorException& exception) {
        EXPECT_TRUE(platform::isError(exception.error(), GetParam().error)) << exception.error()->code();
        EXPECT_EQ(exception.error()->domain(), "OrvexSDKKit.String.DotNETFormatErrors");
    }
}

// With one argument only index 0 is in bounds. Empty braces and a run of digits too long for a
// 64-bit integer fail in the conversion to a number. Anything but ASCII digits fails earlier, as
// invalid contents: signs, spaces, alignment or format suffixes, an Arabic-Indic digit, or a 0
// that a combining accent has turned into another character. A lone closing brace is an error only
// when text follows it; at the very end it is dropped, as the table above shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompositeFormatMalformed,
    ::testing::Values(FailureCase{"{1}", {"a"}, DotNETFormatErrors::formatSpecifierOutOfBounds},
                      FailureCase{"{0}", {}, DotNETFormatErrors::formatSpecifierOutOfBounds},
                      FailureCase{"{}", {"a"}, DotNETFormatErrors::failedToConvertFormatSpecifierToNumber},
                      FailureCase{
                          "{99999999999999999999}", {"a"}, DotNETFormatErrors::failedToConvertFormatSpecifierToNumber},
                      FailureCase{"{0,5}", {"a"}, DotNETFormatErrors::invalidFormatSpecifierContents},
                      FailureCase{"{0:x}", {"a"}, DotNETFormatErrors::invalidFormatSpecifierContents},
                      FailureCase{"{-1}", {"a"}, DotNETFormatErrors::invalidFormatSpecifierContents},
                      FailureCase{"{ 0}", {"a"}, DotNETFormatErrors::invalidFormatSpecifierContents},
                      FailureCase{"{0{", {"a"}, DotNETFormatErrors::invalidFormatSpecifierContents},
                      FailureCase{"{\u0661}", {"a"}, DotNETFormatErrors::invalidFormatSpecifierContents},
                      FailureCase{"\u00E9{0\u0301}", {"a"}, DotNETFormatErrors::invalidFormatSpecifierContents},
                      FailureCase{"{\r\n}", {"a"}, DotNETFormatErrors::invalidFormatSpecifierContents},
                      FailureCase{"\u00E9}\u00E9", {}, DotNETFormatErrors::endFormatWithoutStartFormat},
                      FailureCase{"}a", {}, DotNETFormatErrors::endFormatWithoutStartFormat}));

TEST(CompositeFormat, ErrorTexts) {
    const std::vector<std::pair<DotNETFormatErrors, std::string>> cases = {
        {DotNETFormatErrors::endFormatWithoutStartFormat, "End format without start format"},
        {DotNETFormatErrors::formatSpecifierOutOfBounds, "Format specifier is out of bounds of provided arguments"},
        {DotNETFormatErrors::failedToConvertFormatSpecifierToNumber,
         "Format specifier couldn't be converted to number"},
        {DotNETFormatErrors::invalidFormatSpecifierContents, "Invalid contents in format specifier"},
    };
    // The position in the table doubles as the expected error code, so the rows must stay in the
    // order of the enum's values, starting at 0.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto error = platform::errorFrom(cases[i].first);
        EXPECT_EQ(error->localizedDescription(), cases[i].second);
        EXPECT_EQ(error->code(), static_cast<std::int64_t>(i));
    }
}

// The argument list may mix types: the integer is written in plain decimal with its sign, next to
// a string taken as it is.
TEST(CompositeFormat, NumbersUseTheirStandardForm) {
    EXPECT_EQ(vx_dotNETFormat("{0}/{1}", std::vector<VXFormatArgument>{std::int64_t{-42}, "x"}), "-42/x");
}

// No-break space and em space count as blank along with tabs, but line breaks do not, so " \n " is
// not blank although nothing in it is visible. An empty string and an absent one are both blank.
TEST(BlankText, WhitespaceIsSpaceSeparatorsAndTabsOnly) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},    {"   ", true},   {"\t\t", true}, {"\u00A0", true}, {" \u2003 ", true},
        {"\n", false}, {" \n ", false}, {"a", false},   {"  a  ", false}, {"\r", false},
    };
    for (const auto& [text, blank] : cases) EXPECT_EQ(vx_isNilOrEmptyOrWhitespace(text), blank) << text;
    EXPECT_TRUE(vx_isNilOrEmptyOrWhitespace(std::optional<std::string>{}));
    EXPECT_FALSE(vx_isNilOrEmptyOrWhitespace(std::optional<std::string>{"x"}));
}

}  // namespace
