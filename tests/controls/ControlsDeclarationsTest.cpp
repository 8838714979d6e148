/*
 * Pins the exact spelling of the syntax definition names and the mapping from raw password
 * strength values to levels and their names.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXCodeEditorSyntaxDefinitionNames.h>
#include <OrvexSDKKit/controls/VXPasswordStrength.h>

namespace {

TEST(VXCodeEditorSyntaxDefinitionNames, SpellsEveryName) {
    using Names = VXCodeEditorSyntaxDefinitionNames;
    // The expected strings are written out on purpose: comparing the constants with each other
    // would not notice a changed spelling.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {Names::shell, "Shell"},
        {Names::javaScript, "JavaScript"},
        {Names::python, "Python"},
        {Names::perl, "Perl"},
        {Names::php, "PHP"},
        {Names::ruby, "Ruby"},
        {Names::appleScript, "AppleScript"},
        {Names::swift, "Swift"},
        {Names::sql, "SQL"},
        {Names::powerShell, "PowerShell"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(VXPasswordStrength, LevelsAndNames) {
    const std::vector<std::pair<std::uint64_t, std::string>> cases = {
        {0, "Very Weak"}, {1, "Weak"}, {2, "So-so"}, {3, "Fair"}, {4, "Great"}};
    for (const auto& [raw, name] : cases) {
        auto strength = VXPasswordStrengthFromRawValue(raw);
        // The conversion returns an empty result for an unknown value, so it is checked before
        // being dereferenced.
        ASSERT_TRUE(strength);
        EXPECT_EQ(VXPasswordStrengthName(*strength), name);
    }
    // Valid raw values run from 0 to 4, so 5 is the first one above the range and must give no
    // level.
    EXPECT_FALSE(VXPasswordStrengthFromRawValue(5));
}

}  // namespace
