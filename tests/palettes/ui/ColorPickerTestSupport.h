/*
 * Puts a colour picker button with known palettes into a visible window and drives it as a user
 * would. SetUp builds the button from the palettes, places it and connects the log. A test then
 * calls open(), after which list() and userPresses() can reach the items in the popover, and reads
 * the reported selections from log->picks.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/palettes/VXColor.h>
#include <OrvexSDKKit/palettes/VXColorPalette.h>
#include <OrvexSDKKit/palettes/VXColorPaletteCollection.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerButton.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerViewController.h>

#include "ColorUITestSupport.h"
#include <OrvexSDKKit/testing/MainLoopClock.h>

namespace colouruitests {

// The last constructor argument is the opposite of userInterface, so a palette made here serves
// either the interface or terminals and never both. Colours keep the order in which they are
// given.
inline VXColorPalettePtr palette(const std::string& name, bool userInterface,
                                 const std::vector<std::pair<std::string, platform::ColorPtr>>& colors) {
    auto result = std::make_shared<VXColorPalette>(name, userInterface, !userInterface);
    for (const auto& [colorName, color] : colors) result->addColor(std::make_shared<VXColor>(colorName, color));
    return result;
}

// Two palettes for the interface ("Office" with five colours, "Nature"
// with three) and one for terminals only.
struct PickerPalettes {
    VXColorPalettePtr office = palette("Office", true,
                                       {{"Red", platform::Color::sRGB(0.9, 0.2, 0.2)},
                                        {"Amber", platform::Color::sRGB(1.0, 0.7, 0.1)},
                                        {"Teal", platform::Color::sRGB(0.1, 0.6, 0.6)},
                                        {"Navy", platform::Color::sRGB(0.1, 0.2, 0.5)},
                                        {"Plum", platform::Color::sRGB(0.5, 0.2, 0.5)}});
    VXColorPalettePtr nature = palette("Nature", true,
                                       {{"Moss", platform::Color::sRGB(0.4, 0.5, 0.2)},
                                        {"Sky", platform::Color::sRGB(0.5, 0.8, 1.0)},
                                        {"Sand", platform::Color::sRGB(0.9, 0.8, 0.6)}});
    VXColorPalettePtr terminal = palette("Shell", false, {{"Green", platform::Color::sRGB(0, 1, 0)}});
    // Has to stay below the three palettes, because members are initialised in the order of
    // declaration. The terminal palette sits in the middle, so Nature has index 2 here although it
    // is the second interface palette.
    VXColorPaletteCollectionPtr collection = std::make_shared<VXColorPaletteCollection>(
        std::vector<VXColorPalettePtr>{office, terminal, nature});
};

struct PickLog : VXColorPickerButtonDelegate {
    std::vector<VXColorPickerSelectionPtr> picks;
    void colorPickerButtonDidChangeSelection(VXColorPickerButton&,
                                             const VXColorPickerSelectionPtr& selection) override {
        picks.push_back(selection);
    }
};

class ColorPickerTest : public ColorUITest {
protected:
    void SetUp() override {
        // The empty frame is a placeholder; windowWith sets the real one on the next line.
        button = platform::create<VXColorPickerButton>(platform::Rect{}, palettes.collection);
        window = windowWith(button, {20, 20, 20, 20});
        button->setDelegate(log);
    }

    // The first click: the popover shows and the list lays out.
    VXColorPickerViewController& open() {
        button->performClick();
        return *button->colorPickerViewController();
    }

    // The reference points into what the controller owns, so use it at once and do not keep it
    // beyond the button.
    platform::CollectionView& list() { return *button->colorPickerViewController()->collectionView(); }

    // The user presses on one item and releases on another (or the same).
    void userPresses(const platform::IndexPath& down, const platform::IndexPath& up) {
        auto popoverWindow = button->colorPickerPopover()->popoverWindow();
        popoverWindow->makeKeyWindow();
        auto at = [&](const platform::IndexPath& path) {
            // Aims at the middle of the item. Converting to a null view gives window coordinates,
            // which mouse() expects.
            const auto frame = list().frameForItemAtIndexPath(path);
            return list().convertPointToView({frame.midX(), frame.midY()}, nullptr);
        };
        popoverWindow->sendEvent(*mouse(platform::Event::Type::leftMouseDown, at(down)));
        // The release point is worked out after the press has been handled, so it follows any
        // change of layout the press caused.
        popoverWindow->sendEvent(*mouse(platform::Event::Type::leftMouseUp, at(up)));
    }

    // Declared first so that it is made before the button and window and destroyed after them.
    testkit::MainLoopVirtualClock clock;
    PickerPalettes palettes;
    std::shared_ptr<PickLog> log = std::make_shared<PickLog>();
    VXColorPickerButtonPtr button;
    std::shared_ptr<platform::Window> window;
};

}  // namespace colouruitests
