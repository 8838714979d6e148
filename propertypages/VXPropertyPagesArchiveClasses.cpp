/*
 * Fills the platform's table that leads from a class name in an interface file to the code that
 * builds the object. One guarded pass enters the decodable views first, then the private flipped
 * container through a factory of its own, and last the names that are refused with a message. It
 * has to run before an interface file naming these classes is decoded.
 */
#include <OrvexSDKKit/propertypages/VXPropertyPagesArchiveClasses.h>

#include <mutex>

#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageCollectionHostingViewController.h>
#include <OrvexSDKKit/propertypages/detail/TopDownView.h>
#include <OrvexSDKKit/propertypages/metadata/VXOrvexObjectMetadataView.h>
#include <OrvexSDKKit/propertypages/ssh/VXSSHCipherConfigViewController.h>
#include <OrvexSDKKit/propertypages/ssh/VXSSHCipherTableCellViews.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokensOutlineView.h>

void vx_registerPropertyPagesArchiveClasses() {
    static std::once_flag registered;
    // Callers that arrive during the first run wait for it, so the names are in place when any
    // call returns. If the run throws, the flag stays unset and the next call starts over; entries
    // already made are then kept, as each step adds only what is absent.
    std::call_once(registered, [] {
        using platform::ArchiveClasses;
        // The string is what files are matched against, so renaming a C++ class must leave it as
        // it is.
        ArchiveClasses::addIfAbsent<VXSSHCipherConfigViewController>("VXSSHCipherConfigViewController");
        ArchiveClasses::addIfAbsent<VXSSHCipherConfigView>("VXSSHCipherConfigView");
        ArchiveClasses::addIfAbsent<VXSSHCipherDraggableCheckbox>("VXSSHCipherDraggableCheckbox");
        ArchiveClasses::addIfAbsent<VXSSHCipherCategoryTableCellView>("VXSSHCipherCategoryTableCellView");
        ArchiveClasses::addIfAbsent<VXSSHCipherTableCellView>("VXSSHCipherTableCellView");
        ArchiveClasses::addIfAbsent<VXReplacementTokensOutlineView>("VXReplacementTokensOutlineView");
        ArchiveClasses::addIfAbsent<VXPropertyPageCollectionHostingOutlineView>(
            "VXPropertyPageCollectionHostingOutlineView");
        ArchiveClasses::addIfAbsent<VXOrvexObjectMetadataView>("VXOrvexObjectMetadataView");
        // The pages' flipped container, for the framework's own files.
        // Through the plain form: the template's instance would carry the
        // private class into the library's exported names.
        if (!ArchiveClasses::contains("TopDownView"))
            ArchiveClasses::add("TopDownView", [](platform::ArchiveDecoder& decoder) -> platform::ObjectPtr {
                // Uses a constructor inherited from View, as TopDownView declares none itself.
                return platform::create<detail::TopDownView>(decoder);
            });
        // Built in code only.
        for (auto [name, message] :
             {std::pair{"VXReplacementTokensViewController", "init(coder:) has not been implemented"},
              std::pair{"VXPropertyPageViewController", "init(coder:) has not been implemented"},
              std::pair{"VXPropertyPageCollectionHostingViewController", "init(coder:) has not been implemented"},
              std::pair{"VXPropertyPageGridViewController", "Use init(owner:)"},
              std::pair{"OrvexServerInfo", "Not implemented"}})
            ArchiveClasses::addRefusedIfAbsent(name, message);
    });
}
