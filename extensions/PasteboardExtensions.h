#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <optional>
#include <string>
#include <string_view>

#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>

// Class-level members of the pasteboard type extension.
namespace VXNSPasteboardType {

// The marker type written beside a sensitive string, so that clipboard
// managers that honour it keep no history of it ("org.nspasteboard.ConcealedType"
// at first).
ORVEXSDKKIT_EXPORT platform::PasteboardType vx_concealedPasteboardType();
ORVEXSDKKIT_EXPORT void setVx_concealedPasteboardType(const platform::PasteboardType& type);

}  // namespace VXNSPasteboardType

// Whether the pasteboard holds a plain string.
ORVEXSDKKIT_EXPORT bool vx_hasString(const platform::Pasteboard& pasteboard);
// The plain string, or nothing.
ORVEXSDKKIT_EXPORT std::optional<std::string> vx_stringValue(const platform::Pasteboard& pasteboard);
// Empties the pasteboard and writes the string (nothing as an empty string)
// as its plain string.
ORVEXSDKKIT_EXPORT void setVx_stringValue(platform::Pasteboard& pasteboard, const std::optional<std::string>& value);
// The same, with the same text under the concealed type as well.
ORVEXSDKKIT_EXPORT void vx_setSensitiveStringValue(platform::Pasteboard& pasteboard,
                                                   const std::optional<std::string>& value);

// The PNG content as an image; nothing when there is none or it does not decode.
ORVEXSDKKIT_EXPORT platform::ImagePtr vx_pngImageValue(const platform::Pasteboard& pasteboard);
// Empties the pasteboard and declares PNG only, with the image's PNG data
// when it has some.
ORVEXSDKKIT_EXPORT void setVx_pngImageValue(platform::Pasteboard& pasteboard, const platform::ImagePtr& image);

// The text on the general pasteboard as its plain string, concealed when
// sensitive.
ORVEXSDKKIT_EXPORT void vx_copyToPasteboard(std::string_view text);
ORVEXSDKKIT_EXPORT void vx_copyToPasteboard(std::string_view text, bool isSensitive);

namespace VXString {

// The general pasteboard's plain string, or nothing.
ORVEXSDKKIT_EXPORT std::optional<std::string> vx_fromPasteboard();

}  // namespace VXString
