#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/text/LocalizedCaseInsensitiveSearch.h>

#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/LocaleScope.h>

namespace {

using platform::LocalizedCaseInsensitiveSearch;

using testkit::LocaleScope;

struct SearchCase {
    std::string label;
    std::string locale;
    std::string text;
    std::string pattern;
    bool found;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.label; }

class LocalizedSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(LocalizedSearch, FindsThePatternAsAReaderOfTheLocaleWould) {
    const auto& c = GetParam();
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

}  // namespace
