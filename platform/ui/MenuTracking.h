#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <optional>
#include <string>

#include <OrvexSDKKit/platform/ui/ScriptedUser.h>

namespace platform {

// What the user does with a menu that pops up: choose the enabled item with
// that title (in the menu or its submenus), or dismiss the menu.
struct ORVEXSDKKIT_EXPORT MenuTrackingAnswer {
    std::optional<std::string> itemTitle;
};

inline UserAction chooseMenuItem(const std::string& title) {
    return {"choose the menu item \"" + title + "\"", MenuTrackingAnswer{title}};
}

inline UserAction dismissMenu() { return {"dismiss the menu", MenuTrackingAnswer{}}; }

}  // namespace platform
