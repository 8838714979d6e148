/*
 * Fills the archive class table with the palette controls, pairing the names used in interface
 * files with the C++ types to build for them. One function does all of it, under a once-flag.
 */
#include <OrvexSDKKit/palettes/ui/VXPalettesArchiveClasses.h>

#include <mutex>

#include <OrvexSDKKit/palettes/ui/VXColorButton.h>
#include <OrvexSDKKit/palettes/ui/VXColorPanelButton.h>
#include <OrvexSDKKit/palettes/ui/VXColorPanelViewController.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerButton.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerCollectionView.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerMenuItemView.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerViewItem.h>
#include <OrvexSDKKit/palettes/ui/VXColorView.h>
#include <OrvexSDKKit/palettes/ui/VXPopoverColorWell.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>

void vx_registerPalettesArchiveClasses() {
    static std::once_flag registered;
    // A concurrent caller waits here until the first has finished, so nobody returns to a
    // half-filled table. Should an entry throw, the flag stays unset and the next call starts
    // over, passing by the names already there.
    std::call_once(registered, [] {
        using platform::ArchiveClasses;
        // Nothing checks the string against the template argument, so renaming a class means
        // changing both, and the interface files too.
        ArchiveClasses::addIfAbsent<VXColorPanelViewController>("VXColorPanelViewController");
        ArchiveClasses::addIfAbsent<VXPopoverColorWell>("VXPopoverColorWell");
        ArchiveClasses::addIfAbsent<VXColorButton>("VXColorButton");
        ArchiveClasses::addIfAbsent<VXColorPanelButton>("VXColorPanelButton");
        ArchiveClasses::addIfAbsent<VXColorPickerMenuItemView>("VXColorPickerMenuItemView");
        ArchiveClasses::addIfAbsent<VXColorPickerButton>("VXColorPickerButton");
        ArchiveClasses::addIfAbsent<VXColorView>("VXColorView");
        ArchiveClasses::addIfAbsent<VXColorPickerCollectionView>("VXColorPickerCollectionView");
        ArchiveClasses::addIfAbsent<VXColorPickerViewItem>("VXColorPickerViewItem");
        ArchiveClasses::addIfAbsent<VXColorPickerLabeledViewItem>("VXColorPickerLabeledViewItem");
        ArchiveClasses::addIfAbsent<VXColorPickerHiddenViewItem>("VXColorPickerHiddenViewItem");
        // Built in code only.
        ArchiveClasses::addRefusedIfAbsent("VXColorPickerViewController", "init(coder:) has not been implemented");
    });
}
