/*
 * Menus and their items form a tree that is owned downwards: a menu holds its items, and an item
 * holds its submenu, by shared pointer. The links back up, from item to menu and from submenu to
 * supermenu, are weak, so the tree can be freed from the top. The two classes are friends because
 * those back links have no public setters. Targets are weak as well, so an item does not keep its
 * receiver alive.
 */
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/graphics/Image.h"

namespace platform {

class Menu;
class View;

// One entry of a menu. Choosing it sends its action to its target.
class MenuItem : public Object {
public:
    // Mixed is negative, so a test for nonzero takes it for on; compare with the enumerators
    // instead.
    enum class State { off = 0, on = 1, mixed = -1 };

    MenuItem() = default;
    MenuItem(std::string title, Selector action, std::string keyEquivalent = {})
        : title_(std::move(title)), action_(std::move(action)), keyEquivalent_(std::move(keyEquivalent)) {}
    static std::shared_ptr<MenuItem> separatorItem();

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const Selector& action() const { return action_; }
    void setAction(Selector action) { action_ = std::move(action); }
    // Null both when no target was set and when the target has since been destroyed.
    std::shared_ptr<Object> target() const { return target_.lock(); }
    void setTarget(const std::shared_ptr<Object>& target) { target_ = target; }
    const std::string& keyEquivalent() const { return keyEquivalent_; }
    void setKeyEquivalent(std::string key) { keyEquivalent_ = std::move(key); }
    unsigned keyEquivalentModifierMask() const { return keyEquivalentModifierMask_; }
    void setKeyEquivalentModifierMask(unsigned mask) { keyEquivalentModifierMask_ = mask; }
    std::int64_t tag() const { return tag_; }
    void setTag(std::int64_t tag) { tag_ = tag; }
    // Reading it back takes an any_cast to the exact type stored: a string literal passed to the
    // setter is held as const char*, not as std::string.
    const std::any& representedObject() const { return representedObject_; }
    void setRepresentedObject(std::any object) { representedObject_ = std::move(object); }
    State state() const { return state_; }
    void setState(State state) { state_ = state; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    // Has no public setter: an item built with the public constructors starts as an ordinary one.
    bool isSeparatorItem() const { return separator_; }
    std::shared_ptr<Image> image() const { return image_; }
    void setImage(std::shared_ptr<Image> image) { image_ = std::move(image); }
    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(std::string toolTip) { toolTip_ = std::move(toolTip); }
    std::shared_ptr<Menu> submenu() const { return submenu_; }
    void setSubmenu(std::shared_ptr<Menu> submenu);
    // Null for an item in no menu, or whose menu has been destroyed.
    std::shared_ptr<Menu> menu() const { return menu_.lock(); }
    // Held strongly, so a view that in turn holds its item strongly would keep both alive.
    std::shared_ptr<View> view() const { return view_; }
    void setView(std::shared_ptr<View> view) { view_ = std::move(view); }

    // What a user's choice does: the action goes to the target with this item
    // as sender. Returns whether anything received it.
    bool performAction();

private:
    friend class Menu;
    std::string title_;
    Selector action_;
    std::weak_ptr<Object> target_;
    std::string keyEquivalent_;
    unsigned keyEquivalentModifierMask_ = 0;
    // Items start at 0, so that value does not tell a tagged item from an untagged one.
    std::int64_t tag_ = 0;
    std::any representedObject_;
    State state_ = State::off;
    bool enabled_ = true;
    bool hidden_ = false;
    bool separator_ = false;
    std::shared_ptr<Image> image_;
    std::string toolTip_;
    std::shared_ptr<Menu> submenu_;
    // Weak because the menu owns its items; a strong link here would form a cycle that is not
    // freed.
    std::weak_ptr<Menu> menu_;
    std::shared_ptr<View> view_;
};

// An ordered list of menu items.
class Menu : public Object {
public:
    Menu() = default;
    explicit Menu(std::string title) : title_(std::move(title)) {}

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    // A reference to the live list: adding or removing items while looping over it can invalidate
    // the iterators, so loop over a copy in that case.
    const std::vector<std::shared_ptr<MenuItem>>& items() const { return items_; }
    std::size_t numberOfItems() const { return items_.size(); }
    void addItem(const std::shared_ptr<MenuItem>& item);
    void insertItem(const std::shared_ptr<MenuItem>& item, std::size_t index);
    void removeItem(const std::shared_ptr<MenuItem>& item);
    // Takes an unsigned index, while indexOfItem answers with a signed one. Test for -1 first,
    // since converted it becomes the largest std::size_t.
    void removeItemAtIndex(std::size_t index);
    void removeAllItems();
    // -1 when the item is not in this menu.
    std::int64_t indexOfItem(const std::shared_ptr<MenuItem>& item) const;
    std::shared_ptr<MenuItem> itemWithTitle(const std::string& title) const;
    std::shared_ptr<MenuItem> itemWithTag(std::int64_t tag) const;
    std::shared_ptr<Menu> supermenu() const { return supermenu_.lock(); }

private:
    friend class MenuItem;
    std::string title_;
    std::vector<std::shared_ptr<MenuItem>> items_;
    std::weak_ptr<Menu> supermenu_;
};

using MenuPtr = std::shared_ptr<Menu>;
using MenuItemPtr = std::shared_ptr<MenuItem>;

}  // namespace platform
