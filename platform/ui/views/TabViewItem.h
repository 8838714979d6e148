#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>

namespace platform {

// One tab of a tab view: an identifier, a label and the view it shows.
class ORVEXSDKKIT_EXPORT TabViewItem : public Object {
public:
    TabViewItem() = default;
    explicit TabViewItem(std::any identifier) : identifier_(std::move(identifier)) {}
    // From an archive: a string "identifier" and the "view".
    explicit TabViewItem(ArchiveDecoder& decoder);
    // A tab that keeps the controller and shows its view under its title.
    static std::shared_ptr<TabViewItem> tabViewItemWithViewController(const ViewControllerPtr& controller) {
        auto item = std::make_shared<TabViewItem>();
        item->viewController_ = controller;
        item->label_ = controller->title();
        item->view_ = controller->view();
        return item;
    }

    const std::any& identifier() const { return identifier_; }
    void setIdentifier(std::any identifier) { identifier_ = std::move(identifier); }
    const std::string& label() const { return label_; }
    void setLabel(std::string label) { label_ = std::move(label); }
    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(std::string toolTip) { toolTip_ = std::move(toolTip); }
    std::shared_ptr<View> view() const { return view_; }
    void setView(std::shared_ptr<View> view) { view_ = std::move(view); }
    ViewControllerPtr viewController() const { return viewController_; }
    std::string className() const override { return "TabViewItem"; }

private:
    std::any identifier_;
    std::string label_;
    std::string toolTip_;
    std::shared_ptr<View> view_;
    ViewControllerPtr viewController_;
};

using TabViewItemPtr = std::shared_ptr<TabViewItem>;

}  // namespace platform
