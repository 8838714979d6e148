/*
 * Feeds RTF source to attributedStringWithRTF and checks what comes back: the plain text, the runs
 * with their font, underline and colour, or a null pointer for input that is refused. Two tables
 * of named cases hold the text and refusal checks, and each table goes through one parameterized
 * test body. The tests after them look at what a table of strings can't show: the nesting limit,
 * the attributes of each run, the defaults, a fixture file and a document with very many runs. A
 * new parsing rule usually needs only a new row, while a new attribute needs a check on runs.
 */
#include <OrvexSDKKit/platform/ui/text/RTFReader.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

using platform::AttributedStringPtr;
using platform::attributedStringWithRTF;
using platform::RTFReaderLimits;
using platform::UnderlineStyle;

// Turns a refusal into a visible marker, so a case that expects text fails with a readable
// difference instead of dereferencing null. It also keeps a refused input apart from a document
// that was read but holds no text, which the Empty case relies on.
std::string textOf(std::string_view rtf) {
    const auto read = attributedStringWithRTF(rtf);
    return read ? read->string() : "<nothing>";
}

struct TextCase {
    const char* name;
    // Becomes a string_view by its terminating zero, so a zero byte inside a case would cut the
    // source short there.
    const char* rtf;
    const char* text;
    // GoogleTest finds this friend through the argument's type and prints the case name where it
    // would otherwise dump the bytes of the struct.
    friend void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }
};

class RTFReaderText : public testing::TestWithParam<TextCase> {};

TEST_P(RTFReaderText, ReadsTheBodyText) { EXPECT_EQ(textOf(GetParam().rtf), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    RTFReader, RTFReaderText,
    testing::Values(
        TextCase{"Empty", R"({\rtf1})", ""},
        TextCase{"ParagraphsAndTabs", "{\\rtf1 one\\par two\\tab three\\\nfour}", "one\ntwo\tthree\nfour"},
        TextCase{"LineBreaksInTheFileAreNoText", "{\\rtf1 a\r\nb\nc}", "abc"},
        TextCase{"EscapedBracesAndBackslash", R"({\rtf1 \{x\}\\})", "{x}\\"},
        TextCase{"HexEscapeInTheDocumentCodePage", R"({\rtf1\ansi caf\'e9 \'80})", "caf\u00e9 \u20ac"},
        TextCase{"MacCodePage", R"({\rtf1\mac caf\'8e})", "caf\u00e9"},
        TextCase{"HexEscapeInTheFontsCharacterSet", R"({\rtf1\ansi{\fonttbl\f0\fcharset204 Arial;}\f0 \'cf\'f0\'e8})",
                 "\u041f\u0440\u0438"},
        TextCase{"DoubleByteCodePageKeepsPairsTogether", R"({\rtf1\ansi\ansicpg932 \'82\'a0\'82\'a2})", "\u3042\u3044"},
        TextCase{"UnicodeEscapeSkipsOneFallbackCharacter", R"({\rtf1 \u8364?x})", "\u20acx"},
        TextCase{"FallbackCountFromUc", R"({\rtf1\uc2 \u8364\'80?x})", "\u20acx"},
        TextCase{"FallbackCountZero", R"({\rtf1\uc0 \u8364 x})", "\u20acx"},
        TextCase{"FallbackCountIsScopedToTheGroup", R"({\rtf1{\uc2 \u8364 ab}\u8364 ab})", "\u20ac\u20acb"},
        TextCase{"FallbackEndsAtAGroup", R"({\rtf1\uc3 \u8364{x}})", "\u20acx"},
        TextCase{"NegativeUnicodeEscape", R"({\rtf1 \u-3?})", "\ufffd"},
        TextCase{"SurrogatePair", R"({\rtf1 \u-10179?\u-8704?})", "\U0001f600"},
        TextCase{"LoneHighSurrogate", R"({\rtf1 \u-10179?x})", "\ufffdx"},
        TextCase{"LoneLowSurrogate", R"({\rtf1 \u-8704?x})", "\ufffdx"},
        TextCase{"SymbolWords", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\~\_})",
                 "\u2014\u2013\u2022\u2018\u2019\u201c\u201d\u00a0\u2011"},
        TextCase{"UnknownControlWordsAreSkipped", R"({\rtf1\fakeword12 a\qz-4 b\-c})", "abc"},
        TextCase{"TablesAndInformationAreNoText",
                 R"({\rtf1{\fonttbl{\f0 Times;}}{\colortbl;\red1\green2\blue3;}{\stylesheet{\s1 Normal;}})"
                 R"({\info{\title T}{\author A}}body})",
                 "body"},
        TextCase{"IgnorableDestinationsAreSkipped", R"({\rtf1 a{\*\unknown {nested} text}b{\*\expandedcolortbl;;}})",
                 "ab"},
        TextCase{"FieldShowsItsResult", R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", "link"},
        TextCase{"BinaryDataIsNoText", "{\\rtf1 a{\\pict\\bin4 }}}}b}c", "ac"},
        TextCase{"BinaryDataOutsideAPicture", "{\\rtf1 a\\bin3 {\\}b}", "ab"},
        TextCase{"TextAfterTheDocumentIsIgnored", R"({\rtf1 a}b)", "a"},
        TextCase{"DocumentCutShortKeepsItsText", R"({\rtf1 {\b bold)", "bold"},
        TextCase{"DanglingEscapes", "{\\rtf1 a\\'4a\\", "aJ"},
        TextCase{"OversizedParameterSaturates", R"({\rtf1\fs99999999999999999999 a\u99999999999999 b})", "a\ufffd"}),
    testkit::NamedBy<&TextCase::name>());

