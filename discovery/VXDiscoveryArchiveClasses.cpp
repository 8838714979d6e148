/*
 * Registers the picker button as a class archives can create and the two picker controllers as
 * names refused with a message. The once flag lets every caller ask without repeating the work.
 */
#include <OrvexSDKKit/discovery/VXDiscoveryArchiveClasses.h>

#include <mutex>

#include <OrvexSDKKit/discovery/VXComputerPickerButton.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>

void vx_registerDiscoveryArchiveClasses() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        using platform::ArchiveClasses;
        ArchiveClasses::addIfAbsent<VXComputerPickerButton>("VXComputerPickerButton");
        // Built in code only.
        for (const char* name : {"VXComputerPickerViewController", "VXComputerPickerWindowController"})
            ArchiveClasses::addRefusedIfAbsent(name, "init(coder:) has not been implemented");
    });
}
