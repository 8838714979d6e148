#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokenPicker.h>

// The token tree as a context menu: groups become submenus, separators
// separator lines, and every leaf an item that reports its token. The items
// are made once, as the controller is set up (made with platform::create).
class ORVEXSDKKIT_EXPORT VXReplacementTokensMenuController : public platform::Object, public VXReplacementTokenPicker {
public:
    // Without a menu a new empty one is made; items already in a given menu
    // stay in front of the tokens.
    VXReplacementTokensMenuController(std::vector<VXReplacementTokenPtr> tokens,
                                      std::shared_ptr<platform::Menu> menu = nullptr);
    void setUp() override;

    const std::shared_ptr<platform::Menu>& menu() const { return menu_; }
    const std::vector<VXReplacementTokenPtr>& tokens() const override { return tokens_; }
    std::shared_ptr<VXReplacementTokenPickerDelegate> delegate() const override { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VXReplacementTokenPickerDelegate>& delegate) override {
        delegate_ = delegate;
    }
    // As a context menu under the view.
    void showRelativeToView(const std::shared_ptr<platform::View>& view) override;

    // The action of every leaf item ("menuItemAction:"): the item's token goes
    // to the delegate; an item that carries no token is ignored.
    void menuItemAction(const std::shared_ptr<platform::Object>& sender);

    std::string className() const override { return "VXReplacementTokensMenuController"; }

private:
    void appendItems(const std::vector<VXReplacementTokenPtr>& tokens, platform::Menu& menu);

    std::shared_ptr<platform::Menu> menu_;
    std::vector<VXReplacementTokenPtr> tokens_;
    std::weak_ptr<VXReplacementTokenPickerDelegate> delegate_;
};
