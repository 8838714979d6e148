#include <OrvexSDKKit/discovery/VXDiscoveryArchiveClasses.h>

#include <mutex>

#include <OrvexSDKKit/discovery/VXComputerPickerButton.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>

void vx_registerDiscoveryArchiveClasses() {
    static std::once_flag registered;
    std::call_once(registered,
                   [] { platform::ArchiveClasses::addIfAbsent<VXComputerPickerButton>("VXComputerPickerButton"); });
}
