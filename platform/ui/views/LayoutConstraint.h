#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>

namespace platform {

class ArchiveDecoder;

class View;

// One layout constraint: first.attribute (relation) multiplier * second.attribute + constant.
// A missing second item means a constant. Items are views or layout guides.
class ORVEXSDKKIT_EXPORT LayoutConstraint : public Object {
public:
    enum class Attribute {
        notAnAttribute,
        left,
        right,
        top,
        bottom,
        leading,
        trailing,
        width,
        height,
        centerX,
        centerY
    };
    enum class Relation { lessThanOrEqual = -1, equal = 0, greaterThanOrEqual = 1 };

    LayoutConstraint(const std::shared_ptr<Object>& firstItem, Attribute firstAttribute, Relation relation,
                     const std::shared_ptr<Object>& secondItem, Attribute secondAttribute, double multiplier,
                     double constant);
    // From an archive: "firstItem" (which it must have), "firstAttribute",
    // "relation", "secondItem", "secondAttribute" (raw values), "multiplier"
    // (1 when absent), "constant" and "priority".
    explicit LayoutConstraint(ArchiveDecoder& decoder);

    // The items when they are views; firstObject and secondObject give
    // layout guides too.
    std::shared_ptr<View> firstItem() const;
    std::shared_ptr<View> secondItem() const;
    std::shared_ptr<Object> firstObject() const { return firstItem_.lock(); }
    std::shared_ptr<Object> secondObject() const { return secondItem_.lock(); }
    Attribute firstAttribute() const { return firstAttribute_; }
    Relation relation() const { return relation_; }
    Attribute secondAttribute() const { return secondAttribute_; }
    double multiplier() const { return multiplier_; }
    double constant() const { return constant_; }
    void setConstant(double constant) { constant_ = constant; }
    float priority() const { return priority_; }
    void setPriority(float priority) { priority_ = priority; }
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }

    // Constraints from the visual format language, the subset views use:
    // an optional "H:" or "V:", "|" for the superview, "[name]" or
    // "[name(size)]" for a view, and "-", "-N-" or "-name-" (a metric)
    // between them. An unknown view or a malformed format raises
    // platform::Exception ("InvalidArgumentException").
    // Installs each constraint on the closest view that holds both of its
    // items (a layout guide counts as its owning view) and lays that view
    // out again; a constraint whose items share no view is left inactive.
    static void activateConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);

    static std::vector<std::shared_ptr<LayoutConstraint>> constraintsWithVisualFormat(
        const std::string& format, const std::map<std::string, double>& metrics,
        const std::map<std::string, std::shared_ptr<View>>& views);

private:
    std::weak_ptr<Object> firstItem_;
    Attribute firstAttribute_;
    Relation relation_;
    std::weak_ptr<Object> secondItem_;
    Attribute secondAttribute_;
    double multiplier_;
    double constant_;
    float priority_ = 1000;
    bool active_ = false;
};

using LayoutConstraintPtr = std::shared_ptr<LayoutConstraint>;

}  // namespace platform
