/*
 * Puts a search item in front of a pop-up's items and hides those that don't match the search
 * text. setUp() creates the controller, gives its view to the menu item and becomes its delegate;
 * settled text then comes back through searchMenuItemViewController(). The button owns the
 * controller, while the links back to the button and from the view to the controller are weak.
 */
#include <OrvexSDKKit/controls/VXSearchablePopUpButton.h>

#include <OrvexSDKKit/extensions/MenuExtensions.h>
#include <OrvexSDKKit/platform/text/LocalizedCaseInsensitiveSearch.h>
#include <OrvexSDKKit/runtime/localization/VXBundleLocalizer.h>

VXSearchablePopUpButton::~VXSearchablePopUpButton() {
    if (existingSearchMenuItemViewController_) existingSearchMenuItemViewController_->setDelegate(nullptr);
}

void VXSearchablePopUpButton::setUp() {
    PopUpButton::setUp();
    // A second run would insert another search item, so an existing controller ends it.
    if (existingSearchMenuItemViewController_) return;
    auto controller = std::make_shared<VXSearchMenuItemViewController>(VXBundleLocalizer::main());
    controller->setDelegate(std::static_pointer_cast<VXSearchablePopUpButton>(shared_from_this()));
    auto item = std::make_shared<platform::MenuItem>("", "", "");
    item->setView(controller->view());
    // Never the button's value.
    item->setEnabled(false);
    existingSearchMenuItem_ = item;
    // This member keeps the controller alive; the view in the menu item refers to it only weakly.
    existingSearchMenuItemViewController_ = controller;
    if (auto menu = this->menu()) menu->insertItem(item, 0);
}

void VXSearchablePopUpButton::removeAllItems() {
    auto menu = this->menu();
    if (!menu) return;
    vx_removeAllItemsReverse(*menu, false);
    // A selection among the removed items goes with them.
    if (auto selected = selectedItem(); selected && menu->indexOfItem(selected) < 0) selectItem(nullptr);
}

// Finds the menu through the controller's view and sets the hidden flag of all items but the
// search item afresh, so an empty text shows them again. For "mar", "March" stays while "April"
// and a separator are hidden.
void VXSearchablePopUpButton::searchMenuItemViewController(VXSearchMenuItemViewController& controller,
                                                           const std::string& didChangeSearchText) {
    auto view = controller.isViewLoaded() ? controller.view() : nullptr;
    auto searchItem = view ? view->enclosingMenuItem() : nullptr;
    auto menu = searchItem ? searchItem->menu() : nullptr;
    if (!menu || menu->numberOfItems() == 0) return;
    const platform::LocalizedCaseInsensitiveSearch search(didChangeSearchText);
    // Walks a copy of the list, so the loop doesn't depend on the menu leaving its own list
    // untouched while flags change.
    for (const auto& item : std::vector(menu->items())) {
        if (item == searchItem) continue;
        bool hidden = false;
        if (!didChangeSearchText.empty()) {
            if (item->isSeparatorItem()) {
                hidden = true;
            } else if (!item->title().empty()) {
                hidden = !search.isFoundIn(item->title());
            }
        }
        item->setHidden(hidden);
    }
}
