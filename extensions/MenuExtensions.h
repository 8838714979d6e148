#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>

#include <OrvexSDKKit/platform/base/NotificationCenter.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

// Class-level members of the menu extension.
namespace VXNSMenu {

// The menu whose tracking began last and has not ended (held weakly), while
// tracking is switched on.
ORVEXSDKKIT_EXPORT std::shared_ptr<platform::Menu> vx_activeMenu();
ORVEXSDKKIT_EXPORT bool vx_isTrackingActiveMenu();
// Switching on observes the menus' begin and end tracking notifications on
// the default centre; switching off stops observing and leaves a recorded
// menu as it is.
ORVEXSDKKIT_EXPORT void setVx_isTrackingActiveMenu(bool isTracking);
// The two observers.
ORVEXSDKKIT_EXPORT void menuDidBeginTracking(const platform::Notification& notification);
ORVEXSDKKIT_EXPORT void menuDidEndTracking(const platform::Notification& notification);

// Sends "highlightItem:" with the item when the menu answers it, as keyboard
// navigation does; nothing otherwise.
ORVEXSDKKIT_EXPORT void _vx_highlightItem(platform::Menu& menu, const std::shared_ptr<platform::MenuItem>& item);

}  // namespace VXNSMenu

// Pops the menu up as a context menu under the view, for a synthetic mouse-up
// at the view's origin, in the font (none: the default).
ORVEXSDKKIT_EXPORT void vx_popupContextMenu(const std::shared_ptr<platform::Menu>& menu,
                                            const std::shared_ptr<platform::View>& view);
ORVEXSDKKIT_EXPORT void vx_popupContextMenu(const std::shared_ptr<platform::Menu>& menu,
                                            const std::shared_ptr<platform::View>& view, const platform::FontPtr& font);

// The index of the next item, one step after the start in the direction,
// that is neither hidden nor disabled; platform::notFound when the search
// leaves the menu (it does not wrap) or the start lies outside it.
ORVEXSDKKIT_EXPORT std::int64_t vx_indexOfNextSelectableItem(const platform::Menu& menu, std::int64_t startingAtIndex,
                                                             bool searchForward);

// Removes the items from the last down to the first, or down to the second
// when the first stays.
ORVEXSDKKIT_EXPORT void vx_removeAllItemsReverse(platform::Menu& menu, bool removeFirstItem);
