#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/text/StringFormat.h>

namespace {

TEST(StringFormat, ObjectPlaceholdersTakeTextArguments) {
    struct Case {
        const char* format;
        std::vector<std::string> arguments;
        const char* expected;
    };
    const Case cases[] = {
        {"Hello %@!", {"World"}, "Hello World!"},
        {"%@ and %@", {"A", "B"}, "A and B"},
        {"%2$@ before %1$@", {"A", "B"}, "B before A"},
        {"%1$@ twice: %1$@", {"A"}, "A twice: A"},
        {"100%% sure", {}, "100% sure"},
        // Arguments are inserted as they are, never read as formats.
        {"Name: %@", {"%@ %s %n %%"}, "Name: %@ %s %n %%"},
        // Nothing to take: the placeholder stays as written.
        {"%@ and %@", {"A"}, "A and %@"},
        {"%3$@", {"A"}, "%3$@"},
        {"%0$@", {"A"}, "%0$@"},
        {"%99999999999999999999999$@", {"A"}, "%99999999999999999999999$@"},
        // Surplus arguments are dropped.
        {"Only %@", {"A", "B"}, "Only A"},
        // Conversions other than objects are not ours to interpret.
        {"%d items, %s, %1$d", {"A"}, "%d items, %s, %1$d"},
        {"ends in %", {"A"}, "ends in %"},
        {"%", {}, "%"},
        {"%12", {"A"}, "%12"},
        {"", {"A"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(platform::formatString(c.format, c.arguments), c.expected);
    }
}

}  // namespace
