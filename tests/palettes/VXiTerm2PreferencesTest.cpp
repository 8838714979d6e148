/*
 * Checks how iTerm2's preferences are read. VXiTerm2Preferences parses a property list, XML or
 * binary, and turns the dictionaries under "New Bookmarks" into VXiTerm2Bookmark objects, whose
 * getters convert loosely typed values. A value that is missing or of the wrong kind gives the
 * field's default, whereas a file that is no dictionary at all gives a null result. Field tests
 * build a bookmark straight from a Dictionary; most file tests pass their text through
 * xmlPreferences and parsed, without touching the disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include <OrvexSDKKit/palettes/VXiTerm2Preferences.h>
#include <OrvexSDKKit/platform/bundles/PropertyListSerialization.h>
#include <OrvexSDKKit/testing/ScratchDirectory.h>

namespace {

using Value = platform::PropertyListValue;
using Dictionary = Value::Dictionary;
using platform::Number;

// Takes property list values instead of numbers, so a test can put text where a number belongs.
Value components(Value red, Value green, Value blue) {
    return Dictionary{{"Red Component", red}, {"Green Component", green}, {"Blue Component", blue}};
}

// The profile holds this single key, so every other field of the bookmark reads as its default.
VXiTerm2Bookmark bookmarkWith(const char* key, Value value) { return VXiTerm2Bookmark(Dictionary{{key, value}}); }

// The body is inserted as it stands, without escaping or checking, so a test can pass unfinished
// markup too.
std::string xmlPreferences(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>\n";
}

// The contents are handed over as data, so the path merely labels the result and no file has to
// exist there.
std::shared_ptr<VXiTerm2Preferences> parsed(const std::string& text) {
    return VXiTerm2Preferences::preferencesWithFileURL(platform::URL::fileURL("/prefs.plist"),
                                                       platform::Data::fromString(text));
}

TEST(VXiTerm2Bookmark, GivesDefaultsForAnEmptyProfile) {
    VXiTerm2Bookmark bookmark(Dictionary{});
    EXPECT_EQ(bookmark.backgroundColor(), "");
    EXPECT_EQ(bookmark.ansi15Color(), "");
    EXPECT_EQ(bookmark.name(), "");
    // Defaults are not simply zero: the cursor type is 2, the screen is -1, scrollback is 100
    // lines and several flags are true. From the getter alone, a missing key cannot be told from
    // one that stores the same value.
    EXPECT_EQ(bookmark.cursorType(), 2);
    EXPECT_EQ(bookmark.screen(), -1);
    EXPECT_EQ(bookmark.scrollbackLines(), 100);
    EXPECT_TRUE(bookmark.visualBell());
    EXPECT_TRUE(bookmark.setLocalEnvironmentVars());
    EXPECT_TRUE(bookmark.asciiAntiAliased());
    EXPECT_TRUE(bookmark.nonAsciiAntiAliased());
    EXPECT_TRUE(bookmark.closeSessionsOnEnd());
    EXPECT_TRUE(bookmark.smartCursorColor());
    EXPECT_FALSE(bookmark.customCommand());
    EXPECT_DOUBLE_EQ(bookmark.verticalSpacing(), 1.0);
    EXPECT_DOUBLE_EQ(bookmark.horizontalSpacing(), 1.0);
    EXPECT_DOUBLE_EQ(bookmark.transparency(), 0.0);
    EXPECT_TRUE(bookmark.tags().empty());
    EXPECT_EQ(bookmark.normalFontProperties(), nullptr);
    EXPECT_EQ(bookmark.nonAsciiFontProperties(), nullptr);
}

TEST(VXiTerm2Bookmark, TakesAValueOnlyWhenItIsExactlyOfTheFieldsKind) {
    // This flag is stored as text: exactly "Yes" counts as true, while "yes" and even a Boolean
    // true do not.
    EXPECT_TRUE(bookmarkWith("Custom Command", "Yes").customCommand());
    EXPECT_FALSE(bookmarkWith("Custom Command", "yes").customCommand());
    EXPECT_FALSE(bookmarkWith("Custom Command", Number(true)).customCommand());

    // An integer field wants a number with a whole value that fits. 1000.0 is taken as 1000, while
    // 1000.5, the far too large 1e300 and the text "1000" fall back to 100. Keys are matched with
    // exact case, so "scrollback lines" is not found.
    EXPECT_EQ(bookmarkWith("Scrollback Lines", "1000").scrollbackLines(), 100);
    EXPECT_EQ(bookmarkWith("Scrollback Lines", Number(std::int64_t{1000})).scrollbackLines(), 1000);
    EXPECT_EQ(bookmarkWith("Scrollback Lines", Number(1000.0)).scrollbackLines(), 1000);
    EXPECT_EQ(bookmarkWith("Scrollback Lines", Number(1000.5)).scrollbackLines(), 100);
    EXPECT_EQ(bookmarkWith("Scrollback Lines", Number(1e300)).scrollbackLines(), 100);
    EXPECT_EQ(bookmarkWith("scrollback lines", Number(std::int64_t{7})).scrollbackLines(), 100);

    // Numbers equal to 0 or 1 pass as Booleans, 1.0 included. As the default here is true, the 0
    // case proves that the stored value is used, while 2 and "NO" fall back to that default.
    EXPECT_FALSE(bookmarkWith("Visual Bell", Number(std::int64_t{0})).visualBell());
    EXPECT_TRUE(bookmarkWith("Visual Bell", Number(std::int64_t{2})).visualBell()) << "2 is no Boolean: default";
    EXPECT_TRUE(bookmarkWith("Unlimited Scrollback", Number(1.0)).unlimitedScrollback());
    EXPECT_TRUE(bookmarkWith("Visual Bell", "NO").visualBell());

    EXPECT_DOUBLE_EQ(bookmarkWith("Blend", Number(std::int64_t{1})).blend(), 1.0);
    // 2^53 + 1 is 9007199254740993, which a double cannot hold exactly. The value is refused and
    // the default 0.0 returned, instead of a rounded number.
    EXPECT_DOUBLE_EQ(bookmarkWith("Blend", Number(std::int64_t{(1LL << 53) + 1})).blend(), 0.0);
    EXPECT_EQ(bookmarkWith("Name", Number(std::int64_t{5})).name(), "");

    EXPECT_EQ(bookmarkWith("Tags", Value::Array{"a", "b"}).tags(), (std::vector<std::string>{"a", "b"}));
    // One element that is not text empties the whole list; the valid "a" is not kept.
    EXPECT_TRUE(bookmarkWith("Tags", Value::Array{"a", Number(std::int64_t{1})}).tags().empty());
    EXPECT_TRUE(bookmarkWith("Tags", "a").tags().empty());
}

TEST(VXiTerm2Bookmark, WritesColorsAsEightBitHexText) {
    struct Case {
        const char* label;
        Value color;
        const char* expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Channels are fractions times 256, rounded down and held within 0 to 255: 0.5 gives 128,
    // written 80, and 0.99 gives 253, written FD. NaN becomes 00. Alpha and colour space are
    // ignored, but a missing or non-numeric component makes the whole colour empty text instead of
    // counting as 0.
    const Case cases[] = {
        {"fractions", components(Number(1.0), Number(0.5), Number(std::int64_t{0})), "#FF8000"},
        {"clamped", components(Number(1.5), Number(-0.2), Number(0.99)), "#FF00FD"},
        {"not a number", components(Number(nan), Number(0.0), Number(0.0)), "#000000"},
        {"extra members",
         Dictionary{{"Red Component", Number(0.0)},
                    {"Green Component", Number(0.0)},
                    {"Blue Component", Number(1.0)},
                    {"Alpha Component", Number(0.5)},
                    {"Color Space", "sRGB"}},
         "#0000FF"},
        {"no blue", Dictionary{{"Red Component", Number(1.0)}, {"Green Component", Number(0.5)}}, ""},
        {"text component", components("1", Number(0.0), Number(0.0)), ""},
        {"not a dictionary", "#FF0000", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(bookmarkWith("Cursor Color", c.color).cursorColor(), c.expected);
    }
    EXPECT_EQ(bookmarkWith("Ansi 10 Color", components(Number(0.0), Number(1.0), Number(0.0))).ansi10Color(),
              "#00FF00");
}

TEST(VXiTerm2Bookmark, SplitsFontsIntoNameAndSize) {
    struct Case {
        const char* text;
        const char* name;  // null: no font
        double size;
    };
    // Apart from extra spaces, the text must fall into exactly two parts, and the second must be a
    // number from start to end. "Menlo Regular 13" has three parts and gives no font, and "12pt"
    // has letters left over. Exponents are read, so "1e1" is size 10.
    const Case cases[] = {
        {"Monaco 12", "Monaco", 12.0},
        {"Menlo-Regular 13.5", "Menlo-Regular", 13.5},
        {"  Monaco   12 ", "Monaco", 12.0},
        {"Menlo Regular 13", nullptr, 0},
        {"Monaco", nullptr, 0},
        {"Monaco 12pt", nullptr, 0},
        {"Monaco +-1", nullptr, 0},
        {"Monaco 1e1", "Monaco", 10.0},
        {"", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto font = VXiTerm2Bookmark::fontWithText(c.text, true);
        // Rows with a null name expect no font, and the continue keeps the null pointer from being
        // dereferenced below.
        if (!c.name) {
            EXPECT_EQ(font, nullptr);
            continue;
        }
        ASSERT_TRUE(font);
        EXPECT_EQ(font->name(), c.name);
        EXPECT_DOUBLE_EQ(font->size(), c.size);
    }
}

TEST(VXiTerm2Bookmark, KeepsTheFontOnceReadOrAssigned) {
    VXiTerm2Bookmark bookmark(Dictionary{
        {"Normal Font", "Monaco 12"}, {"ASCII Anti Aliased", Number(false)}, {"Non Ascii Font", "Menlo 11"}});
    // The first read builds the font and keeps it, so the next one returns the same object.
    // Anti-aliasing comes from the profile: it is switched off for the normal font, and the
    // non-ASCII font gets the default true because no setting for it is present.
    auto normal = bookmark.normalFontProperties();
    ASSERT_TRUE(normal);
    EXPECT_FALSE(normal->antiAlias());
    EXPECT_EQ(bookmark.normalFontProperties(), normal);
    EXPECT_TRUE(bookmark.nonAsciiFontProperties()->antiAlias());

    // An assigned null counts as a value: the getter does not go back to the "Monaco 12" still in
    // the profile. Assigning a font before the first read likewise takes the place of the stored
    // text.
    bookmark.setNormalFontProperties(nullptr);
    EXPECT_EQ(bookmark.normalFontProperties(), nullptr);
    bookmark.setNonAsciiFontProperties(normal);
    EXPECT_EQ(bookmark.nonAsciiFontProperties(), normal);
}

TEST(VXiTerm2Preferences, ReadsBookmarksInOrderFromXML) {
    // The two profiles differ in name and screen, so a changed order would show. Integer, real and
    // true elements cover the number kinds the getters convert.
    auto preferences = parsed(xmlPreferences(R"(<dict>
        <key>New Bookmarks</key><array>
          <dict><key>Name</key><string>First</string><key>Screen</key><integer>-1</integer>
                <key>Transparency</key><real>0.5</real><key>Use Bold Font</key><true/></dict>
          <dict><key>Name</key><string>Second</string><key>Screen</key><integer>2</integer></dict>
        </array>
        <key>Default Bookmark Guid</key><string>ABC</string>
      </dict>)"));
    ASSERT_TRUE(preferences);
    EXPECT_EQ(preferences->fileURL().path(), "/prefs.plist");
    EXPECT_EQ(*preferences->dictionary().at("Default Bookmark Guid").string(), "ABC");
    // A wrong count stops the test here, before the elements are indexed.
    ASSERT_EQ(preferences->bookmarks().size(), 2u);
    const auto& first = *preferences->bookmarks()[0];
    EXPECT_EQ(first.name(), "First");
    EXPECT_EQ(first.screen(), -1);
    EXPECT_DOUBLE_EQ(first.transparency(), 0.5);
    EXPECT_TRUE(first.useBoldFont());
    // The raw dictionary stays reachable beside the typed getters.
    EXPECT_EQ(*first.dictionary().at("Name").string(), "First");
    EXPECT_EQ(preferences->bookmarks()[1]->screen(), 2);
}

TEST(VXiTerm2Preferences, ReadsBinaryPropertyLists) {
    // A complete binary property list. No format is passed in, so the parser has to recognise it
    // from the data. The format locates its objects through a table of byte offsets, so changing
    // the length of one value here also means correcting that table and the trailer.
    const std::uint8_t bytes[] = {
        0x62, 0x70, 0x6c, 0x69, 0x73, 0x74, 0x30, 0x30, 0xd1, 0x01, 0x02, 0x5d, 0x4e, 0x65, 0x77, 0x20, 0x42, 0x6f,
        0x6f, 0x6b, 0x6d, 0x61, 0x72, 0x6b, 0x73, 0xa1, 0x03, 0xd6, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b,
        0x12, 0x13, 0x14, 0x15, 0x55, 0x42, 0x6c, 0x65, 0x6e, 0x64, 0x5f, 0x10, 0x10, 0x46, 0x6f, 0x72, 0x65, 0x67,
        0x72, 0x6f, 0x75, 0x6e, 0x64, 0x20, 0x43, 0x6f, 0x6c, 0x6f, 0x72, 0x54, 0x4e, 0x61, 0x6d, 0x65, 0x56, 0x53,
        0x63, 0x72, 0x65, 0x65, 0x6e, 0x5f, 0x10, 0x10, 0x53, 0x63, 0x72, 0x6f, 0x6c, 0x6c, 0x62, 0x61, 0x63, 0x6b,
        0x20, 0x4c, 0x69, 0x6e, 0x65, 0x73, 0x5d, 0x55, 0x73, 0x65, 0x20, 0x42, 0x6f, 0x6c, 0x64, 0x20, 0x46, 0x6f,
        0x6e, 0x74, 0x23, 0x3f, 0xd0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xd3, 0x0c, 0x0d, 0x0e, 0x0f, 0x10, 0x11,
        0x5e, 0x42, 0x6c, 0x75, 0x65, 0x20, 0x43, 0x6f, 0x6d, 0x70, 0x6f, 0x6e, 0x65, 0x6e, 0x74, 0x5f, 0x10, 0x0f,
        0x47, 0x72, 0x65, 0x65, 0x6e, 0x20, 0x43, 0x6f, 0x6d, 0x70, 0x6f, 0x6e, 0x65, 0x6e, 0x74, 0x5d, 0x52, 0x65,
        0x64, 0x20, 0x43, 0x6f, 0x6d, 0x70, 0x6f, 0x6e, 0x65, 0x6e, 0x74, 0x23, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x23, 0x3f, 0xe0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x23, 0x3f, 0xf0, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x56, 0x42, 0x69, 0x6e, 0x61, 0x72, 0x79, 0x13, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
        0x11, 0x13, 0x88, 0x09, 0x08, 0x0b, 0x19, 0x1b, 0x28, 0x2e, 0x41, 0x46, 0x4d, 0x60, 0x6e, 0x77, 0x7e, 0x8d,
        0x9f, 0xad, 0xb6, 0xbf, 0xc8, 0xcf, 0xd8, 0xdb, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x16, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0xdc};
    auto preferences = VXiTerm2Preferences::preferencesWithFileURL(platform::URL::fileURL("/p.plist"),
                                                                   platform::Data(bytes, sizeof bytes));
    ASSERT_TRUE(preferences);
    ASSERT_EQ(preferences->bookmarks().size(), 1u);
    const auto& bookmark = *preferences->bookmarks()[0];
    EXPECT_EQ(bookmark.name(), "Binary");
    EXPECT_EQ(bookmark.screen(), -1);
    EXPECT_EQ(bookmark.scrollbackLines(), 5000);
    EXPECT_TRUE(bookmark.useBoldFont());
    EXPECT_DOUBLE_EQ(bookmark.blend(), 0.25);
    EXPECT_EQ(bookmark.foregroundColor(), "#FF8000");
}

TEST(VXiTerm2Preferences, GivesNoBookmarksUnlessEveryProfileIsADictionary) {
    // One entry that is not a dictionary drops the whole list, including the valid empty profile
    // before it. A wrong type under the key, or no key at all, also gives no bookmarks, but the
    // preferences object itself still exists.
    const char* bodies[] = {
        "<dict><key>New Bookmarks</key><array><dict/><string>x</string></array></dict>",
        "<dict><key>New Bookmarks</key><dict/></dict>",
        "<dict/>",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        auto preferences = parsed(xmlPreferences(body));
        ASSERT_TRUE(preferences);
        EXPECT_TRUE(preferences->bookmarks().empty());
    }
}

TEST(VXiTerm2Preferences, GivesNothingForFilesThatAreNoPreferences) {
    // Here the result itself is null: the top level is no dictionary, the XML breaks off, or the
    // text is in neither format. The last entry is given its length of 11, the 8-byte header and
    // three more bytes, so it ends long before the 32-byte trailer a binary list needs.
    const std::string texts[] = {
        xmlPreferences("<array><dict/></array>"),
        xmlPreferences("<dict><key>New Bookmarks</key>"),
        xmlPreferences("<string>x</string>"),
        "not a property list",
        "",
        std::string("bplist00\xd1\x01\x02", 11),
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parsed(text), nullptr);
    }
}

TEST(VXiTerm2Preferences, RefusesNestingDeepEnoughToExhaustTheStack) {
    // Builds the given number of arrays, one inside the other, under a single key, so the file is
    // well formed and depth is the only thing that varies.
    auto nested = [](int depth) {
        std::string arrays;
        for (int i = 0; i < depth; ++i) arrays += "<array>";
        for (int i = 0; i < depth; ++i) arrays += "</array>";
        return xmlPreferences("<dict><key>Deep</key>" + arrays + "</dict>");
    };
    // The limit has to lie between these depths: 100 levels are still read and 5000 are refused
    // with null. Without a limit, a parser that calls itself for each level could run out of stack
    // and end the whole test program.
    EXPECT_TRUE(parsed(nested(100)));
    EXPECT_EQ(parsed(nested(5000)), nullptr);
}

TEST(VXiTerm2Preferences, ReadsTheFileAtTheURL) {
    testkit::ScratchDirectory folder;
    auto path = folder.write(
        "prefs.plist",
        {platform::Data::fromString(xmlPreferences("<dict><key>New Bookmarks</key><array><dict/></array></dict>"))});
    auto url = platform::URL::fileURL(path.string());
    // Without a data argument the file is read from the URL. A missing file and a folder both give
    // null below, so the caller has one failure result to check.
    auto preferences = VXiTerm2Preferences::preferencesWithFileURL(url);
    ASSERT_TRUE(preferences);
    EXPECT_EQ(preferences->fileURL(), url);
    EXPECT_EQ(preferences->bookmarks().size(), 1u);
    EXPECT_EQ(VXiTerm2Preferences::preferencesWithFileURL(platform::URL::fileURL((folder / "none").string())), nullptr);
    EXPECT_EQ(VXiTerm2Preferences::preferencesWithFileURL(platform::URL::fileURL(folder.path().string(), true)),
              nullptr);
}

TEST(VXiTerm2Preferences, LivesInTheUsersLibraryFolder) {
    const char* saved = std::getenv("HOME");
    // Copied before setenv runs, because changing the variable may invalidate the text that getenv
    // pointed to.
    std::string savedHome = saved ? saved : "";
    setenv("HOME", "/home/tester", 1);
    EXPECT_EQ(VXiTerm2Preferences::defaultPreferencesFilePath(),
              "/home/tester/Library/Preferences/com.googlecode.iterm2.plist");
    EXPECT_EQ(VXiTerm2Preferences::defaultPreferencesFileURL().path(),
              "/home/tester/Library/Preferences/com.googlecode.iterm2.plist");
    EXPECT_TRUE(VXiTerm2Preferences::defaultPreferencesFileURL().isFileURL());
    // Puts the environment back for tests that run later in the same process. A HOME that was not
    // set is removed again, since an empty value is not the same as none. The checks above use
    // EXPECT and not ASSERT, so a failed one still reaches this point.
    if (saved) {
        setenv("HOME", savedHome.c_str(), 1);
    } else {
        unsetenv("HOME");
    }
}

}  // namespace