struct RefusedCase {
    const char* name;
    // Owns its characters, because two of the cases are concatenated at run time and a plain
    // pointer into such a temporary would dangle.
    std::string rtf;
    friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }
};

class RTFReaderRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(RTFReaderRefuses, GivesNothing) { EXPECT_EQ(attributedStringWithRTF(GetParam().rtf), nullptr); }

// NestedTooDeep opens one group for the document and maximumGroupDepth more, one past the limit.
// Its missing closing braces are not what refuses it, since DocumentCutShortKeepsItsText shows
// that an unfinished document is still read. TooLarge exceeds the size limit by the 8 bytes around
// its letters.
INSTANTIATE_TEST_SUITE_P(
    RTFReader, RTFReaderRefuses,
    testing::Values(RefusedCase{"EmptyInput", ""}, RefusedCase{"PlainText", "hello"},
                    RefusedCase{"NotAtTheStart", " {\\rtf1 a}"}, RefusedCase{"OtherBracedText", "{\\rt a}"},
                    RefusedCase{"NestedTooDeep", "{\\rtf1 " + std::string(RTFReaderLimits::maximumGroupDepth, '{')},
                    RefusedCase{"TooLarge", "{\\rtf1 " + std::string(RTFReaderLimits::maximumInputSize, 'a') + "}"}),
    testkit::NamedBy<&RefusedCase::name>());

TEST(RTFReader, NestingUpToTheLimitIsRead) {
    // The document's own brace counts as a group too, so one less here puts the x exactly at the
    // limit. Together with NestedTooDeep this pins the boundary from both sides.
    const std::size_t depth = RTFReaderLimits::maximumGroupDepth - 1;
    const std::string rtf = "{\\rtf1 " + std::string(depth, '{') + "x" + std::string(depth, '}') + "}";
    EXPECT_EQ(textOf(rtf), "x");
}

TEST(RTFReader, CharacterFormattingMakesRuns) {
    const auto read = attributedStringWithRTF(
        R"({\rtf1\ansi\deff1{\fonttbl{\f0\fswiss Helvetica;}{\f1\froman Times New Roman;}})"
        R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
        R"(plain {\b bold}{\i\fs36 italic}{\ul under}{\uldb double}\ulth thick\ulnone{\f0\cf2 blue}\cf1 red\plain  end})");
    ASSERT_TRUE(read);
    // Of the two spaces after \plain the first only ends the control word, so the last run is "
    // end" with one space.
    EXPECT_EQ(read->string(), "plain bolditalicunderdoublethickbluered end");
    struct Expected {
        std::string text;
        std::string font;
        double size;
        bool bold;
        bool italic;
        std::optional<UnderlineStyle> underline;
        // Null means that the run must carry no colour at all, which is different from carrying
        // black.
        platform::ColorPtr color;
    };
    const auto red = platform::Color::sRGB(1, 0, 0);
    const auto blue = platform::Color::sRGB(0, 0, 1);
    const std::vector<Expected> expected = {
        {"plain ", "Times New Roman", 12, false, false, std::nullopt, nullptr},
        {"bold", "Times New Roman", 12, true, false, std::nullopt, nullptr},
        {"italic", "Times New Roman", 18, false, true, std::nullopt, nullptr},
        {"under", "Times New Roman", 12, false, false, UnderlineStyle::single, nullptr},
        {"double", "Times New Roman", 12, false, false, UnderlineStyle::doubled, nullptr},
        {"thick", "Times New Roman", 12, false, false, UnderlineStyle::thick, nullptr},
        {"blue", "Helvetica", 12, false, false, std::nullopt, blue},
        {"red", "Times New Roman", 12, false, false, std::nullopt, red},
        {" end", "Times New Roman", 12, false, false, std::nullopt, nullptr},
    };
    // Stops the test on a mismatch, because the loop indexes the runs by the positions of the
    // expected list.
    ASSERT_EQ(read->runs().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Names the run in each failure message, since the checks below share the same source
        // lines for all runs.
        SCOPED_TRACE(expected[i].text);
        const auto& run = read->runs()[i];
        const auto& attributes = run.attributes;
        ASSERT_TRUE(attributes.font);
        EXPECT_EQ(attributes.font->fontName(), expected[i].font);
        EXPECT_EQ(attributes.font->pointSize(), expected[i].size);
        EXPECT_EQ(attributes.font->traits().bold, expected[i].bold);
        EXPECT_EQ(attributes.font->traits().italic, expected[i].italic);
        EXPECT_EQ(attributes.underlineStyle, expected[i].underline);
        if (expected[i].color) {
            ASSERT_TRUE(attributes.foregroundColor);
            EXPECT_TRUE(attributes.foregroundColor->isEqual(*expected[i].color));
        } else {
            EXPECT_FALSE(attributes.foregroundColor);
        }
    }
}

