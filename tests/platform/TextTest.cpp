#include <OrvexSDKKit/platform/text/Text.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct CharacterCase {
    const char* what;
    std::string text;
    std::vector<std::string> characters;
};

void PrintTo(const CharacterCase& c, std::ostream* os) { *os << c.what; }

class Characters : public ::testing::TestWithParam<CharacterCase> {};

// ASCII, well-formed UTF-8 and ill-formed bytes take different ways through
// the break rules; each must give the user-perceived characters.
TEST_P(Characters, AreTheUserPerceivedCharacters) {
    const auto& c = GetParam();
    EXPECT_EQ(platform::graphemeClusters(c.text), c.characters);
    EXPECT_EQ(platform::characterCount(c.text), c.characters.size());
    std::vector<std::string> visited;
    platform::forEachCharacter(c.text, [&](std::string_view character) { visited.emplace_back(character); });
    EXPECT_EQ(visited, c.characters);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Characters,
    ::testing::Values(CharacterCase{"empty", "", {}}, CharacterCase{"ascii", "a{1}", {"a", "{", "1", "}"}},
                      CharacterCase{"crlf", "a\r\n\r\rb\n", {"a", "\r\n", "\r", "\r", "b", "\n"}},
                      CharacterCase{"combining", "e\u0301{\u0301", {"e\u0301", "{\u0301"}},
                      CharacterCase{"zwj", "\U0001F469\u200D\U0001F4BBx", {"\U0001F469\u200D\U0001F4BB", "x"}},
                      CharacterCase{"flags", "\U0001F1E9\U0001F1EA\U0001F1EB", {"\U0001F1E9\U0001F1EA", "\U0001F1EB"}},
                      CharacterCase{"prepend", "\u0600{", {"\u0600{"}},
                      CharacterCase{"ill-formed",
                                    "a\xFF\xC3"
                                    "b\xED\xA0\x80",
                                    {"a", "\uFFFD", "\uFFFD", "b", "\uFFFD", "\uFFFD", "\uFFFD"}}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (auto& c : name)
            if (c == '-') c = '_';
        return name;
    });

TEST(Characters, ASCIIIsEveryByteBelow128) {
    EXPECT_TRUE(platform::isASCII(""));
    EXPECT_TRUE(platform::isASCII("plain text, longer than one word\x7F"));
    EXPECT_FALSE(platform::isASCII("plain text, longer than one word\x80"));
    EXPECT_FALSE(platform::isASCII("caf\u00E9"));
}

// Each thread walks characters on its own break iterator.
TEST(CharactersConcurrency, ThreadsWalkTextsAtOnce) {
    // ICU loads its break rules once, behind atomics that the race checker
    // cannot see in the uninstrumented library; load them before the threads
    // start, so that it checks only the iterators of our own.
    ASSERT_EQ(platform::characterCount("e\u0301"), 1u);
    std::vector<std::thread> threads;
    std::vector<int> agreed(4, 0);  // not vector<bool>: its elements share words
    for (std::size_t t = 0; t < agreed.size(); ++t) {
        threads.emplace_back([&agreed, t] {
            bool all = true;
            for (int i = 0; i < 200; ++i)
                all = all && platform::characterCount("e\u0301\U0001F469\u200D\U0001F4BB") == 2;
            agreed[t] = all;
        });
    }
    for (auto& thread : threads) thread.join();
    for (int all : agreed) EXPECT_TRUE(all);
}

}  // namespace
