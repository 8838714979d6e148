#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>

#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/ui/text/AttributedString.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>

// Class-level members of the menu item extension.
namespace VXNSMenuItem {

// The size of menu item images.
inline constexpr platform::Size vx_imageSize{16, 16};

// "Title  →  subtitle": the title in the menu font at 13 points and the
// label colour, the arrow and subtitle at 11 points in light grey, all
// truncated at the tail. A blank subtitle is appended as it is, without the
// arrow.
ORVEXSDKKIT_EXPORT platform::AttributedStringPtr vx_attributedTitleForSelectionMenuItem(const std::string& title,
                                                                                        const std::string& subtitle);

}  // namespace VXNSMenuItem

// From system version 27 on, the item always shows its image; before, nothing.
ORVEXSDKKIT_EXPORT void vx_ensureImageAlwaysVisible(platform::MenuItem& item);
