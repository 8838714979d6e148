#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <OrvexSDKKit/palettes/VXColor.h>
#include <OrvexSDKKit/palettes/VXColorPalette.h>
#include <OrvexSDKKit/platform/graphics/Image.h>

// A terminal palette: colours addressed by their role (slot), 25 of them.
// Built from any palette whose colours carry slot texts; a slot the palette
// does not fill answers with its default colour, which it keeps from then on.
class ORVEXSDKKIT_EXPORT VXTerminalColorPalette : public VXColorPalette {
public:
    enum class ColorMapping {
#define VX_TERMINAL_SLOT(slot, word, raw, name, hex) slot,
#include <OrvexSDKKit/palettes/tables/TerminalColorSlots.inc>
#undef VX_TERMINAL_SLOT
    };
    // The text that palette files store in "terminalMapping".
    static std::string_view rawValue(ColorMapping slot);
    // The slot of exactly that text, or nothing.
    static std::optional<ColorMapping> colorMappingWithRawValue(std::string_view rawValue);

    // The colours of `palette` that carry a slot text, under that text (a
    // later one replaces an earlier); the source's objects themselves, still
    // linked to the source. A user-interface palette's other colours are
    // left out.
    explicit VXTerminalColorPalette(const VXColorPalette& palette);

    // The colour of the slot, its default made and kept when there is none.
    VXColorPtr colorForSlot(ColorMapping slot);
    // Stores the colour under the slot and sets its slot text to the slot's.
    void setColorForSlot(ColorMapping slot, const VXColorPtr& color);

#define VX_TERMINAL_SLOT(slot, word, raw, name, hex)               \
    VXColorPtr slot() { return colorForSlot(ColorMapping::slot); } \
    void set##word(const VXColorPtr& color) { setColorForSlot(ColorMapping::slot, color); }
#include <OrvexSDKKit/palettes/tables/TerminalColorSlots.inc>
#undef VX_TERMINAL_SLOT

    // The sixteen ANSI colours, each beside its bright twin, four to a row.
    platform::ImagePtr paletteImage();

    // The slot colours, in no defined order; one stored under two slots is
    // listed twice. Indexing and search of the base class see none of them.
    std::vector<VXColorPtr> colors() const override;

    std::string className() const override { return "VXTerminalColorPalette"; }

private:
    std::map<std::string, VXColorPtr> terminalColors_;
};
