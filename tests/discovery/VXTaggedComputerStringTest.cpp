/*
 * Checks the text form of a computer entry, a host followed by optional Name, Port and Protocol
 * tags, in both directions. Table-driven cases feed the parsing constructor, and the formatting
 * tests compare what taggedString() writes back. The list tests then split multi-line text into
 * entries and join entries with semicolons, relying on that same text form to compare results.
 */
#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

#include <OrvexSDKKit/discovery/VXTaggedComputerString.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

using Entry = VXTaggedComputerString;
using std::nullopt;

static_assert(!std::is_default_constructible_v<Entry>);

// One input and the parts expected from it; nullopt means the part must be absent, which is
// different from present but empty.
struct ParseCase {
    const char* label;
    std::string text;
    std::string computerName;
    std::optional<std::string> name;
    std::optional<std::int64_t> port;
    std::optional<std::string> protocol;
    friend void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.label; }
};

class TaggedEntryParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TaggedEntryParsing, ReadsTheTaggedParts) {
    const auto& c = GetParam();
    Entry entry(c.text);
    EXPECT_EQ(entry.computerName(), c.computerName);
    EXPECT_EQ(entry.name(), c.name);
    EXPECT_EQ(entry.port(), c.port);
    EXPECT_EQ(entry.protocol(), c.protocol);
}

// Complete tag pairs are taken out first, and the host is what remains before any leftover tag:
// "<Port>80</Port>host" gives "host", while "a</Name>b<Name>c" gives "a". The name goes before the
// port is searched, so a Port pair inside the name stays part of the name and the later one, 2,
// counts. Ports need only fit a signed 64-bit integer: 70000 and -5 are accepted, but
// 9223372036854775808, one above the maximum, leaves the port absent.
INSTANTIATE_TEST_SUITE_P(
    Entries, TaggedEntryParsing,
    ::testing::Values(
        ParseCase{"AllParts", "srv01<Name>Web</Name><Port>8080</Port><Protocol>HTTP</Protocol>", "srv01", "Web", 8080,
                  "HTTP"},
        ParseCase{"AnyOrder", "srv01<Protocol>SSH</Protocol><Port>22</Port>", "srv01", nullopt, 22, "SSH"},
        ParseCase{"TagBeforeName", "<Port>80</Port>host", "host", nullopt, 80, nullopt},
        ParseCase{"TrailingSpaceKept", "host <Name>Web</Name>", "host ", "Web", nullopt, nullopt},
        ParseCase{"SpacesOnlyNameIsAName", "h<Name>  </Name>", "h", "  ", nullopt, nullopt},
        ParseCase{"EmptyNameIsAbsent", "srv01<Name></Name>", "srv01", nullopt, nullopt, nullopt},
        ParseCase{"PortWithSpace", "srv01<Port> 80</Port>", "srv01", nullopt, nullopt, nullopt},
        ParseCase{"PortLetters", "srv01<Port>ssh</Port>", "srv01", nullopt, nullopt, nullopt},
        ParseCase{"PortBlank", "srv01<Port>   </Port>", "srv01", nullopt, nullopt, nullopt},
        ParseCase{"PortTooLarge", "srv01<Port>9223372036854775808</Port>", "srv01", nullopt, nullopt, nullopt},
        ParseCase{"PortMostNegative", "srv01<Port>-9223372036854775808</Port>", "srv01", nullopt,
                  std::numeric_limits<std::int64_t>::min(), nullopt},
        ParseCase{"PortPlus", "srv01<Port>+80</Port>", "srv01", nullopt, 80, nullopt},
        ParseCase{"PortMinus", "srv01<Port>-5</Port>", "srv01", nullopt, -5, nullopt},
        ParseCase{"PortSignOnly", "srv01<Port>-</Port>", "srv01", nullopt, nullopt, nullopt},
        ParseCase{"PortTwoSigns", "srv01<Port>+-5</Port>", "srv01", nullopt, nullopt, nullopt},
        ParseCase{"PortOutOfServiceRange", "srv01<Port>70000</Port>", "srv01", nullopt, 70000, nullopt},
        ParseCase{"LowerCaseTagsAreNoTags", "srv01<name>Web</name><port>1</port>", "srv01", nullopt, nullopt, nullopt},
        ParseCase{"ClosingBeforeOpening", "a</Name>b<Name>c", "a", nullopt, nullopt, nullopt},
        ParseCase{"SecondPairDropped", "srv01<Name>A</Name><Name>B</Name>", "srv01", "A", nullopt, nullopt},
        ParseCase{"UnmatchedTag", "srv01<Port>22", "srv01", nullopt, nullopt, nullopt},
        ParseCase{"NameTagsRemovedBeforePortSearch", "h<Name>x<Port>1</Port></Name><Port>2</Port>", "h",
                  "x<Port>1</Port>", 2, nullopt},
        ParseCase{"Empty", "", "", nullopt, nullopt, nullopt},
        ParseCase{"NotUTF8", "\xff\xfe<Name>\xc3</Name>", "\xff\xfe", "\xc3", nullopt, nullopt}),
    testkit::NamedBy<&ParseCase::label>());

