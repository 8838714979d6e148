#pragma once

#include <OrvexSDKKit/platform/ui/views/StackView.h>

namespace detail {

// A row of controls whose baseline is the one of a chosen control, so that
// a grid row lines its label up with that control rather than with the
// row's first view.
class BaselineStackView : public platform::StackView {
public:
    void setCustomBaselineOffset(double offset) { customBaselineOffset_ = offset; }
    double firstBaselineOffsetFromTop() const override { return customBaselineOffset_; }
    std::string className() const override { return "BaselineStackView"; }

private:
    double customBaselineOffset_ = 0;
};

}  // namespace detail
