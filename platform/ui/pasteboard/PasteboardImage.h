#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <vector>

#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>

namespace platform {

// The pasteboard types whose bytes an image can be read from.
ORVEXSDKKIT_EXPORT const std::vector<PasteboardType>& imageReadablePasteboardTypes();

// Whether the pasteboard offers an image: bytes of a readable type, or a
// file URL of a file whose extension names an image type. Nothing is read.
ORVEXSDKKIT_EXPORT bool canReadImageFromPasteboard(const Pasteboard& pasteboard);

// The image on the pasteboard: from the first readable type's bytes, else
// from the file its file URL names; decoded within the bitmap limits.
// Nothing when neither gives an image.
ORVEXSDKKIT_EXPORT ImagePtr imageFromPasteboard(const Pasteboard& pasteboard);

}  // namespace platform
