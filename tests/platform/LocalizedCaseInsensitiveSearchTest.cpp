/*
 * Checks case-insensitive text search against the rules of particular locales. A table of locale,
 * text and pattern drives one parameterised test, which installs the locale for its own scope and
 * compares the answer with the expected one. A separate test makes one search object and reuses it
 * while the current locale changes around it. The last group runs the queries in a child process
 * whose locale comes from the environment, and reads the verdict from the exit code and the error
 * output.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <OrvexSDKKit/platform/text/CurrentLocale.h>
#include <OrvexSDKKit/platform/text/LocalizedCaseInsensitiveSearch.h>

#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/LocaleScope.h>

namespace {

using platform::LocalizedCaseInsensitiveSearch;

using testkit::LocaleScope;

// The label becomes the suffix of the generated test's name, so it has to be unique in the table
// and use only letters, digits and underscores.
struct SearchCase {
    std::string label;
    std::string locale;
    std::string text;
    std::string pattern;
    bool found;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SearchCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.label; }

class LocalizedSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(LocalizedSearch, FindsThePatternAsAReaderOfTheLocaleWould) {
    const auto& c = GetParam();
    // Has to be in place before the search, which takes no locale argument and goes by the current
    // one.
    LocaleScope locale(c.locale);
    EXPECT_EQ(platform::localizedCaseInsensitiveContains(c.text, c.pattern), c.found)
        << "\"" << c.pattern << "\" in \"" << c.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizedSearch,
    testing::Values(SearchCase{"ascii_other_case", "en_US", "Production Server", "SERVER", true},
                    SearchCase{"ascii_absent", "en_US", "Production Server", "servers", false},
                    SearchCase{"umlaut_capital_in_text", "de_DE", "\u00DCBERSICHT", "\u00FCber", true},
                    SearchCase{"marks_count", "de_DE", "Z\u00FCrich", "zur", false},
                    SearchCase{"polish_capitals", "pl_PL", "\u0141\u00D3D\u0179 KALISKA", "\u0142\u00F3d\u017A", true},
                    SearchCase{"greek_with_tonos", "el_GR", "\u0391\u0398\u0389\u039D\u0391", "\u03B8\u03AE\u03BD",
                               true},
                    SearchCase{"cyrillic", "ru_RU", "\u041C\u043E\u0441\u043A\u0432\u0430", "\u041E\u0421\u041A", true},
                    SearchCase{"combining_against_precomposed", "fr_FR", "Cafe\u0301 du coin", "CAF\u00C9", true},
                    SearchCase{"dotted_capital_i_english", "en_US", "ISPARTA", "isp", true},
                    SearchCase{"dotted_i_turkish", "tr_TR", "ISPARTA", "isp", false},
                    SearchCase{"dotless_i_turkish", "tr_TR", "ISPARTA", "\u0131sp", true},
                    SearchCase{"capital_dotted_i_turkish", "tr_TR", "\u0130STANBUL", "istan", true},
                    SearchCase{"posix_locale_small_finds_capital", "en_US_POSIX", "Zug", "zu", true},
                    SearchCase{"posix_locale_capital_finds_small", "en_US_POSIX", "Production server", "SERVER", true},
                    SearchCase{"posix_locale_marks_count", "en_US_POSIX", "Z\u00FCrich", "zur", false},
                    // Locales whose order of plain ASCII letters and signs
                    // is their own.
                    SearchCase{"ascii_signs_count", "en_US", "a-b", "ab", false},
                    SearchCase{"thai_ignores_signs", "th_TH", "a-b", "ab", true},
                    SearchCase{"czech_ch_is_one_letter", "cs_CZ", "chata", "c", false},
                    SearchCase{"danish_aa_is_one_letter", "da_DK", "Aabenraa", "ab", false},
                    SearchCase{"empty_pattern", "en_US", "anything", "", false},
                    SearchCase{"empty_text", "en_US", "", "a", false},
                    SearchCase{"ill_formed_bytes", "en_US",
                               "ab\xFF\xFE"
                               "cd",
                               "CD", true}),
    testkit::NamedBy<&SearchCase::label>());

TEST(LocalizedSearchReuse, OneSearchAnswersForManyTextsAndKeepsItsLocale) {
    LocaleScope turkish("tr_TR");
    const LocalizedCaseInsensitiveSearch search("i");
    {
        LocaleScope english("en_US");
        // The locale when the search was made decides.
        EXPECT_FALSE(search.isFoundIn("ISPARTA"));
    }
    EXPECT_TRUE(search.isFoundIn("\u0130zmir"));
    EXPECT_FALSE(search.isFoundIn("ANKARA"));
    EXPECT_TRUE(search.isFoundIn("Denizli"));
}

// A process started under a C or POSIX environment (the default of many
// services and containers) has the POSIX locale as its current one; case must
// not count there either. Each environment gets a fresh process whose locale
// comes from the environment from the start.
struct EnvironmentCase {
    std::string label;
    std::string lang;
};

void PrintTo(const EnvironmentCase& c, std::ostream* os) { *os << c.label; }

class LocalizedSearchUnderEnvironmentDeathTest : public testing::TestWithParam<EnvironmentCase> {};

// Exits 0 when every search found what a reader finds, whatever the case.
[[noreturn]] void searchWithLocaleFromEnvironment(const std::string& lang) {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", lang.c_str(), 1);
    // Plain C strings are enough here, since the table holds only literals.
    struct Query {
        const char* text;
        const char* pattern;
        bool found;
    };
    // The last entry ends in a space, so a pattern longer than the text must fail even though its
    // first three letters match.
    const Query queries[] = {{"Zug", "zu", true},
                             {"Server", "server", true},
                             {"production server", "SERVER", true},
                             {"\u00C4RZTE", "\u00E4rz", true},
                             {"Z\u00FCrich", "zur", false},
                             {"Zug", "zug ", false}};
    // Kept as a flag instead of leaving at the first mismatch, so that one run reports all wrong
    // answers.
    bool all = true;
    for (const auto& query : queries) {
        if (platform::localizedCaseInsensitiveContains(query.text, query.pattern) == query.found) continue;
        std::fprintf(stderr, "\"%s\" in \"%s\": expected %s\n", query.pattern, query.text,
                     query.found ? "found" : "not found");
        all = false;
    }
    // Goes to stderr because that is the stream EXPECT_EXIT matches its pattern against.
    std::fprintf(stderr, "locale %s\n", platform::currentLocaleIdentifier().c_str());
    std::exit(all ? 0 : 1);
}

// Passes only if the child exits with 0 and also names en_US_POSIX as its locale. The changes to
// the environment stay in the child. LC_ALL is cleared there because it takes precedence over
// LANG.
TEST_P(LocalizedSearchUnderEnvironmentDeathTest, CaseNeverCounts) {
    EXPECT_EXIT(searchWithLocaleFromEnvironment(GetParam().lang), testing::ExitedWithCode(0), "locale en_US_POSIX");
}

// The label differs from the value for C.UTF-8, as a test name may not hold a dot or a hyphen.
INSTANTIATE_TEST_SUITE_P(Environments, LocalizedSearchUnderEnvironmentDeathTest,
                         testing::Values(EnvironmentCase{"C", "C"}, EnvironmentCase{"C_UTF8", "C.UTF-8"},
                                         EnvironmentCase{"POSIX", "POSIX"}),
                         testkit::NamedBy<&EnvironmentCase::label>());

}  // namespace
