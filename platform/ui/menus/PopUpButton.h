#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>

namespace platform {

// A button that pops up a menu: in pop-up form it shows and selects the
// chosen item (at first the first item that can be chosen); in pull-down form its first item is its title and choosing
// selects nothing. A click pops the menu up, which the scripted user
// answers; the chosen item's action goes out, else the button's own.
class ORVEXSDKKIT_EXPORT PopUpButton : public Button {
public:
    PopUpButton();
    PopUpButton(Rect frame, bool pullsDown);
    // From an archive: the button's keys and "pullsDown"; the titles under
    // "items" become its items once it is held.
    explicit PopUpButton(ArchiveDecoder& decoder);
    void didDecode(ArchiveDecoder& decoder) override;

    MenuPtr menu() const { return menu_; }
    void setMenu(MenuPtr menu);
    bool pullsDown() const { return pullsDown_; }
    void setPullsDown(bool value);

    void addItemWithTitle(const std::string& title);
    void addItemsWithTitles(const std::vector<std::string>& titles);
    void insertItemWithTitle(const std::string& title, std::size_t index);
    void removeItemWithTitle(const std::string& title);
    void removeItemAtIndex(std::size_t index);
    virtual void removeAllItems();

    std::vector<MenuItemPtr> itemArray() const { return menu_->items(); }
    std::size_t numberOfItems() const { return menu_->numberOfItems(); }
    MenuItemPtr itemAtIndex(std::int64_t index) const;
    MenuItemPtr itemWithTitle(const std::string& title) const { return menu_->itemWithTitle(title); }
    MenuItemPtr lastItem() const;
    std::vector<std::string> itemTitles() const;
    // -1 for none.
    std::int64_t indexOfItem(const MenuItemPtr& item) const { return menu_->indexOfItem(item); }
    std::int64_t indexOfItemWithTitle(const std::string& title) const;
    std::int64_t indexOfItemWithTag(std::int64_t tag) const;

    // Selecting none clears the selection.
    void selectItem(const MenuItemPtr& item);
    void selectItemAtIndex(std::int64_t index);
    void selectItemWithTitle(const std::string& title);
    bool selectItemWithTag(std::int64_t tag);
    MenuItemPtr selectedItem() const { return selected_.lock(); }
    std::int64_t indexOfSelectedItem() const;
    std::string titleOfSelectedItem() const;
    // The shown title: the selected item's in pop-up form, the first
    // item's when pulling down.
    std::string stringValue() const override;

    // Wide enough for the longest item title and the arrows.
    Size intrinsicContentSize() const override;
    void performClick() override;
    void draw(Rect dirtyRect, GraphicsContext& context) override;
    std::string className() const override { return "PopUpButton"; }

private:
    void selectFirstWhenNone();

    MenuPtr menu_ = std::make_shared<Menu>();
    bool pullsDown_ = false;
    std::weak_ptr<MenuItem> selected_;
};

using PopUpButtonPtr = std::shared_ptr<PopUpButton>;

}  // namespace platform
