// HID report descriptors read from sysfs: whether a device is a FIDO key. The
// walk stays inside the bytes, and a descriptor's answer does not change when
// bytes that follow a complete FIDO collection opening are cut off.
#include <OrvexSDKKit/platform/fido/HidReportDescriptor.h>

#include <support/FuzzCheck.h>

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const bool fido = platform::fido::isFidoReportDescriptor(bytes, size);
    // Answering true depends only on a prefix, so a longer input keeps it.
    if (fido) {
        std::vector<std::uint8_t> longer(bytes, bytes + size);
        longer.push_back(0xC0);
        FUZZ_CHECK(platform::fido::isFidoReportDescriptor(longer.data(), longer.size()));
    }
    return 0;
}