TEST(TaggedEntryFormatting, WritesNamePortProtocolInOrder) {
    // Output order is fixed whatever the input order was, so the port moves ahead of the protocol.
    EXPECT_EQ(Entry("srv01<Protocol>SSH</Protocol><Port>22</Port>").taggedString(),
              "srv01<Port>22</Port><Protocol>SSH</Protocol>");
    // An empty name passed to the constructor is kept and written out, whereas parsing an empty
    // Name pair yields no name.
    EXPECT_EQ(Entry("srv01", "", nullopt, nullopt).taggedString(), "srv01<Name></Name>");
    EXPECT_EQ(Entry("h", nullopt, -1, nullopt).taggedString(), "h<Port>-1</Port>");
    EXPECT_EQ(Entry("h", nullopt, nullopt, nullopt).taggedString(), "h");
}

TEST(TaggedEntryFormatting, RoundTripsAFullEntry) {
    const std::string text = "srv01<Name>Web</Name><Port>8080</Port><Protocol>HTTP</Protocol>";
    // The text survives unchanged because its tags are already in the order the writer uses.
    EXPECT_EQ(Entry(text).taggedString(), text);
}

TEST(TaggedEntryBridging, ThePortCrossesAsANumber) {
    // The port goes in as a 32-bit number and comes back as a 64-bit one; an absent port stays
    // absent instead of becoming zero.
    auto entry = Entry::initWithComputerName("h", nullopt, platform::Number(std::int32_t{22}), "SSH");
    EXPECT_EQ(entry->port(), 22);
    EXPECT_EQ(entry->bridgedPort(), platform::Number(std::int64_t{22}));
    EXPECT_FALSE(Entry::initWithComputerName("h", nullopt, nullopt, nullopt)->bridgedPort());
}

// Turns entries into their text so that lists can be compared by content instead of by pointer.
std::vector<std::string> texts(const std::vector<Entry::Ptr>& entries) {
    std::vector<std::string> result;
    for (const auto& entry : entries) result.push_back(entry->taggedString());
    return result;
}

TEST(TaggedEntryLists, BlankLinesAreSkippedAndEveryLineBreakSplits) {
    // A line holding only spaces is skipped like an empty one, and "\r\n" adds no entry of its
    // own.
    EXPECT_EQ(texts(Entry::taggedComputerStrings("a\n\n  \r\nb<Port>22</Port>")),
              (std::vector<std::string>{"a", "b<Port>22</Port>"}));
    // Vertical tab, form feed, U+0085, U+2028 and U+2029 all split lines, while the spaces around
    // "c" are kept. The literal is broken up because a hex escape takes in every hex digit that
    // follows: "\x85e" would be read as one escape.
    EXPECT_EQ(texts(Entry::taggedComputerStrings(" c \v\fd\xC2\x85"
                                                 "e\xE2\x80\xA8"
                                                 "f\xE2\x80\xA9g")),
              (std::vector<std::string>{" c ", "d", "e", "f", "g"}));
    EXPECT_TRUE(Entry::taggedComputerStrings("").empty());
    // The last character is U+2003, an em space, so blankness is not limited to ASCII whitespace.
    EXPECT_TRUE(Entry::taggedComputerStrings("\t\r\n \xE2\x80\x83").empty());
}

TEST(TaggedEntryLists, JoiningUsesSemicolonsBetweenEntries) {
    auto entries = Entry::taggedComputerStrings("a\nb<Port>22</Port>");
    // Splitting uses line breaks but joining uses semicolons, placed only between entries, so one
    // entry gets none and an empty list gives an empty string.
    EXPECT_EQ(Entry::taggedStringsSeparatedBySemicolon(entries), "a;b<Port>22</Port>");
    EXPECT_EQ(Entry::taggedStringsSeparatedBySemicolon({entries.front()}), "a");
    EXPECT_EQ(Entry::taggedStringsSeparatedBySemicolon({}), "");
}

// The joiner asks each entry for its text, so a subclass's own form is used.
TEST(TaggedEntryLists, JoiningUsesEachEntrysOwnText) {
    struct Upper : Entry {
        using Entry::Entry;
        std::string taggedString() const override { return "UP"; }
    };
    // Mixing both types in one list shows that the text is chosen per entry: the first was parsed
    // from "x" but still joins as "UP".
    std::vector<Entry::Ptr> entries{std::make_shared<Upper>("x"), std::make_shared<Entry>("y")};
    EXPECT_EQ(Entry::taggedStringsSeparatedBySemicolon(entries), "UP;y");
}

}  // namespace
