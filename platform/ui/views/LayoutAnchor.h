#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/views/LayoutConstraint.h>

namespace platform {

// One attribute of a view or layout guide, from which constraints are made.
class ORVEXSDKKIT_EXPORT LayoutAnchor {
public:
    LayoutAnchor(const std::shared_ptr<Object>& item, LayoutConstraint::Attribute attribute)
        : item_(item), attribute_(attribute) {}

    std::shared_ptr<Object> item() const { return item_.lock(); }
    LayoutConstraint::Attribute attribute() const { return attribute_; }

    // this = other + constant, not yet active.
    LayoutConstraintPtr constraintEqualToAnchor(const LayoutAnchor& other, double constant = 0) const;
    // this = constant (a width or height), not yet active.
    LayoutConstraintPtr constraintEqualToConstant(double constant) const;

private:
    std::weak_ptr<Object> item_;
    LayoutConstraint::Attribute attribute_;
};

}  // namespace platform
