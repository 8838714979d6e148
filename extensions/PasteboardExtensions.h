#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/Image.h"
#include "platform/ui/Pasteboard.h"

// Class-level members of the pasteboard type extension.
namespace NSPasteboardType {

// The marker type written beside a sensitive string, so that clipboard
// managers that honour it keep no history of it ("org.nspasteboard.ConcealedType"
// at first).
platform::PasteboardType vx_concealedPasteboardType();
void setVx_concealedPasteboardType(const platform::PasteboardType& type);

}  // namespace NSPasteboardType

// Whether the pasteboard holds a plain string.
bool vx_hasString(const platform::Pasteboard& pasteboard);
// The plain string, or nothing.
std::optional<std::string> vx_stringValue(const platform::Pasteboard& pasteboard);
// Empties the pasteboard and writes the string (nothing as an empty string)
// as its plain string.
void setVx_stringValue(platform::Pasteboard& pasteboard, const std::optional<std::string>& value);
// The same, with the same text under the concealed type as well.
void vx_setSensitiveStringValue(platform::Pasteboard& pasteboard, const std::optional<std::string>& value);

// The PNG content as an image; nothing when there is none or it does not decode.
platform::ImagePtr vx_pngImageValue(const platform::Pasteboard& pasteboard);
// Empties the pasteboard and declares PNG only, with the image's PNG data
// when it has some.
void setVx_pngImageValue(platform::Pasteboard& pasteboard, const platform::ImagePtr& image);

// The text on the general pasteboard as its plain string, concealed when
// sensitive.
void vx_copyToPasteboard(std::string_view text);
void vx_copyToPasteboard(std::string_view text, bool isSensitive);

namespace String {

// The general pasteboard's plain string, or nothing.
std::optional<std::string> vx_fromPasteboard();

}  // namespace String
