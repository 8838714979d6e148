#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <string>

#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/ui/views/TabView.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageHeaderViewController.h>

// A header page with a tab view below the header; each tab shows any view,
// inset, centred or filling the tab.
class ORVEXSDKKIT_EXPORT VXPropertyPageTabViewController : public VXPropertyPageHeaderViewController,
                                                           public platform::TabViewDelegate {
public:
    // Where a tab's view sits in the tab: inset by the edge insets, centred
    // vertically between side paddings of padPadding, or filling it.
    struct Position {
        enum class Kind { padding, center, fill };
        Kind kind = Kind::fill;
        platform::EdgeInsets insets{};
        static Position padding(platform::EdgeInsets insets) { return {Kind::padding, insets}; }
        static Position center() { return {Kind::center, {}}; }
        static Position fill() { return {Kind::fill, {}}; }
    };

    VXPropertyPageTabViewController(std::shared_ptr<VXLogger> logger, std::shared_ptr<VXLocalizer> localizer);

    // None until the view has loaded.
    const platform::TabViewPtr& tabView() const { return tabView_; }
    virtual double padPadding() const { return 10; }
    // Told the index of the tab the user selected, from 0.
    virtual void tabViewDidSelectPage(std::int64_t) {}
    platform::EdgeInsets tabInsets() const override { return {37, 20, 20, 20}; }

    void addTabPage(const std::string& named, const platform::ViewPtr& page, const Position& positioned);

    void tabViewDidSelectTabViewItem(platform::TabView& tabView, const platform::TabViewItemPtr& item) override;

    void loadView() override;
    std::string className() const override { return "VXPropertyPageTabViewController"; }

private:
    platform::ViewPtr contentFor(const platform::ViewPtr& page, const Position& positioned);

    platform::TabViewPtr tabView_;
};
