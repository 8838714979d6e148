/*
 * Builds equality constraints with multiplier 1 from an anchor. Each item is locked from a weak
 * reference, so one that has gone is passed on as null.
 */
#include <OrvexSDKKit/platform/ui/views/LayoutAnchor.h>

namespace platform {

LayoutConstraintPtr LayoutAnchor::constraintEqualToAnchor(const LayoutAnchor& other, double constant) const {
    return std::make_shared<LayoutConstraint>(item(), attribute_, LayoutConstraint::Relation::equal, other.item(),
                                              other.attribute_, 1, constant);
}

LayoutConstraintPtr LayoutAnchor::constraintEqualToConstant(double constant) const {
    // Null with notAnAttribute leaves the constant alone on the right side.
    return std::make_shared<LayoutConstraint>(item(), attribute_, LayoutConstraint::Relation::equal, nullptr,
                                              LayoutConstraint::Attribute::notAnAttribute, 1, constant);
}

}  // namespace platform
