/*
 * Checks that raw integers become theme or private key mode enumerators only inside the accepted
 * range, and that other numbers give an empty result.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/runtime/hostinterfaces/VXCodeEditorView.h>
#include <OrvexSDKKit/runtime/hostinterfaces/VXEffectiveCredential.h>
#include <OrvexSDKKit/runtime/hostinterfaces/VXUIThemeManagerProtocol.h>
#include <OrvexSDKKit/runtime/services/VXServiceTypes.h>

namespace {

TEST(VXUITheme, ThreeValuesWithTheirTexts) {
    const std::vector<std::pair<std::int32_t, std::string>> themes = {{0, "Automatic"}, {1, "Dark"}, {2, "Light"}};
    for (const auto& [raw, text] : themes) {
        auto theme = VXUIThemeFromRawValue(raw);
        ASSERT_TRUE(theme) << raw;
        // The round trip shows that the enumerator keeps the host's number.
        EXPECT_EQ(static_cast<std::int32_t>(*theme), raw);
        EXPECT_EQ(VXUIThemeStringValue(*theme), text);
    }
    // -1 and 3 lie just outside the range 0 to 2.
    for (std::int32_t raw : {-1, 3, INT32_MAX}) EXPECT_FALSE(VXUIThemeFromRawValue(raw)) << raw;
}

TEST(VXEffectiveCredentialPrivateKeyMode, AcceptsOnlyZeroAndOne) {
    EXPECT_EQ(VXEffectiveCredentialPrivateKeyModeFromRawValue(0), VXEffectiveCredentialPrivateKeyMode::mode0);
    EXPECT_EQ(VXEffectiveCredentialPrivateKeyModeFromRawValue(1), VXEffectiveCredentialPrivateKeyMode::mode1);
    // A braced list in a loop needs one element type, hence the explicit 64-bit values.
    for (std::int64_t raw : {std::int64_t{-1}, std::int64_t{2}, INT64_MAX}) {
        EXPECT_FALSE(VXEffectiveCredentialPrivateKeyModeFromRawValue(raw)) << raw;
    }
}

}  // namespace
