#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstddef>
#include <cstdint>

namespace platform::fido {

// True when a HID report descriptor opens a top-level application collection
// for the FIDO usage page (0xF1D0) and the CTAPHID usage (0x01). Reads only
// within `size`; a truncated item ends the walk.
ORVEXSDKKIT_EXPORT bool isFidoReportDescriptor(const std::uint8_t* data, std::size_t size);

}  // namespace platform::fido
