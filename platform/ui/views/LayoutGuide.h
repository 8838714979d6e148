#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/views/LayoutAnchor.h>

namespace platform {

class View;

// A rectangle that takes part in layout without being a view. Here a guide
// covers its owning view's bounds (the window's content layout guide is the
// content view's area), so constraints to it place views as constraints to
// that view would.
class ORVEXSDKKIT_EXPORT LayoutGuide : public Object {
public:
    std::shared_ptr<View> owningView() const { return owningView_.lock(); }
    void setOwningView(const std::shared_ptr<View>& view) { owningView_ = view; }
    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

    LayoutAnchor topAnchor() { return anchor(LayoutConstraint::Attribute::top); }
    LayoutAnchor bottomAnchor() { return anchor(LayoutConstraint::Attribute::bottom); }
    LayoutAnchor leftAnchor() { return anchor(LayoutConstraint::Attribute::left); }
    LayoutAnchor rightAnchor() { return anchor(LayoutConstraint::Attribute::right); }
    LayoutAnchor anchor(LayoutConstraint::Attribute attribute) { return {shared_from_this(), attribute}; }

    std::string className() const override { return "LayoutGuide"; }

private:
    std::weak_ptr<View> owningView_;
    std::string identifier_;
};

using LayoutGuidePtr = std::shared_ptr<LayoutGuide>;

}  // namespace platform
