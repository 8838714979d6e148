/*
 * Checks the string helpers: path handling, tilde and symlink resolution, small edits, padding,
 * encodings, query items and RTF reading. Most tests are tables of inputs and expected results
 * that need no setup. The tilde and link test is the exception, as it works on a real temporary
 * folder and swaps the HOME variable for its duration. Several cases use accented letters and
 * flags to fix that positions and lengths count whole characters, not bytes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include <OrvexSDKKit/extensions/StringExtensions.h>

namespace {

namespace fs = std::filesystem;

// One path with the four answers expected for it. Each function is given the original path, not
// the result of another.
struct PathCase {
    const char* path;
    const char* lastComponent;
    const char* deletingLast;
    const char* extension;
    const char* deletingExtension;
};

TEST(StringPaths, ComponentsAndExtensions) {
    // A trailing slash is ignored, so "/tmp/" has the last component "tmp", and the root is its
    // own parent. Only the last extension counts, and a name that merely starts with a dot has
    // none. Removing a part also collapses repeated slashes: "a//b//c.txt" gives "a/b". A single
    // relative name has the empty string as its parent.
    const PathCase cases[] = {
        {"/tmp/scratch.tiff", "scratch.tiff", "/tmp", "tiff", "/tmp/scratch"},
        {"/tmp/lock/", "lock", "/tmp", "", "/tmp/lock"},
        {"/tmp/", "tmp", "/", "", "/tmp"},
        {"/", "/", "/", "", "/"},
        {"scratch.tiff", "scratch.tiff", "", "tiff", "scratch"},
        {"scratch..tiff", "scratch..tiff", "", "tiff", "scratch."},
        {"/home/user/.profile", ".profile", "/home/user", "", "/home/user/.profile"},
        {"archive.tar.gz", "archive.tar.gz", "", "gz", "archive.tar"},
        {"dir.d/file", "file", "dir.d", "", "dir.d/file"},
        {"a//b//c.txt", "c.txt", "a/b", "txt", "a/b/c"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(vx_lastPathComponent(c.path), c.lastComponent);
        EXPECT_EQ(vx_deletingLastPathComponent(c.path), c.deletingLast);
        EXPECT_EQ(vx_pathExtension(c.path), c.extension);
        EXPECT_EQ(vx_deletingPathExtension(c.path), c.deletingExtension);
    }
}

TEST(StringPaths, AppendingComponentsAndExtensions) {
    EXPECT_EQ(vx_appendingPathComponent("", "usr"), "usr");
    EXPECT_EQ(vx_appendingPathComponent("usr", "local"), "usr/local");
    // Slashes on both sides of the joint become one. An empty base or an empty component adds no
    // slash at all.
    EXPECT_EQ(vx_appendingPathComponent("/tmp/", "/scratch"), "/tmp/scratch");
    EXPECT_EQ(vx_appendingPathComponent("/", "tmp"), "/tmp");
    EXPECT_EQ(vx_appendingPathComponent("/tmp", ""), "/tmp");

    EXPECT_EQ(vx_appendingPathExtension("/tmp/file", "txt"), "/tmp/file.txt");
    // The trailing slash goes before the extension is added, so the extension attaches to the
    // folder's name.
    EXPECT_EQ(vx_appendingPathExtension("/tmp/dir/", "bundle"), "/tmp/dir.bundle");
    // There is no result when the path has no name to extend, or when the extension itself
    // contains a slash.
    EXPECT_FALSE(vx_appendingPathExtension("", "txt"));
    EXPECT_FALSE(vx_appendingPathExtension("/", "txt"));
    EXPECT_FALSE(vx_appendingPathExtension("file", "a/b"));

    EXPECT_EQ(vx_pathComponents("/tmp/scratch"), (std::vector<std::string>{"/", "tmp", "scratch"}));
    // A trailing slash shows up as a final "/" component, just as a leading one shows up first.
    // The root alone still gives one component, not two.
    EXPECT_EQ(vx_pathComponents("tmp/scratch/"), (std::vector<std::string>{"tmp", "scratch", "/"}));
    EXPECT_EQ(vx_pathComponents("/"), (std::vector<std::string>{"/"}));
    EXPECT_TRUE(vx_pathComponents("").empty());
}

TEST(StringPaths, TildeAndLinks) {
    const char* savedHome = std::getenv("HOME");
    // The value is copied because setenv may invalidate the memory that getenv returned. Later the
    // pointer serves only to tell whether HOME was set.
    std::string saved = savedHome ? savedHome : "";
    auto home = fs::temp_directory_path() / "orvex-home";
    fs::create_directories(home / "docs");
    setenv("HOME", home.c_str(), 1);

    EXPECT_EQ(vx_expandingTildeInPath("~"), home.string());
    EXPECT_EQ(vx_expandingTildeInPath("~/docs/a.txt"), (home / "docs" / "a.txt").string());
    EXPECT_EQ(vx_expandingTildeInPath("/etc/~x"), "/etc/~x");
    // A name after the tilde means that user's home and ignores HOME. The expected text needs a
    // system where root's home is /root.
    EXPECT_EQ(vx_expandingTildeInPath("~root/x"), "/root/x");
    EXPECT_EQ(vx_abbreviatingWithTildeInPath((home / "docs").string()), "~/docs");
    EXPECT_EQ(vx_abbreviatingWithTildeInPath(home.string()), "~");
    EXPECT_EQ(vx_abbreviatingWithTildeInPath(home.string() + "x/y"), home.string() + "x/y");  // another folder

    // A link left behind by an interrupted run would make the creation below throw. Removing a
    // link that does not exist is no error.
    fs::remove(home / "link");
    fs::create_directory_symlink(home / "docs", home / "link");
    // The link leads to docs, ".." and "." are folded away, and new.txt is kept although no such
    // file exists.
    EXPECT_EQ(vx_resolvingSymlinksInPath("~/link/../link/./new.txt"), (home / "docs" / "new.txt").string());
    // A relative path keeps its inner "." and loses just the trailing slash.
    EXPECT_EQ(vx_resolvingSymlinksInPath("relative/./path/"), "relative/./path");

    EXPECT_TRUE(vx_fileURL(home.string()).hasDirectoryPath());  // looked up
    EXPECT_FALSE(vx_fileURL((home / "missing").string()).hasDirectoryPath());
    // The folder does not exist, so here the caller's word decides and not the disk.
    EXPECT_TRUE(vx_directoryURL((home / "missing").string()).hasDirectoryPath());

    fs::remove_all(home);
    // A HOME that was unset has to be unset again, since an empty value is a different state for
    // later tests.
    if (savedHome)
        setenv("HOME", saved.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST(StringEdits, SmallEdits) {
    EXPECT_EQ(vx_appendingEllipsis("Open"), "Open\u2026");
    EXPECT_EQ(vx_appendingColon("Name"), "Name:");
    // A doubled ampersand is not kept as a literal one. Both go, which leaves two spaces in a row.
    EXPECT_EQ(vx_stripAccelerators("&File && &Edit"), "File  Edit");
    // The position counts characters from 0, so 3 is the accented letter, although it takes two
    // bytes in UTF-8.
    EXPECT_EQ(vx_replacing("caf\u00E9s", 3, "e"), "cafes");
    EXPECT_EQ(vx_replacing("ab\U0001F1E9\U0001F1EAc", 2, "x"), "abxc");  // a flag is one character
    // A position just past the end changes nothing.
    EXPECT_EQ(vx_replacing("abc", 3, "x"), "abc");
}

TEST(StringEdits, TrimmingComparesByCanonicalEquivalence) {
    const std::string composed = "\u00E9t\u00E9";      // été, precomposed
    const std::string decomposed = "e\u0301te\u0301";  // été, with combining accents
    // The prefix takes 7 bytes in UTF-8 but its match in the text only 5. The cut must follow the
    // matched characters, as cutting by the prefix's byte length would eat into " sun".
    EXPECT_EQ(vx_trimmingPrefix(composed + " sun", decomposed), " sun");
    EXPECT_EQ(vx_trimmingSuffix("hot " + decomposed, composed), "hot ");
    EXPECT_EQ(vx_trimmingPrefix("prefix-rest", "prefix-"), "rest");
    EXPECT_EQ(vx_trimmingPrefix("prefix-rest", "rest"), "prefix-rest");
    EXPECT_EQ(vx_trimmingPrefix("abc", ""), "abc");
    EXPECT_EQ(vx_trimmingSuffix("abc", "abcd"), "abc");
    // "e" is no prefix of "é": characters are compared whole.
    EXPECT_EQ(vx_trimmingPrefix(decomposed, "e"), decomposed);
}

TEST(StringEdits, LeftPadding) {
    struct Case {
        const char* text;
        std::size_t length;
        const char* pad;
        std::size_t start;
        const char* expected;
    } cases[] = {
        {"7", 3, "0", 0, "007"},
        {"42", 2, "0", 0, "42"},
        {"12345", 3, "0", 0, "12345"},
        {"x", 5, "ab", 1, "babax"},
        {"x", 4, "ab", 3,
         "bab"
         "x"},  // a start beyond the pad wraps
        {"\u00E9", 3, "\u00B7", 0, "\u00B7\u00B7\u00E9"},
        {"x", 3, "", 0, "x"},
    };
    // The length is the wanted total in characters, and longer text is never cut. For "x" to
    // length 5 with pad "ab" from position 1, the four added characters are b, a, b, a. A start of
    // 3 wraps to 3 mod 2 = 1, giving b, a, b. An empty pad cannot fill anything, so the text comes
    // back as it is.
    for (const auto& c : cases) EXPECT_EQ(vx_padding(c.text, c.length, c.pad, c.start), c.expected) << c.text;
}

TEST(StringEdits, GloballyUniqueStringsDiffer) {
    std::set<std::string> seen;
    // The set drops duplicates, so a size of 100 proves that no string came twice.
    for (int i = 0; i < 100; ++i) seen.insert(vx_globallyUniqueString());
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_FALSE(vx_globallyUniqueString().empty());
    EXPECT_TRUE(vx_emptyString().empty());
}

TEST(StringEncodings, SortedByReadableName) {
    auto platformOrder = vx_availableStringEncodings(false);
    auto sorted = vx_availableStringEncodings(true);
    EXPECT_EQ(platformOrder, platform::availableStringEncodings());
    ASSERT_EQ(sorted.size(), platformOrder.size());
    // Equal neighbours are allowed, as the order is by displayed name and two encodings could
    // share one.
    for (std::size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LE(platform::localizedNameOfStringEncoding(sorted[i - 1]),
                  platform::localizedNameOfStringEncoding(sorted[i]));
    // This depends on the platform's list: an added encoding whose name sorts earlier would change
    // the first entry.
    EXPECT_EQ(platform::localizedNameOfStringEncoding(sorted.front()), "Central European (ISO Latin 2)");
}

TEST(StringQueryItems, LastValueWinsAndMissingValuesAreEmpty) {
    // The second "a" replaces the first, and its %32 decodes to "2". "b" has no equals sign and
    // still gets an entry, with an empty value.
    auto items = vx_urlQueryItems("https://host/p?a=1&b&a=%32&c=x%20y");
    EXPECT_EQ(items, (std::map<std::string, std::string>{{"a", "2"}, {"b", ""}, {"c", "x y"}}));
    EXPECT_TRUE(vx_urlQueryItems("https://host/p").empty());
    EXPECT_TRUE(vx_urlQueryItems("not a url").empty());
    EXPECT_EQ(vx_urlQueryItems("?k=v"), (std::map<std::string, std::string>{{"k", "v"}}));
}

}  // namespace

namespace {

TEST(StringRTF, TheTextsBytesReadAsRTF) {
    const auto read = vx_rtfAttributedString("{\\rtf1\\ansi {\\b Gr\\'fc\\u223?e}\\par}");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->string(),
              "Gr\u00fc\u00df"
              "e\n");
    // The bold group opens the text, so its font must be on the first run.
    ASSERT_TRUE(read->runs().front().attributes.font);
    EXPECT_TRUE(read->runs().front().attributes.font->traits().bold);
    EXPECT_EQ(vx_rtfAttributedString("Gr\u00fc\u00dfe"), nullptr) << "plain text is no RTF";
}

}  // namespace
