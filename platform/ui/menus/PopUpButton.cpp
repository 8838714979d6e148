/*
 * Presents the items of a menu as the choices of a button, with one weakly held item as the
 * current selection. Adding and removing titles goes to the menu, after which an empty selection
 * is filled again in pop-up form. A click runs the menu's modal tracking, then reads the chosen
 * item back from the menu, selects it in pop-up form and sends the button's action if the item has
 * none. The face is refreshed from the current title at each draw. The menu pointer is never null,
 * and the methods use it without checking.
 */
#include <OrvexSDKKit/platform/ui/menus/PopUpButton.h>

#include <algorithm>

#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/text/TextLayout.h>

namespace platform {

PopUpButton::PopUpButton() : PopUpButton(Rect{}, false) {}

PopUpButton::PopUpButton(Rect frame, bool pullsDown) : Button(frame), pullsDown_(pullsDown) {
    setTitle("");
    setAlignment(TextAlignment::left);
}

PopUpButton::PopUpButton(ArchiveDecoder& decoder)
    : Button(decoder), pullsDown_(decoder.decodeIfPresent<bool>("pullsDown").value_or(false)) {
    // The defaults apply only where the archive has no such key, so an archived title or alignment
    // is kept.
    if (!decoder.containsValueForKey("title")) setTitle("");
    if (!decoder.containsValueForKey("alignment")) setAlignment(TextAlignment::left);
}

void PopUpButton::didDecode(ArchiveDecoder& decoder) {
    Button::didDecode(decoder);
    // The pull-down flag was read in the constructor, so adding the titles here already knows
    // whether the first one should become the selection.
    addItemsWithTitles(decoder.decodeStrings("items"));
}

void PopUpButton::setMenu(MenuPtr menu) {
    // Null becomes a new empty menu, which keeps the pointer valid for all other methods. The
    // selection is cleared because an item of the former menu may still be alive elsewhere and
    // would otherwise go on counting as selected.
    menu_ = menu ? std::move(menu) : std::make_shared<Menu>();
    selected_.reset();
    selectFirstWhenNone();
    setNeedsDisplay(true);
}

void PopUpButton::setPullsDown(bool value) {
    pullsDown_ = value;
    setNeedsDisplay(true);
}

// The selection is weak, so it also counts as none once the selected item has been removed and
// nothing else holds it. If no item qualifies, it stays empty.
void PopUpButton::selectFirstWhenNone() {
    if (pullsDown_ || selectedItem()) return;
    // Only an item the user could choose becomes the value.
    for (const auto& item : menu_->items()) {
        if (item->isEnabled() && !item->isHidden() && !item->isSeparatorItem()) {
            selected_ = item;
            return;
        }
    }
}

// Adding a title that exists moves it to the end as a new item: A, B with A added again becomes B,
// A. If A was selected and nothing else holds the old item, the selection passes to B.
void PopUpButton::addItemWithTitle(const std::string& title) {
    // Titles are unique: an item of the same title goes first.
    if (auto existing = menu_->itemWithTitle(title)) menu_->removeItem(existing);
    menu_->addItem(std::make_shared<MenuItem>(title, ""));
    selectFirstWhenNone();
}

void PopUpButton::addItemsWithTitles(const std::vector<std::string>& titles) {
    for (const auto& title : titles) addItemWithTitle(title);
}

void PopUpButton::insertItemWithTitle(const std::string& title, std::size_t index) {
    if (auto existing = menu_->itemWithTitle(title)) menu_->removeItem(existing);
    // The index applies after a duplicate has been removed and is capped at the end: inserting A
    // at 3 into A, B, C leaves B, C, then uses 2 and gives B, C, A.
    menu_->insertItem(std::make_shared<MenuItem>(title, ""), std::min(index, menu_->numberOfItems()));
    selectFirstWhenNone();
}

void PopUpButton::removeItemWithTitle(const std::string& title) {
    if (auto item = menu_->itemWithTitle(title)) menu_->removeItem(item);
    // The local pointer ended with the statement above, so a removed item that nothing else holds
    // has expired by now and its selection can be replaced.
    selectFirstWhenNone();
}

void PopUpButton::removeItemAtIndex(std::size_t index) {
    // An index past the end removes nothing.
    if (index < menu_->numberOfItems()) menu_->removeItemAtIndex(index);
    selectFirstWhenNone();
}

void PopUpButton::removeAllItems() {
    menu_->removeAllItems();
    selected_.reset();
    setNeedsDisplay(true);
}

MenuItemPtr PopUpButton::itemAtIndex(std::int64_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= menu_->numberOfItems()) return nullptr;
    return menu_->items()[static_cast<std::size_t>(index)];
}

