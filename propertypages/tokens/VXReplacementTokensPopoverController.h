/*
 * Declares a token picker that joins a popover to the view controller inside it. It plays two
 * roles: to its owner it is a picker with a delegate, and to the view controller it is the
 * delegate that receives close requests and chosen tokens. setUp connects the two and has to run
 * before a choice can get through.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokenPicker.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokensViewController.h>

// The token tree as an outline in a transient popover (it closes when the
// user clicks outside it, reporting nothing). Made with platform::create,
// so that it becomes its view controller's delegate.
class ORVEXSDKKIT_EXPORT VXReplacementTokensPopoverController : public platform::Object,
                                                                public VXReplacementTokenPicker,
                                                                public VXReplacementTokensViewControllerDelegate {
public:
    explicit VXReplacementTokensPopoverController(std::vector<VXReplacementTokenPtr> tokens);
    // viewController() hands out shared ownership, so the view controller may outlive this object;
    // the destructor clears its delegate.
    ~VXReplacementTokensPopoverController() override;
    void setUp() override;

    const std::shared_ptr<VXReplacementTokensViewController>& viewController() const { return viewController_; }
    const std::shared_ptr<platform::Popover>& popover() const { return popover_; }
    const std::vector<VXReplacementTokenPtr>& tokens() const override { return tokens_; }
    std::shared_ptr<VXReplacementTokenPickerDelegate> delegate() const override { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VXReplacementTokenPickerDelegate>& delegate) override {
        delegate_ = delegate;
    }

    // Below the view's bounds (the maximum-Y edge).
    void showRelativeToView(const std::shared_ptr<platform::View>& view) override;
    // Closes without reporting a token; the view controller's close request ends here too.
    void close();

    // For a chosen token this call comes first and the selection call follows, so the popover has
    // been told to close by the time the picker delegate hears of the token.
    void tokensViewControllerShouldClose(VXReplacementTokensViewController& controller) override;
    void tokensViewControllerDidSelectToken(VXReplacementTokensViewController& controller,
                                            const VXReplacementTokenPtr& token) override;

    std::string className() const override { return "VXReplacementTokensPopoverController"; }

private:
    // Must stay declared before tokens_: the constructor copies the tokens into it before moving
    // them.
    std::shared_ptr<VXReplacementTokensViewController> viewController_;
    std::shared_ptr<platform::Popover> popover_;
    std::vector<VXReplacementTokenPtr> tokens_;
    // Weak, so the picker does not keep its owner alive; a delegate that has gone is skipped.
    std::weak_ptr<VXReplacementTokenPickerDelegate> delegate_;
};
