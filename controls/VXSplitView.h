#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/views/SplitView.h>

// A split view with one-point thin dividers whose colour follows whether the
// application is active: the custom colours where set, else the line
// colours of the split view's appearance.
class ORVEXSDKKIT_EXPORT VXSplitView : public platform::SplitView {
public:
    using SplitView::SplitView;

    platform::ColorPtr customActiveLineColor() const { return customActiveLineColor_; }
    void setCustomActiveLineColor(platform::ColorPtr color);
    platform::ColorPtr customInactiveLineColor() const { return customInactiveLineColor_; }
    void setCustomInactiveLineColor(platform::ColorPtr color);

    // Always 1 point thin, whatever is asked.
    double dividerThickness() const override { return 1; }
    DividerStyle dividerStyle() const override { return DividerStyle::thin; }
    void setDividerStyle(DividerStyle) override {}

    // Clear when there is no divider to draw.
    platform::ColorPtr dividerColor() const override;
    // Fills a strip of the divider's thickness at the rectangle's origin
    // (the rectangle's height for vertical dividers, its width otherwise).
    void drawDividerInRect(platform::Rect rect) override;

    std::string className() const override { return "VXSplitView"; }

private:
    platform::ColorPtr customActiveLineColor_;
    platform::ColorPtr customInactiveLineColor_;
};

using VXSplitViewPtr = std::shared_ptr<VXSplitView>;