TEST(RTFReader, FormattingWithoutTablesFallsBackToDefaults) {
    // No font table and a colour index past the table: the default font and
    // no colour, as for a missing entry.
    const auto read = attributedStringWithRTF(R"({\rtf1\f7\cf9\b0\i0\ul0\fs0 x})");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->runs().size(), 1u);
    const auto& attributes = read->runs()[0].attributes;
    EXPECT_EQ(attributes.font->fontName(), "Helvetica");
    EXPECT_EQ(attributes.font->pointSize(), 12);
    EXPECT_FALSE(attributes.foregroundColor);
    EXPECT_FALSE(attributes.underlineStyle);
}

TEST(RTFReader, ReadsADocumentAsAWordProcessorWritesIt) {
    const char* sources = std::getenv("ORVEX_TEST_SOURCE_DIR");
    // Has to stop here when the variable is unset, because building a std::string from a null
    // pointer is undefined.
    ASSERT_TRUE(sources) << "ORVEX_TEST_SOURCE_DIR names the tests folder";
    std::ifstream file(std::string(sources) + "/platform/fixtures/letter.rtf", std::ios::binary);
    ASSERT_TRUE(file);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const auto read = attributedStringWithRTF(bytes.str());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->string(),
              "Dear M\u00fcller,\n\nThe meeting \u2014 agreed \u201cin principle\u201d \u2014 is on "
              "Monday.\n\tRegards\n");
    const auto bold = read->attributesAtIndex(0);
    ASSERT_TRUE(bold && bold->font);
    EXPECT_TRUE(bold->font->traits().bold);
    EXPECT_EQ(bold->font->fontName(), "Helvetica Neue");
    EXPECT_EQ(bold->font->pointSize(), 14);
    const auto quoted = read->string().substr(0, read->string().find("in principle"));
    const auto italic = read->attributesAtIndex(static_cast<std::int64_t>(platform::utf16Length(quoted)));
    ASSERT_TRUE(italic && italic->foregroundColor);
    EXPECT_TRUE(italic->font->traits().italic);
    EXPECT_TRUE(italic->foregroundColor->isEqual(*platform::Color::sRGB(0.2, 0.4, 0.6)));
}

TEST(RTFReader, ManyRunsEachKeepTheirFormat) {
    // Runs are added at the end, never laid over the whole text again, so
    // a document of many small runs reads as fast as one of few.
    std::string rtf = "{\\rtf1 ";
    // Neighbouring groups differ in format, so each letter must stay a run of its own. Index 0 is
    // an italic y and index 1 a bold x, the one checked below with start 1 and length 1.
    for (int i = 0; i < 200000; ++i) rtf += i % 2 ? "{\\b x}" : "{\\i y}";
    rtf += "}";
    const auto read = attributedStringWithRTF(rtf);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->length(), 200000);
    ASSERT_EQ(read->runs().size(), 200000u);
    EXPECT_TRUE(read->runs()[1].attributes.font->traits().bold);
    EXPECT_EQ(read->runs()[1].range, (platform::Range{1, 1}));
}

}  // namespace
