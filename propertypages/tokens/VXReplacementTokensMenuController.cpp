/*
 * Turns a tree of tokens into a menu and leads a click on a leaf back to its token. setUp walks
 * the tree once the object is owned by a shared pointer, and the recursion fills menu_ and one new
 * submenu per group. A click comes in through the selector registered in the constructor, passes
 * to menuItemAction, which reads the token off the sending item, and ends at the picker delegate
 * if one is still alive.
 */
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokensMenuController.h>

#include <OrvexSDKKit/extensions/MenuExtensions.h>
#include <OrvexSDKKit/extensions/MenuItemExtensions.h>

namespace {

const platform::Selector menuItemActionSelector = "menuItemAction:";

// A token carried by an item, whichever way the host put it there.
VXReplacementTokenPtr tokenCarriedBy(const std::any& representedObject) {
    // std::any matches only the exact stored type, so a token stored as a plain object pointer
    // fails the first cast and needs the second, followed by a dynamic cast.
    if (const auto* token = std::any_cast<VXReplacementTokenPtr>(&representedObject)) return *token;
    if (const auto* object = std::any_cast<platform::ObjectPtr>(&representedObject))
        return std::dynamic_pointer_cast<VXReplacementToken>(*object);
    return nullptr;
}

}  // namespace

VXReplacementTokensMenuController::VXReplacementTokensMenuController(std::vector<VXReplacementTokenPtr> tokens,
                                                                     std::shared_ptr<platform::Menu> menu)
    : menu_(menu ? std::move(menu) : std::make_shared<platform::Menu>()), tokens_(std::move(tokens)) {
    // Adapts the untyped argument list: with no argument, or a first one that is not an ObjectPtr,
    // the sender becomes null, which menuItemAction ignores.
    registerSelector(menuItemActionSelector, [this](const platform::Arguments& arguments) {
        const auto* sender = arguments.empty() ? nullptr : std::any_cast<platform::ObjectPtr>(&arguments[0]);
        menuItemAction(sender ? *sender : nullptr);
        return std::any{};
    });
}

// Kept out of the constructor because the leaf items take shared_from_this() as target, which
// needs an owning shared pointer. Each call appends the whole tree again.
void VXReplacementTokensMenuController::setUp() { appendItems(tokens_, *menu_); }

// Depth first, in token order: leaf A, a separator and group G with leaves B and C give an item A,
// a line, and an item G whose submenu holds B and C. Null tokens are skipped.
void VXReplacementTokensMenuController::appendItems(const std::vector<VXReplacementTokenPtr>& tokens,
                                                    platform::Menu& menu) {
    for (const auto& token : tokens) {
        if (!token) continue;
        if (token->isSeparator()) {
            menu.addItem(platform::MenuItem::separatorItem());
            continue;
        }
        auto item = std::make_shared<platform::MenuItem>(token->displayName(), platform::Selector{});
        item->setImage(vx_replacementTokenPicture(*token));
        vx_ensureImageAlwaysVisible(*item);
        // Only a leaf gets the token, action and target. A group item just opens its submenu, so
        // choosing a group reports nothing.
        if (const auto children = token->children(); !children.empty()) {
            auto submenu = std::make_shared<platform::Menu>(token->displayName());
            appendItems(children, *submenu);
            item->setSubmenu(submenu);
        } else {
            item->setRepresentedObject(token);
            item->setAction(menuItemActionSelector);
            item->setTarget(shared_from_this());
        }
        menu.addItem(item);
    }
}

void VXReplacementTokensMenuController::showRelativeToView(const std::shared_ptr<platform::View>& view) {
    vx_popupContextMenu(menu_, view);
}

void VXReplacementTokensMenuController::menuItemAction(const std::shared_ptr<platform::Object>& sender) {
    auto item = std::dynamic_pointer_cast<platform::MenuItem>(sender);
    if (!item) return;
    auto token = tokenCarriedBy(item->representedObject());
    if (!token) return;
    if (auto delegate = this->delegate()) delegate->replacementTokenPickerDidSelectToken(*this, token);
}
