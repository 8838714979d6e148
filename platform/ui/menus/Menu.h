#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/text/AttributedString.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>

namespace platform {

class Menu;
class View;
class Window;

// One entry of a menu. Choosing it sends its action to its target.
class ORVEXSDKKIT_EXPORT MenuItem : public Object {
public:
    enum class State { off = 0, on = 1, mixed = -1 };

    MenuItem() = default;
    MenuItem(std::string title, Selector action, std::string keyEquivalent = {})
        : title_(std::move(title)), action_(std::move(action)), keyEquivalent_(std::move(keyEquivalent)) {}
    static std::shared_ptr<MenuItem> separatorItem();

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    // A styled title shown instead of the plain one; none shows the plain one.
    AttributedStringPtr attributedTitle() const { return attributedTitle_; }
    void setAttributedTitle(AttributedStringPtr title) { attributedTitle_ = std::move(title); }
    const Selector& action() const { return action_; }
    void setAction(Selector action) { action_ = std::move(action); }
    std::shared_ptr<Object> target() const { return target_.lock(); }
    void setTarget(const std::shared_ptr<Object>& target) { target_ = target; }
    const std::string& keyEquivalent() const { return keyEquivalent_; }
    void setKeyEquivalent(std::string key) { keyEquivalent_ = std::move(key); }
    unsigned keyEquivalentModifierMask() const { return keyEquivalentModifierMask_; }
    void setKeyEquivalentModifierMask(unsigned mask) { keyEquivalentModifierMask_ = mask; }
    std::int64_t tag() const { return tag_; }
    void setTag(std::int64_t tag) { tag_ = tag; }
    const std::any& representedObject() const { return representedObject_; }
    void setRepresentedObject(std::any object) { representedObject_ = std::move(object); }
    State state() const { return state_; }
    void setState(State state) { state_ = state; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    bool isSeparatorItem() const { return separator_; }
    std::shared_ptr<Image> image() const { return image_; }
    void setImage(std::shared_ptr<Image> image) { image_ = std::move(image); }
    // When the item shows its image, as the platform's raw value (0: as
    // the system decides).
    std::int64_t preferredImageVisibility() const { return preferredImageVisibility_; }
    void setPreferredImageVisibility(std::int64_t visibility) { preferredImageVisibility_ = visibility; }
    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(std::string toolTip) { toolTip_ = std::move(toolTip); }
    std::shared_ptr<Menu> submenu() const { return submenu_; }
    void setSubmenu(std::shared_ptr<Menu> submenu);
    std::shared_ptr<Menu> menu() const { return menu_.lock(); }
    std::shared_ptr<View> view() const { return view_; }
    // The view stands in for the item's title and knows its item.
    void setView(std::shared_ptr<View> view);

    // What a user's choice does: the action goes to the target with this item
    // as sender. Returns whether anything received it.
    bool performAction();

private:
    friend class Menu;
    std::string title_;
    AttributedStringPtr attributedTitle_;
    std::int64_t preferredImageVisibility_ = 0;
    Selector action_;
    std::weak_ptr<Object> target_;
    std::string keyEquivalent_;
    unsigned keyEquivalentModifierMask_ = 0;
    std::int64_t tag_ = 0;
    std::any representedObject_;
    State state_ = State::off;
    bool enabled_ = true;
    bool hidden_ = false;
    bool separator_ = false;
    std::shared_ptr<Image> image_;
    std::string toolTip_;
    std::shared_ptr<Menu> submenu_;
    std::weak_ptr<Menu> menu_;
    std::shared_ptr<View> view_;
};

// Hears of a menu about to be shown; every member is optional.
class ORVEXSDKKIT_EXPORT MenuDelegate {
public:
    virtual ~MenuDelegate() = default;
    // Before the menu opens: the moment to rebuild its items.
    virtual void menuNeedsUpdate(Menu&) {}
};

// An ordered list of menu items. Popping a menu up is a modal run: the
// application's scripted user chooses an item or dismisses the menu, with
// the begin and end tracking notifications around it and the chosen item's
// action sent after them. While the menu is open its visible items are
// shown top down in a window of their own, the items' views among them, so
// the user can act in them (type into a field, press keys) first.
class ORVEXSDKKIT_EXPORT Menu : public Object {
public:
    static inline const std::string didBeginTrackingNotification = "NSMenuDidBeginTrackingNotification";
    static inline const std::string didEndTrackingNotification = "NSMenuDidEndTrackingNotification";

