/*
 * Checks font traits from both ends: the manager turns a trait into a styled face name, and
 * pangoFamily turns such a name into the family and style words given to Pango. The two must agree
 * on the form Family-Style, or a converted font would be drawn in the wrong face.
 */
#include <OrvexSDKKit/platform/ui/text/FontManager.h>

#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/graphics/detail/PangoFonts.h>

namespace {

using platform::Font;
using platform::FontManager;

TEST(FontManagerTraits, ConvertingToBoldAndBackNamesTheFace) {
    const auto& fonts = *FontManager::shared();
    auto regular = Font::systemFont(13);
    auto bold = fonts.convertFontToHaveTrait(regular, FontManager::boldFontMask);
    EXPECT_TRUE(bold->traits().bold);
    EXPECT_EQ(bold->fontName(), "SystemFont-Bold");
    EXPECT_EQ(bold->pointSize(), 13);
    auto back = fonts.convertFontToNotHaveTrait(bold, FontManager::boldFontMask);
    EXPECT_FALSE(back->traits().bold);
    EXPECT_EQ(back->fontName(), "SystemFont-Regular");
    // A font that already has the trait is kept; none stays none.
    EXPECT_EQ(fonts.convertFontToHaveTrait(bold, FontManager::boldFontMask), bold);
    // A null font goes in and a null font comes out, so callers may pass on a font they do not
    // have.
    EXPECT_FALSE(fonts.convertFontToHaveTrait(nullptr, FontManager::boldFontMask));

    // Traits add up over two conversions. Taking bold away again leaves "Menlo-Italic", so the
    // italic trait outlives the removal.
    auto menlo = std::make_shared<Font>("Menlo", 11);
    auto both = fonts.convertFontToHaveTrait(fonts.convertFontToHaveTrait(menlo, FontManager::boldFontMask),
                                             FontManager::italicFontMask);
    EXPECT_EQ(both->fontName(), "Menlo-BoldItalic");
    EXPECT_EQ(fonts.convertFontToNotHaveTrait(both, FontManager::boldFontMask)->fontName(), "Menlo-Italic");
}

TEST(FontManagerTraits, StyledFaceNamesReachTheFontLibraryAsStyles) {
    // The part after the hyphen becomes separate words, except that Regular adds none.
    EXPECT_EQ(platform::detail::pangoFamily("SystemFont-Regular"), "Sans");
    EXPECT_EQ(platform::detail::pangoFamily("SystemFont-Bold"), "Sans Bold");
    EXPECT_EQ(platform::detail::pangoFamily("Menlo-BoldItalic"), "Menlo Bold Italic");
    EXPECT_EQ(platform::detail::pangoFamily("Menlo"), "Menlo");
    EXPECT_EQ(platform::detail::pangoFamily(".AppleSystemUIFont"), "Sans");
}

}  // namespace
