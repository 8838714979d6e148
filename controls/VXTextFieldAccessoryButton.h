#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/ui/controls/Button.h>

// The small square button placed in or beside a text field (reveal,
// generate and copy buttons, the icon chooser's face, the colour and
// computer pickers). A click sends its action to its target as with any
// button; its look is VXTextFieldAccessoryButtonCell's. Its owner places
// and sizes it.
class ORVEXSDKKIT_EXPORT VXTextFieldAccessoryButton : public platform::Button {
public:
    VXTextFieldAccessoryButton();
    explicit VXTextFieldAccessoryButton(platform::Rect frame);
    // From an archive: the button's keys, then the accessory cell in place
    // of a plain button cell.
    explicit VXTextFieldAccessoryButton(platform::ArchiveDecoder& decoder);

    // Subclasses that override installAccessoryButtonCell() are made with
    // platform::create, so that their step runs too.
    void setUp() override;

    // The class of cell every such button draws with; setting another does
    // nothing.
    static const char* cellClass() { return "VXTextFieldAccessoryButtonCell"; }
    static void setCellClass(const char*) {}

    std::string className() const override { return "VXTextFieldAccessoryButton"; }

protected:
    // Replaces a plain button cell (one that is not yet an accessory cell)
    // by an accessory cell made from it; any other cell stays.
    virtual void installAccessoryButtonCell();
};

using VXTextFieldAccessoryButtonPtr = std::shared_ptr<VXTextFieldAccessoryButton>;
