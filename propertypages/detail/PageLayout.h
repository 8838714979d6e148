#pragma once

// What the page layouts share: the axes and priorities they set, and the
// constraints they record.

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/ui/views/LayoutConstraint.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

namespace detail::pageLayout {

constexpr int horizontal = 0;
constexpr int vertical = 1;
// A control that gives way to its neighbours in a form.
constexpr float givesWay = 249;
constexpr float low = 250;
// Labels and icons that keep their size.
constexpr float required = 1000;
constexpr unsigned widthAndHeightSizable = platform::View::widthSizable | platform::View::heightSizable;

// An active constraint: the view's attribute equals the constant.
inline platform::LayoutConstraintPtr constrainToConstant(const platform::ViewPtr& view,
                                                         platform::LayoutConstraint::Attribute attribute,
                                                         double constant) {
    auto constraint = std::make_shared<platform::LayoutConstraint>(
        view, attribute, platform::LayoutConstraint::Relation::equal, nullptr,
        platform::LayoutConstraint::Attribute::notAnAttribute, 1, constant);
    view->addConstraints({constraint});
    return constraint;
}

// An active constraint: first's attribute equals second's plus the constant.
inline platform::LayoutConstraintPtr constrain(const platform::ViewPtr& first,
                                               platform::LayoutConstraint::Attribute attribute,
                                               const platform::ViewPtr& second,
                                               platform::LayoutConstraint::Attribute secondAttribute,
                                               double constant = 0) {
    auto constraint = first->anchor(attribute).constraintEqualToAnchor(second->anchor(secondAttribute), constant);
    platform::LayoutConstraint::activateConstraints({constraint});
    return constraint;
}

// A single-line, right-aligned label of a form.
inline std::shared_ptr<platform::TextField> rightAlignedLabel(const std::string& text) {
    auto label = platform::TextField::labelWithString(text);
    label->setAlignment(platform::TextAlignment::right);
    return label;
}

}  // namespace detail::pageLayout
