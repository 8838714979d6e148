// Menu tracking: popping a menu up is a modal run that the scripted user answers.
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/base/NotificationCenter.h>
#include <OrvexSDKKit/platform/ui/Application.h>
#include <OrvexSDKKit/platform/ui/Menu.h>
#include <OrvexSDKKit/platform/ui/MenuTracking.h>

namespace platform {

namespace {

// Searches depth first in item order, testing an item before its submenu. If a submenu of the
// first item and the second item share a title, the one in the submenu wins. Null when nothing
// matches.
std::shared_ptr<MenuItem> enabledItemTitled(const Menu& menu, const std::string& title) {
    for (const auto& item : menu.items()) {
        // Skipping the item skips its submenu too, so an enabled entry below a disabled or hidden
        // parent cannot be chosen.
        if (item->isHidden() || !item->isEnabled()) continue;
        if (item->title() == title) return item;
        if (auto submenu = item->submenu())
            if (auto found = enabledItemTitled(*submenu, title)) return found;
    }
    return nullptr;
}

}  // namespace

// Runs one tracking session: update, begin notification, the user's answer, end notification, then
// the action. Returns the chosen item, or null when the menu was dismissed or cancelled. The menu
// must be owned by a shared_ptr, as shared_from_this needs one.
std::shared_ptr<MenuItem> Menu::track(PopUp popUp) {
    auto self = std::static_pointer_cast<Menu>(shared_from_this());
    // Comes first so that items the delegate changes are in place before the answer is looked up.
    if (auto delegate = this->delegate()) delegate->menuNeedsUpdate(*this);
    lastPopUp_ = std::move(popUp);
    tracking_ = true;
    // Cleared before the begin notification, as an observer may cancel from inside it and that
    // must not be overwritten.
    trackingCancelled_ = false;
    auto& center = NotificationCenter::defaultCenter();
    center.post(didBeginTrackingNotification, self);
    // Someone who heard of the tracking may have closed the menu already.
    if (trackingCancelled_) return nullptr;
    const std::string run = "the tracking of the menu \"" + title_ + "\"";
    // Reached just when tracking was not cancelled at the start, so an early cancel uses up no
    // answer.
    auto answer = Application::shared()->user().next<MenuTrackingAnswer>(run);
    std::shared_ptr<MenuItem> chosen;
    if (answer.itemTitle) {
        chosen = enabledItemTitled(*this, *answer.itemTitle);
        if (!chosen)
            fatal("The scripted user cannot choose \"" + *answer.itemTitle + "\" in " + run + ": no such enabled item");
        highlightedItem_ = chosen;
    }
    // Lowered before the end notification and the action, so a cancel from either returns at once
    // and posts no second end.
    tracking_ = false;
    highlightedItem_.reset();
    lastChosenItem_ = chosen;
    center.post(didEndTrackingNotification, self);
    // Runs after tracking has ended, so the action can pop up this menu again. Its result is
    // ignored: the item counts as chosen even if nothing received the action.
    if (chosen) chosen->performAction();
    return chosen;
}

// Posts the end notification itself, which is why track returns without posting one after an early
// cancel.
void Menu::cancelTrackingWithoutAnimation() {
    if (!tracking_) return;
    tracking_ = false;
    trackingCancelled_ = true;
    highlightedItem_.reset();
    NotificationCenter::defaultCenter().post(didEndTrackingNotification, shared_from_this());
}

void Menu::popUpContextMenu(const std::shared_ptr<Menu>& menu, const EventPtr& event, const std::shared_ptr<View>& view,
                            const FontPtr& font) {
    if (!menu) return;
    // Without an event the location falls back to a default Point.
    menu->track({PopUp::Kind::contextMenu, event, view, font, nullptr, event ? event->locationInWindow() : Point{}});
}

bool Menu::popUpMenuPositioningItem(const std::shared_ptr<MenuItem>& item, Point location,
                                    const std::shared_ptr<View>& view) {
    return track({PopUp::Kind::positioned, nullptr, view, nullptr, item, location}) != nullptr;
}

}  // namespace platform
