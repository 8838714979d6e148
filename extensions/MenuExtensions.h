#pragma once

#include <cstdint>
#include <memory>

#include "platform/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/Menu.h"
#include "platform/ui/View.h"

// Class-level members of the menu extension.
namespace NSMenu {

// The menu whose tracking began last and has not ended (held weakly), while
// tracking is switched on.
std::shared_ptr<platform::Menu> vx_activeMenu();
bool vx_isTrackingActiveMenu();
// Switching on observes the menus' begin and end tracking notifications on
// the default centre; switching off stops observing and leaves a recorded
// menu as it is.
void setVx_isTrackingActiveMenu(bool isTracking);
// The two observers.
void menuDidBeginTracking(const platform::Notification& notification);
void menuDidEndTracking(const platform::Notification& notification);

// Sends "highlightItem:" with the item when the menu answers it, as keyboard
// navigation does; nothing otherwise.
void _vx_highlightItem(platform::Menu& menu, const std::shared_ptr<platform::MenuItem>& item);

}  // namespace NSMenu

// Pops the menu up as a context menu under the view, for a synthetic mouse-up
// at the view's origin, in the font (none: the default).
void vx_popupContextMenu(const std::shared_ptr<platform::Menu>& menu, const std::shared_ptr<platform::View>& view);
void vx_popupContextMenu(const std::shared_ptr<platform::Menu>& menu, const std::shared_ptr<platform::View>& view,
                         const platform::FontPtr& font);

// The index of the next item, one step after the start in the direction,
// that is neither hidden nor disabled; platform::notFound when the search
// leaves the menu (it does not wrap) or the start lies outside it.
std::int64_t vx_indexOfNextSelectableItem(const platform::Menu& menu, std::int64_t startingAtIndex, bool searchForward);

// Removes the items from the last down to the first, or down to the second
// when the first stays.
void vx_removeAllItemsReverse(platform::Menu& menu, bool removeFirstItem);
