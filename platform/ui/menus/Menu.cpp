/*
 * Keeps a menu's list of items in step with the links back from items, submenus and views.
 * Replacing a submenu or a view clears the old one's link before the new one is made. Changes to
 * the list or to an item's hidden state end in arrangeTrackingWindow.
 */
#include <OrvexSDKKit/platform/ui/menus/Menu.h>

#include <algorithm>

#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

std::shared_ptr<MenuItem> MenuItem::separatorItem() {
    auto item = std::make_shared<MenuItem>();
    item->separator_ = true;
    // Disabled, so performAction refuses it.
    item->enabled_ = false;
    return item;
}

void MenuItem::setSubmenu(std::shared_ptr<Menu> submenu) {
    if (submenu_) submenu_->supermenu_.reset();
    submenu_ = std::move(submenu);
    // If the item is in no menu yet, insertItem sets this link when it joins one.
    if (submenu_) submenu_->supermenu_ = menu_;
}

void MenuItem::setView(std::shared_ptr<View> view) {
    if (view_) view_->menuItem_.reset();
    view_ = std::move(view);
    // lock() gives null where shared_from_this would throw, should no shared_ptr own the item.
    if (view_) view_->menuItem_ = std::static_pointer_cast<MenuItem>(weak_from_this().lock());
}

void MenuItem::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (auto owner = menu()) owner->arrangeTrackingWindow();
}

bool MenuItem::performAction() {
    if (!enabled_ || action_.empty()) return false;
    auto receiver = target();
    if (!receiver || !receiver->respondsTo(action_)) return false;
    // std::any is read back by exact type, so the sender goes as a shared_ptr to Object.
    receiver->perform(action_, {std::static_pointer_cast<Object>(shared_from_this())});
    return true;
}

Menu::Menu() : Menu(std::string()) {}

Menu::Menu(std::string title) : title_(std::move(title)) {
    registerSelector("highlightItem:", [this](const Arguments& arguments) {
        // The pointer form of any_cast gives null for another type. Anything but an item of this
        // menu clears the highlight.
        const auto* item = arguments.empty() ? nullptr : std::any_cast<std::shared_ptr<MenuItem>>(&arguments[0]);
        highlightedItem_ = item && *item && (*item)->menu().get() == this ? *item : nullptr;
        return std::any{};
    });
}

void Menu::addItem(const std::shared_ptr<MenuItem>& item) { insertItem(item, items_.size()); }

void Menu::insertItem(const std::shared_ptr<MenuItem>& item, std::size_t index) {
    if (!item) return;
    // An item lives in one menu at a time.
    if (auto old = item->menu()) old->removeItem(item);
    // The old menu may be this one, so the index counts places after the removal: adding A again
    // to A, B, C passes 3, cut to 2, and A lands last.
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
    // shared_from_this needs a menu already owned by a shared_ptr, so items cannot be added in a
    // constructor.
    item->menu_ = std::static_pointer_cast<Menu>(shared_from_this());
    if (item->submenu_) item->submenu_->supermenu_ = item->menu_;
    arrangeTrackingWindow();
}

void Menu::removeItem(const std::shared_ptr<MenuItem>& item) {
    auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end()) return;
    (*found)->menu_.reset();
    items_.erase(found);
    arrangeTrackingWindow();
}

void Menu::removeItemAtIndex(std::size_t index) {
    if (index < items_.size()) removeItem(items_[index]);
}

void Menu::removeAllItems() {
    for (const auto& item : items_) item->menu_.reset();
    items_.clear();
    arrangeTrackingWindow();
}

std::int64_t Menu::indexOfItem(const std::shared_ptr<MenuItem>& item) const {
    auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : static_cast<std::int64_t>(found - items_.begin());
}

std::shared_ptr<MenuItem> Menu::itemWithTitle(const std::string& title) const {
    for (const auto& item : items_)
        if (item->title() == title) return item;
    return nullptr;
}

std::shared_ptr<MenuItem> Menu::itemWithTag(std::int64_t tag) const {
    for (const auto& item : items_)
        if (item->tag() == tag) return item;
    return nullptr;
}

}  // namespace platform