MenuItemPtr PopUpButton::lastItem() const { return menu_->items().empty() ? nullptr : menu_->items().back(); }

std::vector<std::string> PopUpButton::itemTitles() const {
    std::vector<std::string> titles;
    for (const auto& item : menu_->items()) titles.push_back(item->title());
    return titles;
}

std::int64_t PopUpButton::indexOfItemWithTitle(const std::string& title) const {
    auto item = menu_->itemWithTitle(title);
    return item ? menu_->indexOfItem(item) : -1;
}

std::int64_t PopUpButton::indexOfItemWithTag(std::int64_t tag) const {
    auto item = menu_->itemWithTag(tag);
    return item ? menu_->indexOfItem(item) : -1;
}

// An item of another menu is ignored, while null clears the selection. All states are switched off
// first, so at most one item is on afterwards; in pull-down form none is, though the item is still
// remembered as selected.
void PopUpButton::selectItem(const MenuItemPtr& item) {
    if (item && menu_->indexOfItem(item) < 0) return;
    for (const auto& each : menu_->items()) each->setState(MenuItem::State::off);
    if (item && !pullsDown_) item->setState(MenuItem::State::on);
    selected_ = item;
    setNeedsDisplay(true);
}

// An index out of range, such as -1, yields no item and so clears the selection.
void PopUpButton::selectItemAtIndex(std::int64_t index) { selectItem(itemAtIndex(index)); }

void PopUpButton::selectItemWithTitle(const std::string& title) { selectItem(menu_->itemWithTitle(title)); }

// Unlike selecting by index, an unknown tag leaves the selection as it is and returns false.
bool PopUpButton::selectItemWithTag(std::int64_t tag) {
    auto item = menu_->itemWithTag(tag);
    if (!item) return false;
    selectItem(item);
    return true;
}

std::int64_t PopUpButton::indexOfSelectedItem() const {
    auto item = selectedItem();
    return item ? menu_->indexOfItem(item) : -1;
}

std::string PopUpButton::titleOfSelectedItem() const {
    auto item = selectedItem();
    return item ? item->title() : std::string();
}

std::string PopUpButton::stringValue() const {
    if (pullsDown_) return menu_->items().empty() ? std::string() : menu_->items().front()->title();
    return titleOfSelectedItem();
}

// The huge bounds keep titles from wrapping while they are measured. A widest title of 60 gives
// 100 by 21, and an empty menu gives 40 by 21; hidden items count as well.
Size PopUpButton::intrinsicContentSize() const {
    auto font = cell()->effectiveFont();
    double widest = 0;
    for (const auto& item : menu_->items())
        widest = std::max(widest, boundingRectWithSize(item->title(), *font, {1e9, 1e9}).width());
    return {widest + 40, 21};
}

void PopUpButton::performClick() {
    if (!isEnabled() || menu_->numberOfItems() == 0) return;
    auto self = std::static_pointer_cast<View>(shared_from_this());
    // Returns only when the menu has closed. By then the chosen item's own action has run, before
    // the selection below is updated.
    const bool chose = menu_->popUpMenuPositioningItem(pullsDown_ ? nullptr : selectedItem(), {0, 0}, self);
    if (!chose) return;
    // The menu remembers its choice weakly, so an item that its own action removed may be gone by
    // now, and then there is nothing to select or send.
    auto chosen = menu_->lastChosenItem();
    if (!chosen) return;
    // The selection changes before the button's action goes out, so the receiver reads the new
    // value.
    if (!pullsDown_) selectItem(chosen);
    // An item with an action of its own has sent it already.
    if (chosen->action().empty()) sendAction();
}

void PopUpButton::draw(Rect dirtyRect, GraphicsContext& context) {
    // The button face with the shown title, and the arrows at the right.
    cell()->setStringValue(stringValue());
    Button::draw(dirtyRect, context);
    Appearance::performAsCurrentDrawing(effectiveAppearance(), [&] {
        const Rect b = bounds();
        BezierPath arrows;
        // The arrows are 7 wide and end 7 from the right edge. In a button of 100 by 21 they run
        // from x 86 to 93, with their tips 5 above and below the middle at 10.5. Being symmetric
        // about the middle, they look the same whichever way y grows.
        const double x = b.maxX() - 14, y = b.midY();
        arrows.moveTo({x, y + 1.5});
        arrows.lineTo({x + 3.5, y + 5});
        arrows.lineTo({x + 7, y + 1.5});
        arrows.moveTo({x, y - 1.5});
        arrows.lineTo({x + 3.5, y - 5});
        arrows.lineTo({x + 7, y - 1.5});
        drawing::strokePath(arrows, *Color::controlText(), 1.5);
    });
}

}  // namespace platform
