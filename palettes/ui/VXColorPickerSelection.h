#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>

#include <OrvexSDKKit/palettes/VXColor.h>
#include <OrvexSDKKit/palettes/VXColorPalette.h>
#include <OrvexSDKKit/platform/graphics/Color.h>

// What a colour picker offers.
enum class VXColorPickerSelectionType : std::int64_t {
    automatic = 0,
    inherit = 1,
    paletteColor = 2,
    custom = 3,
};

// One choice of a colour picker, immutable once made. Selections have no
// value equality: compare their type and members.
class ORVEXSDKKIT_EXPORT VXColorPickerSelection : public platform::Object {
public:
    // A colour of a palette.
    VXColorPickerSelection(VXColorPtr color, VXColorPalettePtr colorPalette);
    // A free colour.
    explicit VXColorPickerSelection(platform::ColorPtr customColor);

    static std::shared_ptr<VXColorPickerSelection> selectionWithColor(VXColorPtr color, VXColorPalettePtr palette);
    static std::shared_ptr<VXColorPickerSelection> selectionWithCustomColor(platform::ColorPtr color);
    // The two shared choices, made on first use and kept.
    static const std::shared_ptr<VXColorPickerSelection>& automaticColorSelection();
    static const std::shared_ptr<VXColorPickerSelection>& inheritColorSelection();

    VXColorPickerSelectionType selectionType() const { return selectionType_; }
    const VXColorPtr& colorPaletteColor() const { return colorPaletteColor_; }
    const VXColorPalettePtr& colorPalette() const { return colorPalette_; }
    const platform::ColorPtr& customColor() const { return customColor_; }

    std::string className() const override { return "VXColorPickerSelection"; }

private:
    explicit VXColorPickerSelection(VXColorPickerSelectionType type) : selectionType_(type) {}

    VXColorPickerSelectionType selectionType_;
    VXColorPtr colorPaletteColor_;
    VXColorPalettePtr colorPalette_;
    platform::ColorPtr customColor_;
};

using VXColorPickerSelectionPtr = std::shared_ptr<VXColorPickerSelection>;
