/*
 * Checks the terminal palette made from an ordinary VXColorPalette: which colours it takes over,
 * how slots are read and written, and how it is saved and previewed. Colours find their slot
 * through their terminalMapping text. Reading a slot can change the palette, because an empty one
 * is filled with its default colour and then counted, so the expected counts depend on what was
 * asked for earlier.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PaletteTestSupport.h"
#include <OrvexSDKKit/palettes/VXTerminalColorPalette.h>
#include <OrvexSDKKit/palettes/VXTerminalColorPaletteImporterMetadata.h>
#include <OrvexSDKKit/platform/values/NotFound.h>

namespace {

using palettetests::hex;
using palettetests::hexOf;
using Slot = VXTerminalColorPalette::ColorMapping;

// The mapping is text and not a Slot, so a test can also pass one that matches no slot.
VXColorPtr slotColor(const char* name, const char* mapping, const char* color) {
    return std::make_shared<VXColor>(name, mapping, hex(color));
}

// Adds the colours in the given order, which matters when two claim the same slot. The source is
// held here just until the return, so a test that compares the palette link builds and keeps its
// own.
std::shared_ptr<VXTerminalColorPalette> terminalOf(std::initializer_list<VXColorPtr> colors) {
    auto source = std::make_shared<VXColorPalette>("Source.Palette");
    for (const auto& color : colors) source->addColor(color);
    return std::make_shared<VXTerminalColorPalette>(*source);
}

TEST(VXTerminalColorPalette, FillsEmptySlotsWithTheirDefaultsOnce) {
    auto palette = terminalOf({});
    // The dot of "Source.Palette" is gone from the resulting name.
    EXPECT_EQ(palette->name(), "SourcePalette");
    EXPECT_FALSE(palette->userInterface());
    EXPECT_TRUE(palette->terminal());
    EXPECT_EQ(palette->numberOfColors(), 0);

    // The first read creates the default and stores it: the count goes from 0 to 1, and a second
    // read returns the same object. Its full name starts with a bare dot, so the default has no
    // palette link.
    auto foreground = palette->foreground();
    EXPECT_EQ(foreground->name(), "Foreground");
    EXPECT_EQ(hexOf(foreground->color()), "#BBBBBB");
    EXPECT_EQ(foreground->terminalMapping(), "foreground");
    EXPECT_EQ(foreground->fullName(), ".Foreground");
    EXPECT_EQ(palette->numberOfColors(), 1);
    EXPECT_EQ(palette->foreground(), foreground);
}

TEST(VXTerminalColorPalette, KnowsEverySlotsTextAndDefault) {
    struct Case {
        Slot slot;
        const char* raw;
        const char* name;
        const char* color;
    };
    // The raw texts follow no single pattern: "boldforeground" is all lower case while
    // "selectionForeground" is not. They are matched with exact case, so they have to be copied
    // literally, and "boldForeground" or "ansired" finds no slot.
    const Case cases[] = {
        {Slot::boldForeground, "boldforeground", "BoldForeground", "#FFFFFF"},
        {Slot::boldBackground, "boldbackground", "BoldBackground", "#555555"},
        {Slot::selectionForeground, "selectionForeground", "Selection Foreground", "#586E75"},
        {Slot::cursorBackground, "cursorBackground", "Cursor Background", "#00FF00"},
        {Slot::black, "ansiBlack", "Black", "#000000"},
        {Slot::brightMagenta, "ansiBrightMagenta", "Bright Magenta", "#FF55FF"},
        {Slot::brightWhite, "ansiBrightWhite", "Bright White", "#FFFFFF"},
    };
    auto palette = terminalOf({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(VXTerminalColorPalette::rawValue(c.slot), c.raw);
        EXPECT_EQ(VXTerminalColorPalette::colorMappingWithRawValue(c.raw), c.slot);
        auto color = palette->colorForSlot(c.slot);
        EXPECT_EQ(color->name(), c.name);
        EXPECT_EQ(hexOf(color->color()), c.color);
    }
    EXPECT_EQ(VXTerminalColorPalette::colorMappingWithRawValue("boldForeground"), std::nullopt);
    EXPECT_EQ(VXTerminalColorPalette::colorMappingWithRawValue("ansired"), std::nullopt);
    // The palette started empty and the loop asked for seven different slots, so seven defaults
    // are stored now.
    EXPECT_EQ(palette->numberOfColors(), 7);
}

TEST(VXTerminalColorPalette, TakesTheSourcesSlotColorsAsTheyAre) {
    // Two colours claim ansiRed and the later one wins. "ansired" matches no slot, yet that colour
    // is kept because it has a mapping, while the colour without one is left out. Four source
    // colours therefore become two.
    auto first = slotColor("Red 1", "ansiRed", "#110000");
    auto second = slotColor("Red 2", "ansiRed", "#220000");
    auto lower = slotColor("Odd", "ansired", "#330000");
    auto plain = std::make_shared<VXColor>("Plain", hex("#444444"));
    auto source = std::make_shared<VXColorPalette>("Source");
    for (const auto& color : {first, second, lower, plain}) source->addColor(color);
    auto palette = std::make_shared<VXTerminalColorPalette>(*source);

    EXPECT_EQ(palette->red(), second);
    EXPECT_EQ(second->colorPalette(), source) << "the link still names the source";
    auto colors = palette->colors();
    EXPECT_EQ(colors.size(), 2u);
    EXPECT_NE(std::find(colors.begin(), colors.end(), lower), colors.end());
    EXPECT_EQ(std::find(colors.begin(), colors.end(), plain), colors.end());
    // Lookups by index, by name and by colour find nothing here, even for a colour that colors()
    // lists. Slot colours are reached through the slot getters.
    EXPECT_EQ(palette->colorAtIndex(0), nullptr);
    EXPECT_EQ(palette->colorNamed("Red 2"), nullptr);
    EXPECT_EQ(palette->indexOfColor(second), platform::notFound);
}

TEST(VXTerminalColorPalette, WritingASlotRenamesTheColorsSlot) {
    auto green = slotColor("Green", "ansiGreen", "#00FF00");
    auto palette = terminalOf({green});
    // The setter rewrites the mapping of the shared colour object itself and leaves its former
    // slot filled. The one colour then stands under both red and green, and colors() lists it
    // twice.
    palette->setRed(green);
    EXPECT_EQ(green->terminalMapping(), "ansiRed");
    EXPECT_EQ(palette->red(), green);
    EXPECT_EQ(palette->green(), green);
    auto colors = palette->colors();
    EXPECT_EQ(std::count(colors.begin(), colors.end(), green), 2);
}

TEST(VXTerminalColorPalette, RoundTripsThroughThePaletteFile) {
    auto palette = terminalOf({slotColor("Ink", "foreground", "#123456")});
    // Called for its side effect: the read stores the default background, so the file holds two
    // colours instead of one.
    palette->background();
    auto file = VXColorPalette::withJSONData(palette->jsonData());
    EXPECT_TRUE(file->terminal());
    EXPECT_FALSE(file->userInterface());
    EXPECT_EQ(file->numberOfColors(), 2);
    // The slots are found again from the mapping texts that went through the JSON data, so both
    // colours return to their places.
    VXTerminalColorPalette rebuilt(*file);
    EXPECT_EQ(hexOf(rebuilt.foreground()->color()), "#123456");
    EXPECT_EQ(rebuilt.background()->name(), "Background");
}

TEST(VXTerminalColorPaletteImporterMetadata, CarriesItsTexts) {
    VXTerminalColorPaletteImporterMetadata metadata("iTerm2 Color Presets", "itermcolors", "itermcolors");
    EXPECT_EQ(metadata.filterString(), "iTerm2 Color Presets");
    EXPECT_EQ(metadata.filterExtension(), "itermcolors");
    EXPECT_EQ(metadata.fileExtension(), "itermcolors");
}

}  // namespace

namespace {

TEST(VXTerminalColorPalette, PreviewsItsANSIColorsFillingEmptySlots) {
    // Making the image reads the sixteen ANSI slots and thereby fills the empty ones: one own
    // colour plus fifteen defaults give the count of 16.
    auto palette = terminalOf({slotColor("Own Red", "ansiRed", "#FE0000")});
    auto bitmap = palette->paletteImage()->cgImage();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(palette->numberOfColors(), 16);
    // The samples lie four pixels apart, one in each swatch of the row. The palette's own red
    // shows at x 10, with filled-in defaults around it.
    const std::pair<int, platform::Pixel> topRow[] = {
        {2, {0x00, 0x00, 0x00, 255}},
        {6, {0x55, 0x55, 0x55, 255}},
        {10, {0xFE, 0x00, 0x00, 255}},
        {14, {0xFF, 0x55, 0x55, 255}},
    };
    for (const auto& [x, pixel] : topRow) {
        SCOPED_TRACE(x);
        EXPECT_EQ(bitmap->pixelAt(x, 2), pixel);
    }
    EXPECT_EQ(bitmap->pixelAt(14, 14), (platform::Pixel{0xFF, 0xFF, 0xFF, 255})) << "bright white";
}

}  // namespace
