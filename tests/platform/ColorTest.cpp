/*
 * Pins down colour values and the appearances that dynamic colours depend on. Colours are made in
 * one space, converted to another and compared as optional RGBA values, where an empty result
 * means that the colour has no such form. Catalogue colours take their value from the appearance
 * current at the time of asking, so some tests switch that appearance and check that it is put
 * back. The appearance tests then check how a name and its fallbacks decide between light and
 * dark.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/graphics/Color.h>

namespace {

using platform::Appearance;
using platform::Color;
using platform::ColorSpace;
using platform::RGBA;

void expectRGBA(const std::optional<RGBA>& actual, RGBA expected, double tolerance = 1e-6) {
    // The assertion leaves this helper before an empty optional is dereferenced. It returns from
    // the helper only, so the calling test carries on after the failure.
    ASSERT_TRUE(actual);
    EXPECT_NEAR(actual->red, expected.red, tolerance);
    EXPECT_NEAR(actual->green, expected.green, tolerance);
    EXPECT_NEAR(actual->blue, expected.blue, tolerance);
    EXPECT_NEAR(actual->alpha, expected.alpha, tolerance);
}

// Alpha counts as a component: RGB spaces take four values and grey ones two, so {1, 0, 0} is
// refused for want of an alpha.
TEST(Color, ComponentCountMustFitTheSpace) {
    EXPECT_FALSE(Color::withComponents(ColorSpace::sRGB, {1, 0, 0}));
    EXPECT_FALSE(Color::withComponents(ColorSpace::genericGray, {1, 0, 0, 1}));
    EXPECT_TRUE(Color::withComponents(ColorSpace::deviceGray, {0.5, 1}));
    EXPECT_TRUE(Color::withComponents(ColorSpace::displayP3, {1, 0, 0, 1}));
}

TEST(Color, ComponentsAreNeverClamped) {
    // Out-of-range values, alpha included, must come through creation and conversion alike.
    // Clamping at either point would lose the extended range that the P3 test below relies on.
    auto color = Color::sRGB(1.2, -0.1, 0.5, 1.5);
    expectRGBA(color->rgba(), {1.2, -0.1, 0.5, 1.5});
    expectRGBA(color->usingColorSpace(ColorSpace::extendedSRGB)->rgba(), {1.2, -0.1, 0.5, 1.5});
}

TEST(Color, RGBSpacesWithoutProfileShareSRGBValues) {
    for (auto space : {ColorSpace::extendedSRGB, ColorSpace::genericRGB, ColorSpace::deviceRGB}) {
        // Withheld alpha becomes 1, and the three levels must come back as given, whichever of
        // these spaces holds them.
        auto color = Color::withRGB(space, 245 / 255.0, 118 / 255.0, 24 / 255.0);
        expectRGBA(color->sRGBComponents(), {245 / 255.0, 118 / 255.0, 24 / 255.0, 1});
    }
}

TEST(Color, DisplayP3ConvertsThroughLinearLight) {
    // Pure P3 red lies outside sRGB: the converted colour is of the extended range.
    auto p3Red = Color::displayP3(1, 0, 0);
    // The negative green and blue show that the transfer curve is mirrored for values below zero:
    // a fractional power of a negative number would give NaN. The expected values are rounded to
    // four places, hence the wider tolerance.
    expectRGBA(p3Red->sRGBComponents(), {1.0931, -0.2267, -0.1501, 1}, 1e-3);
    // Pure sRGB red is inside P3.
    expectRGBA(Color::red()->usingColorSpace(ColorSpace::displayP3)->rgba(), {0.9175, 0.2003, 0.1386, 1}, 1e-3);
    // White stays white, and a round trip comes back.
    expectRGBA(Color::displayP3(1, 1, 1, 0.5)->sRGBComponents(), {1, 1, 1, 0.5}, 1e-5);
    // Going there and back applies the curve and the matrices twice, so the comparison allows more
    // rounding than the default.
    auto back = Color::sRGB(0.2, 0.4, 0.6)->usingColorSpace(ColorSpace::displayP3)->sRGBComponents();
    expectRGBA(back, {0.2, 0.4, 0.6, 1}, 1e-5);
}

TEST(Color, GreyAndColourConvert) {
    expectRGBA(Color::calibratedWhite(0.34)->sRGBComponents(), {0.34, 0.34, 0.34, 1});
    // A neutral colour keeps its exact level in grey.
    EXPECT_EQ(Color::sRGB(0.65, 0.65, 0.65, 0.3)->usingColorSpace(ColorSpace::genericGray)->components(),
              (std::vector<double>{0.65, 0.3}));
    // Other colours take their luminance: green is far brighter than blue.
    double green = Color::green()->usingColorSpace(ColorSpace::deviceGray)->whiteComponent();
    // Luminance is weighed in linear light and then encoded with the sRGB curve. Green weighs
    // 0.7152, and 1.055 * 0.7152^(1/2.4) - 0.055 is about 0.8625; blue weighs 0.0722, which gives
    // about 0.2979.
    double blue = Color::blue()->usingColorSpace(ColorSpace::deviceGray)->whiteComponent();
    EXPECT_NEAR(green, 0.8625, 1e-3);
    EXPECT_NEAR(blue, 0.2979, 1e-3);
}

TEST(Color, ConversionToTheSameSpaceGivesTheSameObject) {
    auto color = Color::sRGB(0.1, 0.2, 0.3);
    // Compares pointers: a colour already in the requested space is handed back, not copied.
    EXPECT_EQ(color->usingColorSpace(ColorSpace::sRGB), color);
}

TEST(Color, NaNSurvivesConversion) {
    auto color = Color::sRGB(std::numeric_limits<double>::quiet_NaN(), 0, 0);
    // A NaN must not turn into an ordinary number on the way to P3 and back, or a bad input would
    // pass for a real colour.
    EXPECT_TRUE(std::isnan(color->usingColorSpace(ColorSpace::displayP3)->sRGBComponents()->red));
}

TEST(Color, PatternsCannotBeConverted) {
    auto pattern = Color::pattern(std::make_shared<platform::Image>(platform::Size{4, 4}));
    ASSERT_TRUE(pattern);
    EXPECT_EQ(pattern->type(), Color::Type::pattern);
    // A pattern has an image in place of components, so conversion yields null and the RGBA form
    // is empty. It still answers for alpha, with 1.
    EXPECT_FALSE(pattern->usingColorSpace(ColorSpace::sRGB));
    EXPECT_FALSE(pattern->sRGBComponents());
    EXPECT_DOUBLE_EQ(pattern->alphaComponent(), 1.0);
    EXPECT_FALSE(Color::pattern(nullptr));
}

TEST(Color, ComponentsOfTheWrongModelRaise) {
    // Black is a grey colour, so it has a white component but no red one. A catalogue colour has
    // neither until it is converted, even when its name says red.
    EXPECT_THROW(Color::black()->redComponent(), platform::Exception);
    EXPECT_THROW(Color::red()->whiteComponent(), platform::Exception);
    EXPECT_THROW(Color::systemRed()->greenComponent(), platform::Exception);
    EXPECT_DOUBLE_EQ(Color::black()->whiteComponent(), 0.0);
    // Unlike the single component getters, this returns an empty optional for the wrong model and
    // does not throw.
    EXPECT_FALSE(Color::black()->rgba());
}

TEST(Color, DynamicColoursFollowTheDrawingAppearance) {
    auto light = Color::systemBlue()->sRGBComponents();
    expectRGBA(light, {0, 122 / 255.0, 1, 1});
    // The appearance holds only while the block runs. Vibrant dark selects the dark value, so red
    // goes from 0 to 10/255 and green from 122/255 to 132/255.
    Appearance::performAsCurrentDrawing(Appearance::named(Appearance::vibrantDark), [] {
        expectRGBA(Color::systemBlue()->sRGBComponents(), {10 / 255.0, 132 / 255.0, 1, 1});
        EXPECT_DOUBLE_EQ(Color::secondaryLabel()->alphaComponent(), 0.55);
    });
    // Restored afterwards.
    expectRGBA(Color::systemBlue()->sRGBComponents(), {0, 122 / 255.0, 1, 1});

    // Resolving takes the appearance as an argument, so the dark value comes out although the
    // current drawing appearance is light again.
    EXPECT_TRUE(Color::systemRed()
                    ->resolved(*Appearance::named(Appearance::darkAqua))
                    ->isEqual(*Color::sRGB(1, 69 / 255.0, 58 / 255.0)));
    // A colour that does not depend on the appearance resolves to itself, the same object.
    EXPECT_EQ(Color::red()->resolved(*Appearance::named(Appearance::darkAqua)), Color::red());
}

TEST(Color, TheDefaultDrawingAppearanceComesFromTheProvider) {
    // The application may have installed its provider already; it is put
    // back whatever happens here.
    struct RestoreProvider {
        std::function<platform::AppearancePtr()> previous;
        // The setter returns the provider it replaces, and that is what initialises this guard.
        // The destructor therefore hands back the earlier provider even when the test leaves
        // early.
        ~RestoreProvider() { Appearance::setDefaultDrawingProvider(std::move(previous)); }
    } restore{Appearance::setDefaultDrawingProvider([] { return Appearance::named(Appearance::darkAqua); })};
    EXPECT_DOUBLE_EQ(Color::text()->usingColorSpace(ColorSpace::genericGray)->whiteComponent(), 1.0);
    // Without a provider the default is a light appearance: the text colour falls from white (1.0)
    // to black (0.0).
    Appearance::setDefaultDrawingProvider({});
    EXPECT_DOUBLE_EQ(Color::text()->usingColorSpace(ColorSpace::genericGray)->whiteComponent(), 0.0);
}

TEST(Color, AlphaChangesKeepTheKind) {
    auto halfRed = Color::red()->withAlphaComponent(0.5);
    expectRGBA(halfRed->rgba(), {1, 0, 0, 0.5});
    auto dynamicHalf = Color::systemRed()->withAlphaComponent(0.5);
    // The result keeps its catalogue identity and name, with the new alpha on top, and that alpha
    // counts in the comparison below.
    EXPECT_EQ(dynamicHalf->type(), Color::Type::catalog);
    EXPECT_EQ(dynamicHalf->colorName(), "systemRedColor");
    EXPECT_DOUBLE_EQ(dynamicHalf->alphaComponent(), 0.5);
    EXPECT_FALSE(dynamicHalf->isEqual(*Color::systemRed()));
}

TEST(Color, Equality) {
    EXPECT_TRUE(Color::sRGB(1, 0, 0)->isEqual(*Color::red()));
    // Equal colours must hash alike, or hashed containers would treat them as different keys.
    EXPECT_EQ(Color::sRGB(1, 0, 0)->hash(), Color::red()->hash());
    EXPECT_FALSE(Color::extendedSRGB(1, 0, 0)->isEqual(*Color::red()));  // another space
    // Both are black, but the space is part of equality, so callers that care only about looks
    // must convert first.
    EXPECT_FALSE(Color::calibratedWhite(0)->isEqual(*Color::sRGB(0, 0, 0)));
    EXPECT_TRUE(Color::systemGray()->isEqual(*Color::systemGray()));
    EXPECT_FALSE(Color::systemGray()->isEqual(*Color::systemRed()));
    auto nan = std::numeric_limits<double>::quiet_NaN();
    // NaN equals nothing, itself included, so two colours built the same way differ here.
    EXPECT_FALSE(Color::sRGB(nan, 0, 0)->isEqual(*Color::sRGB(nan, 0, 0)));
    EXPECT_TRUE(platform::colorsEqual(nullptr, nullptr));
    EXPECT_FALSE(platform::colorsEqual(Color::red(), nullptr));
}

TEST(Color, SystemColoursAreCatalogueColours) {
    // Adding or removing a system colour means changing this count as well.
    EXPECT_EQ(Color::systemColors().size(), 25u);
    for (const auto& color : Color::systemColors()) {
        EXPECT_EQ(color->type(), Color::Type::catalog);
        EXPECT_EQ(color->catalogName(), "System");
        EXPECT_TRUE(color->sRGBComponents()) << color->colorName();
    }
    EXPECT_EQ(Color::systemRed(), Color::systemRed());  // one shared instance
}

TEST(Appearance, BestMatchFallsBackToTheFamily) {
    const std::vector<std::string> lightOrDark{Appearance::aqua, Appearance::darkAqua};
    struct Case {
        const char* name;
        const char* match;
    } cases[] = {
        {Appearance::aqua, Appearance::aqua},
        {Appearance::darkAqua, Appearance::darkAqua},
        {Appearance::vibrantLight, Appearance::aqua},
        {Appearance::vibrantDark, Appearance::darkAqua},
        {Appearance::accessibilityHighContrastDarkAqua, Appearance::darkAqua},
        {Appearance::accessibilityHighContrastVibrantLight, Appearance::aqua},
        {Appearance::accessibilityHighContrastVibrantDark, Appearance::darkAqua},
    };
    for (const auto& c : cases) {
        auto appearance = Appearance::named(c.name);
        ASSERT_TRUE(appearance) << c.name;
        EXPECT_EQ(appearance->bestMatch(lightOrDark), c.match) << c.name;
        // Wrapping the match in a std::string compares the text, where two const char pointers
        // would be compared by address.
        EXPECT_EQ(appearance->isDark(), std::string(c.match) == Appearance::darkAqua) << c.name;
    }
    // The exact name is on offer here, so it is returned and the family fallback is not used.
    EXPECT_EQ(Appearance::named(Appearance::vibrantDark)->bestMatch({Appearance::vibrantDark, Appearance::darkAqua}),
              Appearance::vibrantDark);
    EXPECT_FALSE(Appearance::named("NoSuchAppearance"));
    // Built directly, a name without fallbacks matches neither choice and counts as light, whereas
    // looking up an unknown name gives null.
    Appearance custom("CustomLook");
    EXPECT_FALSE(custom.bestMatch(lightOrDark));
    EXPECT_FALSE(custom.isDark());
}

// Dark when the first of its name and fallbacks that is light or dark is
// dark; names of neither kind are passed over.
TEST(Appearance, IsDarkTakesTheFirstLightOrDarkNameInOrder) {
    struct Case {
        const char* name;
        std::string own;
        std::vector<std::string> fallbacks;
        bool dark;
    } cases[] = {
        {"OwnNameFirst", Appearance::darkAqua, {Appearance::aqua}, true},
        {"FallbacksInOrder", "Custom", {"Other", Appearance::darkAqua, Appearance::aqua}, true},
        {"LightFallbackFirst", "Custom", {Appearance::aqua, Appearance::darkAqua}, false},
        {"VariantsAreNeither", "Custom", {Appearance::vibrantDark, Appearance::aqua}, false},
        {"NoneAtAll", "Custom", {Appearance::vibrantDark}, false},
    };
    for (const auto& c : cases) {
        const Appearance appearance(c.own, c.fallbacks);
        EXPECT_EQ(appearance.isDark(), c.dark) << c.name;
        // The two answers must agree, also when nothing matches: an empty result is not equal to
        // dark aqua, so "NoneAtAll" is false on both sides.
        EXPECT_EQ(appearance.isDark(),
                  appearance.bestMatch({Appearance::aqua, Appearance::darkAqua}) == Appearance::darkAqua)
            << c.name;
    }
}

}  // namespace
