#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <OrvexSDKKit/platform/ui/views/TabViewItem.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

class TabView;

// Hears of tab changes; every member is optional.
class ORVEXSDKKIT_EXPORT TabViewDelegate {
public:
    virtual ~TabViewDelegate() = default;
    virtual bool tabViewShouldSelectTabViewItem(TabView&, const TabViewItemPtr&) { return true; }
    virtual void tabViewWillSelectTabViewItem(TabView&, const TabViewItemPtr&) {}
    virtual void tabViewDidSelectTabViewItem(TabView&, const TabViewItemPtr&) {}
};

// Tabs, one shown at a time: the selected item's view fills the content
// area below the tab row (the whole view without tabs).
class ORVEXSDKKIT_EXPORT TabView : public View {
public:
    // The platform's raw values.
    enum class Type : std::uint64_t {
        topTabsBezelBorder = 0,
        noTabsBezelBorder = 4,
        noTabsLineBorder = 5,
        noTabsNoBorder = 6
    };

    using View::View;
    // From an archive: the view's keys, then the items of
    // "tabViewItems", the first of them selected.
    void didDecode(ArchiveDecoder& decoder) override;

    Type tabViewType() const { return type_; }
    void setTabViewType(Type type);
    const std::vector<TabViewItemPtr>& tabViewItems() const { return items_; }
    std::size_t numberOfTabViewItems() const { return items_.size(); }
    void addTabViewItem(const TabViewItemPtr& item);
    void insertTabViewItem(const TabViewItemPtr& item, std::size_t index);
    void removeTabViewItem(const TabViewItemPtr& item);
    // -1 when the item is not here.
    std::int64_t indexOfTabViewItem(const TabViewItemPtr& item) const;
    TabViewItemPtr tabViewItemAtIndex(std::int64_t index) const;

    TabViewItemPtr selectedTabViewItem() const { return selected_; }
    // Selects without asking the delegate whether it may (it still hears
    // of the change).
    void selectTabViewItem(const TabViewItemPtr& item);
    void selectTabViewItemAtIndex(std::int64_t index) { selectTabViewItem(tabViewItemAtIndex(index)); }
    // A user's click on a tab: the delegate may refuse.
    void userClicksTab(std::int64_t index);

    std::shared_ptr<TabViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TabViewDelegate>& delegate) { delegate_ = delegate; }

    // The area the selected item's view fills.
    Rect contentRect() const;
    // Room for the largest tab's view with the tab row and border around
    // it; the frame's size where that is larger.
    Size fittingSize() const override;
    void setFrameSize(Size size) override;
    bool isFlipped() const override { return true; }
    void draw(Rect dirtyRect, GraphicsContext& context) override;
    std::string className() const override { return "TabView"; }

private:
    void show(const TabViewItemPtr& item);

    Type type_ = Type::topTabsBezelBorder;
    std::vector<TabViewItemPtr> items_;
    TabViewItemPtr selected_;
    std::weak_ptr<TabViewDelegate> delegate_;
};

using TabViewPtr = std::shared_ptr<TabView>;

}  // namespace platform
