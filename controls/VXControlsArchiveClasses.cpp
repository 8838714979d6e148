/*
 * Fills the process-wide table that turns class names found in interface files into C++ types. One
 * group of names is bound to the types that can be built from an archive; a second group is
 * entered as refused, with a fixed message instead of a type. Both groups are added only where the
 * name is still free, so a host that wants its own class under one of these names has to add it
 * before the first call here.
 */
#include <OrvexSDKKit/controls/VXControlsArchiveClasses.h>

#include <mutex>

#include <OrvexSDKKit/controls/VXCenteringClipView.h>
#include <OrvexSDKKit/controls/VXComboBox.h>
#include <OrvexSDKKit/controls/VXDataTableGridViewCell.h>
#include <OrvexSDKKit/controls/VXFancierPasswordField.h>
#include <OrvexSDKKit/controls/VXFancyPasswordField.h>
#include <OrvexSDKKit/controls/VXHyperlinkTextField.h>
#include <OrvexSDKKit/controls/VXIconChooserButton.h>
#include <OrvexSDKKit/controls/VXNamedImageCollectionView.h>
#include <OrvexSDKKit/controls/VXPasswordField.h>
#include <OrvexSDKKit/controls/VXPasswordFieldCells.h>
#include <OrvexSDKKit/controls/VXScrollableLabel.h>
#include <OrvexSDKKit/controls/VXSearchMenuItemView.h>
#include <OrvexSDKKit/controls/VXSearchablePopUpButton.h>
#include <OrvexSDKKit/controls/VXSplitView.h>
#include <OrvexSDKKit/controls/VXTextFieldAccessoryButton.h>
#include <OrvexSDKKit/controls/VXTextFieldAccessoryButtonCell.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>

void vx_registerControlsArchiveClasses() {
    static std::once_flag registered;
    // Callers on other threads wait until the first one has finished, so nobody returns to find
    // the table half filled. If the lambda throws, the flag stays unset and the next call runs it
    // again; names already added are then simply kept.
    std::call_once(registered, [] {
        using platform::ArchiveClasses;
        // The string is the lookup key and has to equal the name written in the interface file,
        // while the template argument picks the type. The names are all different, so the order of
        // these lines does not matter. A new entry also needs its header included above.
        ArchiveClasses::addIfAbsent<VXCenteringClipView>("VXCenteringClipView");
        ArchiveClasses::addIfAbsent<VXSplitView>("VXSplitView");
        ArchiveClasses::addIfAbsent<VXSearchMenuItemView>("VXSearchMenuItemView");
        ArchiveClasses::addIfAbsent<VXSearchablePopUpButton>("VXSearchablePopUpButton");
        ArchiveClasses::addIfAbsent<VXPasswordField>("VXPasswordField");
        ArchiveClasses::addIfAbsent<VXPasswordSecureTextFieldCell>("VXPasswordSecureTextFieldCell");
        ArchiveClasses::addIfAbsent<VXPasswordTextFieldCell>("VXPasswordTextFieldCell");
        ArchiveClasses::addIfAbsent<VXFancierPasswordField>("VXFancierPasswordField");
        ArchiveClasses::addIfAbsent<VXFancyPasswordField>("VXFancyPasswordField");
        ArchiveClasses::addIfAbsent<VXComboBox>("VXComboBox");
        ArchiveClasses::addIfAbsent<VXIconChooserButton>("VXIconChooserButton");
        ArchiveClasses::addIfAbsent<VXHyperlinkTextField>("VXHyperlinkTextField");
        ArchiveClasses::addIfAbsent<VXTextFieldAccessoryButton>("VXTextFieldAccessoryButton");
        ArchiveClasses::addIfAbsent<VXTextFieldAccessoryButtonCell>("VXTextFieldAccessoryButtonCell");
        ArchiveClasses::addIfAbsent<VXDataTableGridViewCell>("VXDataTableGridViewCell");
        ArchiveClasses::addIfAbsent<VXScrollableLabel>("VXScrollableLabel");
        ArchiveClasses::addIfAbsent<VXNamedImageCollectionView>("VXNamedImageCollectionView");
        // Built in code only.
        for (const char* name : {"VXSearchMenuItemViewController", "VXPasswordGeneratorSettingsViewController",
                                 "VXNamedImageCollectionViewController", "VXViewModalView", "VXViewModalAlertView",
                                 "VXAlertDimmingViewBigSur", "VXAlertWrapperView"})
            ArchiveClasses::addRefusedIfAbsent(name, "init(coder:) has not been implemented");
    });
}
