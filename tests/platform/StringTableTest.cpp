/*
 * Drives the parser of .strings tables and the look-up of localized text in bundles. The parser
 * tests compare entries, problem texts and input encodings; the bundle tests write tables into a
 * temporary bundle and ask for keys under different preferred languages. The preferred languages
 * and the problem handler are shared by the whole process, so the fixtures put them back in
 * TearDown; a setting left behind would change what later tests see.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <map>

#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/bundles/StringTable.h>
#include <OrvexSDKKit/testing/TemporaryBundle.h>

namespace {

using platform::StringTable;

TEST(StringTable, ReadsTheTextForm) {
    struct Case {
        const char* what;
        std::string text;
        std::map<std::string, std::string> entries;
    };
    // The raw literals keep their backslashes, so it is the parser that works the escapes out.
    // Octal \351 is 0xE9, which is é in Latin-1, and \Ud83d\Ude00 are two halves that join into
    // the one character U+1F600.
    const Case cases[] = {
        {"plain entries with comments",
         "/* The title */\n\"Open\" = \"Öffnen\";\n// a line comment\n\"Close\" = \"Schließen\";",
         {{"Open", "Öffnen"}, {"Close", "Schließen"}}},
        {"escapes", R"("Quote" = "\"q\" \\ \n\t end";)", {{"Quote", "\"q\" \\ \n\t end"}}},
        {"unicode escapes and a surrogate pair", R"("U" = "\U00e9\U2192\Ud83d\Ude00";)", {{"U", "é→😀"}}},
        {"a lone surrogate becomes the replacement character", R"("U" = "\UD800x";)", {{"U", "\uFFFDx"}}},
        {"octal escape as Latin-1", R"("O" = "\101\351";)", {{"O", "Aé"}}},
        {"a key that is its own value", R"("Yes"; "No" = "Nein";)", {{"Yes", "Yes"}, {"No", "Nein"}}},
        {"unquoted words",
         "Open = Oeffnen;\nPath = /usr/bin:x.y-z;",
         {{"Open", "Oeffnen"}, {"Path", "/usr/bin:x.y-z"}}},
        {"braces around the entries", "{ \"A\" = \"1\"; }", {{"A", "1"}}},
        {"the later of two entries wins", R"("A" = "1"; "A" = "2";)", {{"A", "2"}}},
        {"a value spanning lines", "\"A\" = \"one\ntwo\";", {{"A", "one\ntwo"}}},
        {"empty file", "", {}},
        {"format placeholders are kept", R"("Hello %@" = "Hallo %@";)", {{"Hello %@", "Hallo %@"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from "stale" proves that a successful parse clears the text; an empty start
        // would pass even if parse never touched it.
        std::string problem = "stale";
        auto table = StringTable::parse(c.text, &problem);
        EXPECT_EQ(problem, "");
        // The size is compared as well as the entries, so an entry made up by the parser or a
        // duplicate key counted twice would fail here.
        EXPECT_EQ(table.size(), c.entries.size());
        for (const auto& [key, value] : c.entries) EXPECT_EQ(table.lookup(key), value) << key;
    }
}

TEST(StringTable, ReportsMalformedTablesAndKeepsWhatCameBefore) {
    struct Case {
        std::string text;
        std::string problem;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"\"A\" = \"1\";\n\"B\" = \"2\"\n\"C\" = \"3\";", "line 3: expected \";\" after the value of \"B\"", {"A"}},
        {"\"A\" = \"1\";\n\"B\" \"2\";", "line 2: expected \"=\" or \";\" after \"B\"", {"A"}},
        {"\"A\" = \"1\";\n\"B\" = \"unterminated;", "line 2: a quoted text is not closed", {"A"}},
        {"\"A\" = \"1\"; /* never closed", "line 1: a comment is not closed", {"A"}},
        {"\"A\" = ;", "line 1: expected the value of \"A\"", {}},
        {"\"A\" = \"1\"; = \"x\";", "line 1: expected a key", {"A"}},
        {"{ \"A\" = \"1\";", "line 1: the closing \"}\" is missing", {"A"}},
        {"{ \"A\" = \"1\"; } \"B\" = \"2\";", "line 1: text after the closing \"}\"", {"A"}},
        {"\"A\" = \"1\"\\", "line 1: expected \";\" after the value of \"A\"", {}},
        {"<plist><array/></plist>", "is not a property list with a dictionary at its top", {}},
        {"bplist00...", "binary property lists are not supported", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string problem;
        auto table = StringTable::parse(c.text, &problem);
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(table.size(), c.kept.size());
        for (const auto& key : c.kept) EXPECT_TRUE(table.lookup(key)) << key;
    }
}

// Writes the text out as UTF-16 bytes, unit by unit, in the order asked for: U+00D6 becomes 00 D6
// big-endian and D6 00 little-endian. Characters beyond 16 bits need no extra work, since a
// u16string already holds them as two units.
std::string utf16(const std::u16string& text, bool bigEndian, bool mark) {
    std::string bytes;
    // Assigning from a plain literal stops at the first zero byte; neither mark contains one, so
    // both bytes arrive.
    if (mark) bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        // Each pair is built from a list of characters and not from C text, because the high byte
        // of a Latin letter is zero and would end a C string.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST(StringTable, ReadsEveryEncodingAStringsFileComesIn) {
    const std::u16string text = u"\"Open\" = \"\u00d6ffnen \U0001F600\";";
    // The same entry is written in each form, so one expected value serves them all. The row
    // without a mark can be recognised only from the bytes themselves.
    const std::pair<const char*, std::string> encodings[] = {
        {"UTF-8", "\"Open\" = \"\u00d6ffnen \U0001F600\";"},
        {"UTF-8 with a mark", "\xEF\xBB\xBF\"Open\" = \"\u00d6ffnen \U0001F600\";"},
        {"UTF-16LE with a mark", utf16(text, false, true)},
        {"UTF-16BE with a mark", utf16(text, true, true)},
        {"UTF-16LE without a mark", utf16(text, false, false)},
    };
    for (const auto& [name, bytes] : encodings) {
        SCOPED_TRACE(name);
        std::string problem;
        EXPECT_EQ(StringTable::parse(bytes, &problem).lookup("Open"), "\u00d6ffnen \U0001F600");
        EXPECT_EQ(problem, "");
    }
}

TEST(StringTable, InvalidUTF8IsReportedAndReplaced) {
    std::string problem;
    // C3 opens a two-byte sequence, but a quote follows. Only the bad byte may be replaced: if the
    // quote were swallowed with it, the value would never close and the entry would be lost.
    auto table = StringTable::parse("\"A\" = \"x\xC3\";", &problem);
    EXPECT_EQ(problem, "is not valid UTF-8");
    EXPECT_EQ(table.lookup("A"), "x\uFFFD");
}

TEST(StringTable, ReadsXMLPropertyLists) {
    // No place for a problem text is passed here, so parse must also work without one.
    auto table = StringTable::parse(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Open</key><string>Ouvrir</string></dict></plist>");
    EXPECT_EQ(table.lookup("Open"), "Ouvrir");
}

// Sets environment variables for one test and restores them after.
class Environment : public ::testing::Test {
protected:
    // Remembers the value a variable had before the test first touched it; later calls for the
    // same name must not overwrite that with a value set by the test. A null value removes the
    // variable, which differs from setting it to empty text.
    void set(const char* name, const char* value) {
        if (!saved.count(name)) {
            const char* old = std::getenv(name);
            // The old text is copied at once, because the pointer from getenv may not survive the
            // next setenv. An empty optional records that the variable did not exist, so TearDown
            // removes it again.
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        // Drops any choice made by the host, so that the environment decides again for the next
        // test.
        platform::setPreferredLanguages(std::nullopt);
    }
    std::map<std::string, std::optional<std::string>> saved;
};

TEST_F(Environment, PreferredLanguagesComeFromTheEnvironmentAsGettextReadsIt) {
    struct Case {
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        std::vector<std::string> expected;
    };
    // LC_ALL outranks LC_MESSAGES, which outranks LANG. The LANGUAGE list replaces the winner,
    // unless the winner is C or POSIX: then the result is empty, even with LANGUAGE set to "sv".
    // An empty LANGUAGE counts as unset, empty pieces of the list are skipped, and the parts after
    // "." and "@" are cut off, so "fr_FR@euro" gives "fr-FR".
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "de_CH.UTF-8", {"de-CH"}},
        {nullptr, nullptr, "fr_FR@euro", "de_CH.UTF-8", {"fr-FR"}},
        {nullptr, "pt_BR", "fr_FR", "de_DE", {"pt-BR"}},
        {"sv:nb_NO::da", nullptr, nullptr, "en_US.UTF-8", {"sv", "nb-NO", "da"}},
        {"sv", nullptr, nullptr, "C.UTF-8", {}},
        {"sv", "POSIX", nullptr, "de_DE", {}},
        {"", nullptr, nullptr, "ja_JP", {"ja-JP"}},
        {nullptr, nullptr, nullptr, nullptr, {}},
    };
    for (const auto& c : cases) {
        set("LANGUAGE", c.language);
        set("LC_ALL", c.all);
        set("LC_MESSAGES", c.messages);
        set("LANG", c.lang);
        EXPECT_EQ(platform::preferredLanguages(), c.expected) << (c.lang ? c.lang : "-");
    }
    // A choice made by the host outranks the environment.
    platform::setPreferredLanguages(std::vector<std::string>{"it"});
    EXPECT_EQ(platform::preferredLanguages(), std::vector<std::string>{"it"});
}

// A bundle remembers its search tables; a change of language, from the
// environment or the host, must reach the next look-up all the same.
TEST_F(Environment, LookUpsFollowTheLanguagesAsTheyChange) {
    testkit::TemporaryBundle files;
    files.write("de.lproj/Localizable.strings", R"("Open" = "Öffnen";)");
    files.write("fr.lproj/Localizable.strings", R"("Open" = "Ouvrir";)");
    // One bundle serves every look-up below; a fresh one each time would have nothing remembered
    // and could not show that stale tables are dropped.
    auto bundle = files.bundle();
    set("LANGUAGE", nullptr);
    set("LC_ALL", nullptr);
    set("LC_MESSAGES", nullptr);
    set("LANG", "de_DE.UTF-8");
    EXPECT_EQ(bundle->localizedString("Open"), "Öffnen");
    set("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(bundle->localizedString("Open"), "Ouvrir");
    set("LANGUAGE", "de");
    // LANG still says French, but the LANGUAGE list goes before it.
    EXPECT_EQ(bundle->localizedString("Open"), "Öffnen");
    platform::setPreferredLanguages(std::vector<std::string>{"fr"});
    EXPECT_EQ(bundle->localizedString("Open"), "Ouvrir");
    // Without the host's choice the environment counts again as it stands now, with LANGUAGE still
    // "de", so the answer is German and not French.
    platform::setPreferredLanguages(std::nullopt);
    EXPECT_EQ(bundle->localizedString("Open"), "Öffnen");
}

// Lays out a bundle in which a key's text shows which table answered: "Open" reads differently in
// each table that has it, and the "Only" keys and "Unlocalized" exist in one place each.
// Info.plist makes "en" the development region.
class BundleStrings : public ::testing::Test {
protected:
    void SetUp() override {
        files.write("Info.plist",
                    "<plist><dict><key>CFBundleDevelopmentRegion</key><string>en</string></dict></plist>");
        files.write("en.lproj/Localizable.strings", R"("Open" = "Open…"; "Close" = "Close"; "Only English" = "EN";)");
        files.write("de.lproj/Localizable.strings", R"("Open" = "Öffnen"; "Close" = "Schließen";)");
        files.write("de-CH.lproj/Localizable.strings", R"("Close" = "Schliessen";)");
        files.write("pt_BR.lproj/Localizable.strings", R"("Open" = "Abrir";)");
        files.write("Base.lproj/Localizable.strings", R"("Only Base" = "Base";)");
        files.write("Localizable.strings", R"("Unlocalized" = "top";)");
        files.write("de.lproj/Other.strings", R"("Open" = "Aufmachen";)");
    }
    void TearDown() override {
        platform::setPreferredLanguages(std::nullopt);
        // A handler set by a test may refer to that test's local variables, so it must not stay
        // installed after the test ends.
        platform::setStringTableProblemHandler(nullptr);
    }
    // Looks a key up under the given languages, which stay set until TearDown or the next change.
    // An empty list means that the user has no language, unlike nullopt, which hands the choice
    // back to the environment. An empty table name leads to Localizable.strings.
    std::string text(const std::vector<std::string>& languages, const std::string& key, const std::string& value = {},
                     const std::string& table = {}) {
        platform::setPreferredLanguages(languages);
        return bundle->localizedString(key, value, table);
    }
    testkit::TemporaryBundle files;
    // Declared after files because members are initialized in that order. This happens before
    // SetUp writes anything, so the tests also depend on the bundle reading its folders later,
    // when it is asked.
    platform::BundlePtr bundle = files.bundle();
};

TEST_F(BundleStrings, LooksUpKeyByKeyThroughTheUsersLanguagesThenTheDevelopmentRegion) {
    struct Case {
        std::vector<std::string> languages;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {{"de-CH"}, "Close", "Schliessen"},
        {{"de-CH"}, "Open", "Öffnen"},      // the region's table lacks it; the language's has it
        {{"de-AT"}, "Close", "Schließen"},  // no table for the region: the language's
        {{"DE"}, "Open", "Öffnen"},         // folder names compare without regard to case
        {{"pt-BR"}, "Open", "Abrir"},       // "pt_BR.lproj" serves "pt-BR"
        {{"pt"}, "Open", "Abrir"},          // a regional table serves the bare language
        {{"fr", "de"}, "Open", "Öffnen"},   // a language the bundle lacks is passed over
        {{"de"}, "Only English", "EN"},     // then the development region
        {{"de"}, "Only Base", "Base"},      // then Base
        {{"de"}, "Unlocalized", "top"},     // then the bundle's unlocalized table
        {{}, "Open", "Open…"},              // no language: the development region
        {{"de"}, "Missing", "Missing"},     // nowhere: the key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(text(c.languages, c.key), c.expected);
    }
}

TEST_F(BundleStrings, AMissingKeyGivesTheDefaultValueWhenThereIsOne) {
    EXPECT_EQ(text({"de"}, "Missing", "Fallback"), "Fallback");
    EXPECT_EQ(text({"de"}, "Open", "Fallback"), "Öffnen");
    EXPECT_EQ(text({"de"}, "Open", "", "Other"), "Aufmachen");
    // A named table stands in for Localizable and is not added to it: "Open" exists there in
    // German, yet the look-up ends with the key itself.
    EXPECT_EQ(text({"de"}, "Open", "", "NoSuchTable"), "Open");
}

TEST_F(BundleStrings, SearchOrderNamesTheBundlesOwnFolders) {
    platform::setPreferredLanguages(std::vector<std::string>{"pt-BR", "de-CH"});
    // Names come back as the folders spell them, so "pt-BR" appears as "pt_BR". "de-CH" brings in
    // "de" behind it, then come the development region and Base, and the empty name stands for the
    // unlocalized top of the bundle. The list of localizations below leaves that last one out.
    EXPECT_EQ(bundle->preferredLocalizations(), (std::vector<std::string>{"pt_BR", "de-CH", "de", "en", "Base", ""}));
    EXPECT_THAT(bundle->localizations(), ::testing::UnorderedElementsAre("en", "de", "de-CH", "pt_BR", "Base"));
}

TEST_F(BundleStrings, ConcurrencyOfLookUpsWhileTheLanguagesChange) {
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    // The readers start with one of the two languages already chosen, so
    // that only the change between them is raced.
    platform::setPreferredLanguages(std::vector<std::string>{"de"});
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            while (!done) {
                auto text = bundle->localizedString("Open");
                // Both languages have "Open", so any other answer, such as the English text or the
                // bare key, means that a reader caught a change half done.
                if (text != "Öffnen" && text != "Abrir") ++wrong;
            }
        });
    }
    // Even steps choose Portuguese and odd ones German, so the loop ends on German at step 199.
    // The change to Portuguese after the join therefore needs the bundle to notice once more.
    for (int i = 0; i < 200; ++i) platform::setPreferredLanguages(std::vector<std::string>{i % 2 ? "de" : "pt-BR"});
    done = true;
    // The readers use wrong, done and the bundle, so they must have ended before the count is
    // judged and the test returns.
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(wrong, 0);
    platform::setPreferredLanguages(std::vector<std::string>{"pt-BR"});
    EXPECT_EQ(bundle->localizedString("Open"), "Abrir");
}

TEST_F(BundleStrings, AMalformedTableIsReportedOnceAndItsSoundPartStillServes) {
    files.write("fr.lproj/Localizable.strings", "\"Open\" = \"Ouvrir\";\n\"Close\" = \"Fermer\"\n");
    std::vector<std::string> reports;
    platform::setStringTableProblemHandler(
        [&](const std::string& path, const std::string& problem) { reports.push_back(path + ": " + problem); });
    auto fresh = files.bundle();
    platform::setPreferredLanguages(std::vector<std::string>{"fr"});
    EXPECT_EQ(fresh->localizedString("Open", "", ""), "Ouvrir");
    EXPECT_EQ(fresh->localizedString("Close", "", ""), "Close");
    // Two look-ups went through the broken table but made a single report. The assertion stops the
    // test here if there is none, since the next line reads the first one.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], ::testing::EndsWith("fr.lproj/Localizable.strings: line 3: expected \";\" after the value "
                                                "of \"Close\""));
}

}  // namespace
