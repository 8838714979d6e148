#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/ui/lists/OutlineView.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementToken.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokensOutlineView.h>

class VXReplacementTokensViewController;

// What the token outline asks of the popover that shows it.
class ORVEXSDKKIT_EXPORT VXReplacementTokensViewControllerDelegate {
public:
    virtual ~VXReplacementTokensViewControllerDelegate() = default;
    virtual void tokensViewControllerShouldClose(VXReplacementTokensViewController& controller) = 0;
    virtual void tokensViewControllerDidSelectToken(VXReplacementTokensViewController& controller,
                                                    const VXReplacementTokenPtr& token) = 0;
};

// The token tree as an outline, from the interface definition
// "VXReplacementTokensView". Groups expand, leaves are chosen by a click or
// Return: the row blinks (deselected, then 0.1 s later selected again on
// the main run loop's clock) and another 0.1 s later the popover closes and
// the token is reported.
class ORVEXSDKKIT_EXPORT VXReplacementTokensViewController : public platform::ViewController,
                                                             public platform::OutlineViewDataSource,
                                                             public platform::OutlineViewDelegate,
                                                             public VXReplacementTokensOutlineViewInputDelegate {
public:
    static constexpr const char* interfaceName = "VXReplacementTokensView";

    explicit VXReplacementTokensViewController(std::vector<VXReplacementTokenPtr> tokens);
    ~VXReplacementTokensViewController() override;

    const std::vector<VXReplacementTokenPtr>& tokens() const { return tokens_; }
    bool didLoad() const { return didLoad_; }
    // Held weakly.
    std::shared_ptr<VXReplacementTokensViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VXReplacementTokensViewControllerDelegate>& delegate) {
        delegate_ = delegate;
    }
    std::shared_ptr<VXReplacementTokensOutlineView> outlineView() const { return outlineView_.lock(); }
    void setOutlineView(const std::shared_ptr<VXReplacementTokensOutlineView>& view) { outlineView_ = view; }

    // The token of the selected row. Setting none deselects; setting a token
    // that has a row selects it alone and scrolls to it, and one without a
    // row (inside a collapsed group) changes nothing.
    VXReplacementTokenPtr selectedToken() const;
    void setSelectedToken(const VXReplacementTokenPtr& token);
    VXReplacementTokenPtr clickedToken() const;

    // The outline's action: activates the clicked token.
    void outlineViewDidClick(const std::shared_ptr<platform::Object>& sender);

    void viewDidLoad() override;

    std::int64_t outlineViewNumberOfChildrenOfItem(platform::OutlineView&, const platform::ObjectPtr& item) override;
    platform::ObjectPtr outlineViewChildOfItem(platform::OutlineView&, std::int64_t index,
                                               const platform::ObjectPtr& item) override;
    bool outlineViewIsItemExpandable(platform::OutlineView&, const platform::ObjectPtr& item) override;
    bool outlineViewShouldExpandItem(platform::OutlineView&, const platform::ObjectPtr& item) override;
    bool outlineViewIsGroupItem(platform::OutlineView&, const platform::ObjectPtr&) override { return false; }
    bool outlineViewShouldSelectItem(platform::OutlineView&, const platform::ObjectPtr& item) override;
    double outlineViewHeightOfRowByItem(platform::OutlineView&, const platform::ObjectPtr& item) override;
    // A cell that the interface definition cannot make, or an item that is
    // no token, stops the program.
    std::shared_ptr<platform::View> outlineViewViewForItem(platform::OutlineView& outlineView,
                                                           const platform::ObjectPtr& item) override;

    void activateSelectedToken() override;
    void closePicker() override;
    void selectPreviousToken() override;
    void selectNextToken() override;

    std::string className() const override { return "VXReplacementTokensViewController"; }

private:
    void activate(const VXReplacementTokenPtr& token);
    void choose(const VXReplacementTokenPtr& token);
    void selectFirstSelectableToken();
    void selectLastSelectableToken();
    // The next row, stepping by `direction`, whose item is a token that is
    // no separator.
    void selectFollowingToken(int direction);

    bool didLoad_ = false;
    std::vector<VXReplacementTokenPtr> tokens_;
    std::weak_ptr<VXReplacementTokensViewControllerDelegate> delegate_;
    std::weak_ptr<VXReplacementTokensOutlineView> outlineView_;
};