    // How the menu was last popped up.
    struct PopUp {
        enum class Kind { contextMenu, positioned };
        Kind kind;
        EventPtr event;
        std::weak_ptr<View> view;
        FontPtr font;
        std::shared_ptr<MenuItem> positioningItem;
        Point location;  // in the view for a positioned menu, the event's in the window otherwise
    };

    // A menu answers "highlightItem:" (with a menu item or none), which
    // keyboard navigation sends.
    Menu();
    explicit Menu(std::string title);

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::vector<std::shared_ptr<MenuItem>>& items() const { return items_; }
    std::size_t numberOfItems() const { return items_.size(); }
    void addItem(const std::shared_ptr<MenuItem>& item);
    void insertItem(const std::shared_ptr<MenuItem>& item, std::size_t index);
    void removeItem(const std::shared_ptr<MenuItem>& item);
    void removeItemAtIndex(std::size_t index);
    void removeAllItems();
    // -1 when the item is not in this menu.
    std::int64_t indexOfItem(const std::shared_ptr<MenuItem>& item) const;
    std::shared_ptr<MenuItem> itemWithTitle(const std::string& title) const;
    std::shared_ptr<MenuItem> itemWithTag(std::int64_t tag) const;
    std::shared_ptr<Menu> supermenu() const { return supermenu_.lock(); }
    std::shared_ptr<MenuDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<MenuDelegate>& delegate) { delegate_ = delegate; }
    std::shared_ptr<MenuItem> highlightedItem() const { return highlightedItem_.lock(); }
    // The font of the items; none is the menu font.
    FontPtr font() const { return font_; }
    void setFont(FontPtr font) { font_ = std::move(font); }

    // As a context menu for the event in the view, in the font (none: the
    // menu's own).
    static void popUpContextMenu(const std::shared_ptr<Menu>& menu, const EventPtr& event,
                                 const std::shared_ptr<View>& view, const FontPtr& font);
    // With the item (or none) at the location in the view (its window's
    // coordinates without a view). Returns whether an item was chosen.
    bool popUpMenuPositioningItem(const std::shared_ptr<MenuItem>& item, Point location,
                                  const std::shared_ptr<View>& view);
    bool isTracking() const { return tracking_; }
    // The window that shows the menu while it is tracked; none otherwise.
    // It follows items that are shown, hidden, added or removed meanwhile.
    std::shared_ptr<Window> trackingWindow() const { return trackingWindow_; }
    // Closes the menu while it is tracked (the end-tracking notification
    // goes out at once); the user chooses nothing from it.
    void cancelTrackingWithoutAnimation();
    // The same; the model does not animate a menu's closing.
    void cancelTracking() { cancelTrackingWithoutAnimation(); }
    // A person at a real display (the application's live user) answers the
    // tracking instead of the scripted user when nothing is scripted: a
    // click on an enabled item of the open menu chooses it (none dismisses
    // the menu).
    void personChoosesItem(const std::shared_ptr<MenuItem>& item);
    // The menus open now (being tracked), outermost first.
    static std::vector<std::shared_ptr<Menu>> menusBeingTracked();
    const std::optional<PopUp>& lastPopUp() const { return lastPopUp_; }
    // The item the user chose when the menu last popped up; none when the
    // menu was dismissed.
    std::shared_ptr<MenuItem> lastChosenItem() const { return lastChosenItem_.lock(); }

private:
    friend class MenuItem;
    std::shared_ptr<MenuItem> track(PopUp popUp);
    // Ends the tracking with the item chosen (none: dismissed) and sends its action.
    std::shared_ptr<MenuItem> finishTracking(const std::shared_ptr<MenuItem>& chosen);
    void openTrackingWindow();
    void arrangeTrackingWindow();
    void closeTrackingWindow();

    std::string title_;
    std::vector<std::shared_ptr<MenuItem>> items_;
    std::weak_ptr<Menu> supermenu_;
    std::weak_ptr<MenuDelegate> delegate_;
    std::weak_ptr<MenuItem> highlightedItem_;
    FontPtr font_;
    bool tracking_ = false;
    bool trackingCancelled_ = false;
    // While a person answers the tracking: whether and what they chose.
    bool personAnswered_ = false;
    std::shared_ptr<MenuItem> personChoice_;
    std::shared_ptr<Window> trackingWindow_;
    // Titles measured while tracking, with the title each width is for.
    std::unordered_map<const MenuItem*, std::pair<std::string, double>> trackingTitleWidths_;
    std::optional<PopUp> lastPopUp_;
    std::weak_ptr<MenuItem> lastChosenItem_;
};

using MenuPtr = std::shared_ptr<Menu>;
using MenuItemPtr = std::shared_ptr<MenuItem>;

}  // namespace platform
