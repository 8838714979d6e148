#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/ui/application/ScriptedUser.h>

namespace platform {

class Menu;

// What the user does with a menu that pops up: first, when given, the
// steps in the open menu (typing into an item's view through the menu's
// tracking window, waiting); then choose the enabled item with that title
// (in the menu or its submenus), or dismiss the menu. Steps that close the
// menu themselves leave nothing to choose.
struct ORVEXSDKKIT_EXPORT MenuTrackingAnswer {
    std::optional<std::string> itemTitle{};
    std::function<void(Menu&)> whileOpen{};
};

inline UserAction chooseMenuItem(const std::string& title) {
    return {"choose the menu item \"" + title + "\"", MenuTrackingAnswer{title}};
}

inline UserAction dismissMenu() { return {"dismiss the menu", MenuTrackingAnswer{}}; }

// The steps in the open menu, then the choice of the item titled so, or
// the menu dismissed without a title.
inline UserAction actInOpenMenu(std::function<void(Menu&)> steps,
                                const std::optional<std::string>& thenChoose = std::nullopt) {
    return {thenChoose ? "act in the open menu, then choose \"" + *thenChoose + "\""
                       : "act in the open menu, then dismiss it",
            MenuTrackingAnswer{thenChoose, std::move(steps)}};
}

}  // namespace platform
