/*
 * Exercises a VXColor from reading to naming: it is built from a flat map of strings, written back
 * as ordered key and value pairs, asked for its plain, light or dark colour, and named through the
 * palette it belongs to. Reading failures arrive as thrown platform::ErrorException objects, which
 * readingError turns into an optional code so that one table can hold successes and failures
 * alike. Colours are made with hex and mostly compared as text through hexOf, while wideColor
 * supplies a colour without a hex form.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "PaletteTestSupport.h"
#include <OrvexSDKKit/palettes/VXColor.h>
#include <OrvexSDKKit/palettes/VXColorPalette.h>

namespace {

using palettetests::hex;
using palettetests::hexOf;
using palettetests::wideColor;
using Object = std::map<std::string, std::string>;

// Gives nullopt when the object can be read, otherwise whichever of the two reading errors was
// thrown. Any other error is rethrown, so an unexpected failure fails the test instead of passing
// for a known code.
std::optional<VXColor::Errors> readingError(const Object& object) {
    try {
        VXColor::withJSONObject(object);
        return std::nullopt;
    } catch (const platform::ErrorException& exception) {
        for (auto error : {VXColor::Errors::invalidJSONName, VXColor::Errors::invalidJSONColor}) {
            if (platform::isError(exception.error(), error)) return error;
        }
        throw;
    }
}

TEST(VXColorReading, RefusesAMissingNameBeforeAMissingColor) {
    struct Case {
        const char* label;
        Object object;
        std::optional<VXColor::Errors> error;
    };
    // The name is judged first: the empty object lacks both keys, yet reports invalidJSONName. A
    // malformed required color is an error, while malformed lightColor and darkColor are not.
    // "#F00" and "F00" both read, so three digits and a missing # are accepted, but five digits
    // are refused.
    const Case cases[] = {
        {"empty object", {}, VXColor::Errors::invalidJSONName},
        {"empty name", {{"name", ""}, {"color", "#FF0000"}}, VXColor::Errors::invalidJSONName},
        {"no color", {{"name", "Red"}}, VXColor::Errors::invalidJSONColor},
        {"empty color", {{"name", "Red"}, {"color", ""}}, VXColor::Errors::invalidJSONColor},
        {"color not hex", {{"name", "Red"}, {"color", "red"}}, VXColor::Errors::invalidJSONColor},
        {"color of five digits", {{"name", "Red"}, {"color", "#12345"}}, VXColor::Errors::invalidJSONColor},
        {"three digits", {{"name", "Red"}, {"color", "#F00"}}, std::nullopt},
        {"bad variants are no error",
         {{"name", "Red"}, {"color", "F00"}, {"lightColor", "x"}, {"darkColor", "#1"}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(readingError(c.object), c.error);
    }
}

TEST(VXColorReading, GivesTheErrorsTheirFixedTexts) {
    EXPECT_EQ(platform::errorFrom(VXColor::Errors::invalidJSONName)->localizedDescription(),
              "Failed to parse JSON as the required key \"name\" was either not found, empty or not in the expected "
              "format.");
    // The domain and the number are pinned along with the text, so renumbering the error cases
    // makes this test fail.
    auto color = platform::errorFrom(VXColor::Errors::invalidJSONColor);
    EXPECT_EQ(color->localizedDescription(),
              "Failed to parse JSON as the required key \"color\" was either not found, empty or not in the expected "
              "format.");
    EXPECT_EQ(color->domain(), "OrvexSDKKit.VXColor.Errors");
    EXPECT_EQ(color->code(), 1);
}

TEST(VXColorReading, TakesVariantsAndSlotOnlyWhenUsable) {
    // Each variant is judged by itself: the five-digit light colour becomes null while the good
    // dark one is kept. The slot text is not compared with the known slots, so "noSuchSlot" is
    // stored as given.
    auto color = VXColor::withJSONObject({{"name", "Accent"},
                                          {"color", "#112233"},
                                          {"lightColor", "#12345"},
                                          {"darkColor", "#445566"},
                                          {"terminalMapping", "noSuchSlot"},
                                          {"other", "ignored"}});
    EXPECT_EQ(color->name(), "Accent");
    EXPECT_EQ(hexOf(color->color()), "#112233");
    EXPECT_EQ(color->lightColor(), nullptr);
    EXPECT_EQ(hexOf(color->darkColor()), "#445566");
    EXPECT_EQ(color->terminalMapping(), "noSuchSlot");

    // An empty slot text in the input reads as no mapping at all, unlike an empty one set later,
    // which is kept.
    auto plain = VXColor::withJSONObject({{"name", "Plain"}, {"color", "#112233"}, {"terminalMapping", ""}});
    EXPECT_EQ(plain->terminalMapping(), std::nullopt);
}

TEST(VXColorWriting, WritesMembersInOrderWithoutAlpha) {
    auto color = VXColor::withJSONObject({{"name", "Glass"}, {"color", "#11223380"}, {"darkColor", "#AABBCCDD"}});
    // The last two of eight digits are alpha: 0x80 is 128, so alpha is 128 / 255, about 0.502.
    // Writing drops it, which is why "#11223380" comes back as "#112233".
    EXPECT_DOUBLE_EQ(color->color()->alphaComponent(), 0x80 / 255.0);
    color->setTerminalMapping("ansiRed");
    color->setLightColor(hex("#010203"));
    // The pairs are compared as a sequence, so their order counts. The mapping comes second
    // although it was set after the colours had been read.
    VXColor::JSONObject expected{{"name", "Glass"},
                                 {"terminalMapping", "ansiRed"},
                                 {"color", "#112233"},
                                 {"lightColor", "#010203"},
                                 {"darkColor", "#AABBCC"}};
    EXPECT_EQ(color->encode(), expected);

    // A mapping that is present but empty is still written, at index 1. A colour that was given no
    // mapping leaves the member out, as the next test shows.
    color->setTerminalMapping(std::string());
    EXPECT_EQ(color->encode()[1], (std::pair<std::string, std::string>{"terminalMapping", ""}));
}

TEST(VXColorWriting, LeavesOutAVariantWithoutHexButFailsForThePlainColor) {
    VXColor color("Wide", hex("#000000"));
    // A variant is optional, so one that cannot be written as hex is left out and encoding goes
    // on.
    color.setLightColor(wideColor());
    VXColor::JSONObject expected{{"name", "Wide"}, {"color", "#000000"}};
    EXPECT_EQ(color.encode(), expected);

    // The plain colour is required, so the same missing hex form now makes encode throw. The error
    // carries the domain of the colour conversion, not that of VXColor.
    VXColor wide("Wide", wideColor());
    try {
        wide.encode();
        FAIL() << "a plain colour without hex form must fail";
    } catch (const platform::ErrorException& exception) {
        EXPECT_EQ(exception.error()->domain(), "OrvexSDKKit.NSColor.Errors");
    }
}

TEST(VXColorVariants, ChoosesByContextAndAppearance) {
    auto plain = hex("#808080");
    auto light = hex("#FFFFFF");
    auto dark = hex("#000000");
    auto darkAqua = platform::Appearance::named(platform::Appearance::darkAqua);
    auto aqua = platform::Appearance::named(platform::Appearance::aqua);

    VXColor both("Both", plain);
    both.setLightColor(light);
    both.setDarkColor(dark);
    EXPECT_EQ(both.colorForContext(VXColorContext::light), light);
    EXPECT_EQ(both.colorForContext(VXColorContext::dark), dark);
    // A context value outside the enumerators falls back to the plain colour.
    EXPECT_EQ(both.colorForContext(static_cast<VXColorContext>(2)), plain);
    EXPECT_EQ(both.colorForAppearance(*darkAqua), dark);
    EXPECT_EQ(both.colorForAppearance(*aqua), light);

    // The two lookups part ways when the dark variant is missing: under darkAqua
    // colorForAppearance gives the light variant, while colorForContext with dark gives the plain
    // colour. One cannot replace the other.
    VXColor lightOnly("Light", plain);
    lightOnly.setLightColor(light);
    EXPECT_EQ(lightOnly.colorForAppearance(*darkAqua), light);
    EXPECT_EQ(lightOnly.colorForContext(VXColorContext::dark), plain);

    VXColor none("None", plain);
    EXPECT_EQ(none.colorForAppearance(*darkAqua), plain);
    EXPECT_EQ(none.colorForAppearance(*aqua), plain);
}

TEST(VXColorVariants, ContainsItsColorsByEquality) {
    VXColor color("Red", hex("#FF0000"));
    color.setDarkColor(hex("#800000"));
    // The argument comes from a separate hex call, so the match rests on equal colours and not on
    // the same pointer. The dark variant counts as well, and null is answered with false.
    EXPECT_TRUE(color.containsColor(hex("#FF0000")));
    EXPECT_TRUE(color.containsColor(hex("#800000")));
    EXPECT_FALSE(color.containsColor(hex("#00FF00")));
    EXPECT_FALSE(color.containsColor(nullptr));
}

TEST(VXColorFullName, FollowsThePaletteLink) {
    auto color = std::make_shared<VXColor>("Red", hex("#FF0000"));
    EXPECT_EQ(color->fullName(), ".Red");
    {
        // The colour refers to its palette without keeping it alive. When this block ends the
        // palette is destroyed, the link reads as null and the full name falls back to ".Red".
        auto palette = std::make_shared<VXColorPalette>("Basic");
        palette->addColor(color);
        EXPECT_EQ(color->fullName(), "Basic.Red");
        EXPECT_EQ(color->colorPalette(), palette);
    }
    EXPECT_EQ(color->colorPalette(), nullptr);
    EXPECT_EQ(color->fullName(), ".Red");
}

TEST(VXColorDeathTest, NeedsAColor) {
    // The statement runs in a child process whose error output is matched against the text, so a
    // null colour has to end the process; a thrown exception would not satisfy the check.
    EXPECT_DEATH(VXColor("Red", nullptr), "VXColor \"Red\" was created without a color");
}

}  // namespace
