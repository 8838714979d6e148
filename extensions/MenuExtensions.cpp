/*
 * Tracks which menu is open, and adds helpers for popping up, searching and emptying menus.
 * Switching tracking on registers two notification observers; these record the menu when its
 * tracking begins and clear it when it ends. The record, the switch and the observations share one
 * mutex-guarded state, since they may be used from different threads. The remaining functions work
 * on the menu they are given and do not touch that state.
 */
#include <OrvexSDKKit/extensions/MenuExtensions.h>

#include <mutex>

#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/values/NotFound.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

using platform::Menu;
using platform::MenuItem;
using platform::NotificationCenter;

namespace {

struct ActiveMenuState {
    std::mutex mutex;
    std::weak_ptr<Menu> activeMenu;
    bool tracking = false;
    NotificationCenter::ObservationPtr beginObservation;
    NotificationCenter::ObservationPtr endObservation;
};

ActiveMenuState& activeMenuState() {
    // Allocated once and never destroyed, so a notification arriving during program exit still
    // finds a valid mutex.
    static auto& state = *new ActiveMenuState;
    return state;
}

}  // namespace

namespace VXNSMenu {

std::shared_ptr<Menu> vx_activeMenu() {
    auto& state = activeMenuState();
    std::lock_guard lock(state.mutex);
    // Gives null once the menu itself is gone, even if no end notification came.
    return state.activeMenu.lock();
}

bool vx_isTrackingActiveMenu() {
    auto& state = activeMenuState();
    std::lock_guard lock(state.mutex);
    return state.tracking;
}

void setVx_isTrackingActiveMenu(bool isTracking) {
    auto& state = activeMenuState();
    NotificationCenter::ObservationPtr begin, end;
    {
        std::lock_guard lock(state.mutex);
        // Setting the present value again does nothing, so the observers are not registered twice.
        if (isTracking == state.tracking) return;
        if (isTracking) {
            auto& center = NotificationCenter::defaultCenter();
            state.beginObservation = center.addObserver(Menu::didBeginTrackingNotification, nullptr,
                                                        menuDidBeginTracking);
            state.endObservation = center.addObserver(Menu::didEndTrackingNotification, nullptr, menuDidEndTracking);
        } else {
            // Ended outside the lock: ending an observation takes the centre's lock.
            begin = std::move(state.beginObservation);
            end = std::move(state.endObservation);
        }
        state.tracking = isTracking;
    }
}

void menuDidBeginTracking(const platform::Notification& notification) {
    auto menu = std::dynamic_pointer_cast<Menu>(notification.object);
    if (!menu) return;
    auto& state = activeMenuState();
    std::lock_guard lock(state.mutex);
    state.activeMenu = menu;
}

void menuDidEndTracking(const platform::Notification& notification) {
    auto menu = std::dynamic_pointer_cast<Menu>(notification.object);
    if (!menu) return;
    auto& state = activeMenuState();
    std::lock_guard lock(state.mutex);
    // Only the recorded menu's own end clears the record: if A begins, then B begins and A ends, B
    // stays active.
    if (state.activeMenu.lock() == menu) state.activeMenu.reset();
}

void _vx_highlightItem(Menu& menu, const std::shared_ptr<MenuItem>& item) {
    static const platform::Selector highlightItem = "highlightItem:";
    if (menu.respondsTo(highlightItem)) menu.perform(highlightItem, {item});
}

}  // namespace VXNSMenu

void vx_popupContextMenu(const std::shared_ptr<Menu>& menu, const std::shared_ptr<platform::View>& view) {
    vx_popupContextMenu(menu, view, nullptr);
}

void vx_popupContextMenu(const std::shared_ptr<Menu>& menu, const std::shared_ptr<platform::View>& view,
                         const platform::FontPtr& font) {
    if (!menu || !view) return;
    platform::Point location;
    // A view's frame is expressed in its superview's coordinates, so the superview does the
    // conversion. A view without one keeps the default point.
    if (auto superview = view->superview()) location = superview->convertPointToView(view->frame().origin, nullptr);
    auto window = view->window();
    const std::int64_t windowNumber = window ? window->windowNumber() : 0;
    auto event = platform::Event::mouseEvent(platform::Event::Type::leftMouseUp, location, 0, 0, windowNumber, 0, 0,
                                             0.1f);
    if (event) {
        Menu::popUpContextMenu(menu, event, view, font);
    } else {
        // Used when no event could be made; the font plays no part on this path.
        menu->popUpMenuPositioningItem(nullptr, location, view);
    }
}

std::int64_t vx_indexOfNextSelectableItem(const Menu& menu, std::int64_t startingAtIndex, bool searchForward) {
    const auto count = static_cast<std::int64_t>(menu.numberOfItems());
    if (startingAtIndex < 0 || startingAtIndex >= count || startingAtIndex == platform::notFound)
        return platform::notFound;
    const std::int64_t step = searchForward ? 1 : -1;
    // With five items and a start of 2, a forward search tests 3 and then 4, so a disabled item 3
    // gives 4. Starting at 4 leaves the loop at once. The start itself is not tested.
    for (std::int64_t index = startingAtIndex + step; index >= 0 && index < count; index += step) {
        const auto& item = menu.items()[static_cast<std::size_t>(index)];
        if (item && !item->isHidden() && item->isEnabled()) return index;
    }
    return platform::notFound;
}

void vx_removeAllItemsReverse(Menu& menu, bool removeFirstItem) {
    const auto items = menu.items();  // kept alive until the end, whatever removing does
    const std::int64_t lowest = removeFirstItem ? 0 : 1;
    // Going from the end keeps the lower indexes valid, as a removal shifts only the items after
    // it.
    for (auto index = static_cast<std::int64_t>(items.size()) - 1; index >= lowest; --index) {
        // The count is read afresh on each pass because removing an item may change the menu
        // further; an index now past the end stops the loop.
        if (menu.numberOfItems() == 0 || index >= static_cast<std::int64_t>(menu.numberOfItems())) break;
        menu.removeItemAtIndex(static_cast<std::size_t>(index));
    }
}
