/*
 * Builds the picker's choices. Palette and custom choices are new objects at each call, while
 * automatic and inherit are each one shared object.
 */
#include <OrvexSDKKit/palettes/ui/VXColorPickerSelection.h>

// The constructor used fixes the type, so a null colour still makes a palette choice; readers must
// test the colour.
VXColorPickerSelection::VXColorPickerSelection(VXColorPtr color, VXColorPalettePtr colorPalette)
    : selectionType_(VXColorPickerSelectionType::paletteColor),
      colorPaletteColor_(std::move(color)),
      colorPalette_(std::move(colorPalette)) {}

VXColorPickerSelection::VXColorPickerSelection(platform::ColorPtr customColor)
    : selectionType_(VXColorPickerSelectionType::custom), customColor_(std::move(customColor)) {}

VXColorPickerSelectionPtr VXColorPickerSelection::selectionWithColor(VXColorPtr color, VXColorPalettePtr palette) {
    return std::make_shared<VXColorPickerSelection>(std::move(color), std::move(palette));
}

VXColorPickerSelectionPtr VXColorPickerSelection::selectionWithCustomColor(platform::ColorPtr color) {
    return std::make_shared<VXColorPickerSelection>(std::move(color));
}

const VXColorPickerSelectionPtr& VXColorPickerSelection::automaticColorSelection() {
    // Built at the first call, once even if threads race, and then kept, so callers receive the
    // same object.
    static const VXColorPickerSelectionPtr selection{new VXColorPickerSelection(VXColorPickerSelectionType::automatic)};
    return selection;
}

const VXColorPickerSelectionPtr& VXColorPickerSelection::inheritColorSelection() {
    static const VXColorPickerSelectionPtr selection{new VXColorPickerSelection(VXColorPickerSelectionType::inherit)};
    return selection;
}
