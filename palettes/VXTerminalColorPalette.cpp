/*
 * Keeps terminal colours in a map keyed by slot text, while callers use the ColorMapping
 * enumeration. The slot table translates between the two and supplies each default; it and the
 * enumeration are generated from the same list, which keeps them in step. Construction copies
 * pointers from a source palette, and later reads through colorForSlot may add defaults, so
 * reading can change what colors() returns.
 */
#include <OrvexSDKKit/palettes/VXTerminalColorPalette.h>

#include <OrvexSDKKit/extensions/ColorExtensions.h>

namespace {

using ColorMapping = VXTerminalColorPalette::ColorMapping;

struct Slot {
    ColorMapping slot;
    std::string_view rawValue;
    const char* defaultName;
    const char* defaultColor;
};

constexpr Slot slots[] = {
#define VX_TERMINAL_SLOT(slot, word, raw, name, hex) {ColorMapping::slot, raw, name, hex},
#include <OrvexSDKKit/palettes/tables/TerminalColorSlots.inc>
#undef VX_TERMINAL_SLOT
};

// A value that matches no entry falls back to the first slot, so the reference is always valid.
const Slot& slotInfo(ColorMapping slot) {
    for (const auto& info : slots) {
        if (info.slot == slot) return info;
    }
    return slots[0];
}

}  // namespace

std::string_view VXTerminalColorPalette::rawValue(ColorMapping slot) { return slotInfo(slot).rawValue; }

std::optional<ColorMapping> VXTerminalColorPalette::colorMappingWithRawValue(std::string_view rawValue) {
    for (const auto& info : slots) {
        if (info.rawValue == rawValue) return info.slot;
    }
    return std::nullopt;
}

VXTerminalColorPalette::VXTerminalColorPalette(const VXColorPalette& palette)
    : VXColorPalette(UnnormalizedName{}, palette.name(), false, true) {
    for (const auto& color : palette.colors()) {
        // The text is not compared with the slot table, so an unknown one is kept too: colors()
        // lists it, but no slot leads to it.
        if (auto mapping = color->terminalMapping()) terminalColors_[*mapping] = color;
    }
}

VXColorPtr VXTerminalColorPalette::colorForSlot(ColorMapping slot) {
    const Slot& info = slotInfo(slot);
    std::string key(info.rawValue);
    if (auto found = terminalColors_.find(key); found != terminalColors_.end()) return found->second;
    // The default is stored before it is returned, so a second read gives the same object and
    // changes made to it last.
    auto color = std::make_shared<VXColor>(info.defaultName, key, vx_colorWithHexString(info.defaultColor));
    terminalColors_.emplace(key, color);
    return color;
}

void VXTerminalColorPalette::setColorForSlot(ColorMapping slot, const VXColorPtr& color) {
    // A null colour leaves the slot as it was; it does not clear it. This also keeps nulls out of
    // the map, which lets paletteImage use each result unchecked.
    if (!color) return;
    std::string key(rawValue(slot));
    // This changes the shared colour object itself, so its other holders see the new slot text. An
    // entry it already has under another slot stays.
    color->setTerminalMapping(key);
    terminalColors_[key] = color;
}

platform::ImagePtr VXTerminalColorPalette::paletteImage() {
    // Each normal colour beside its bright twin; reading fills empty slots.
    const ColorMapping order[] = {
        ColorMapping::black, ColorMapping::brightBlack, ColorMapping::red,     ColorMapping::brightRed,
        ColorMapping::green, ColorMapping::brightGreen, ColorMapping::yellow,  ColorMapping::brightYellow,
        ColorMapping::blue,  ColorMapping::brightBlue,  ColorMapping::magenta, ColorMapping::brightMagenta,
        ColorMapping::cyan,  ColorMapping::brightCyan,  ColorMapping::white,   ColorMapping::brightWhite,
    };
    std::vector<platform::ColorPtr> ansi;
    for (auto slot : order) ansi.push_back(colorForSlot(slot)->color());
    return terminalPaletteImage(ansi);
}

std::vector<VXColorPtr> VXTerminalColorPalette::colors() const {
    std::vector<VXColorPtr> colors;
    colors.reserve(terminalColors_.size());
    for (const auto& entry : terminalColors_) colors.push_back(entry.second);
    return colors;
}
