#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/ui/views/VisualEffectView.h>

// The veil over a view covered by a view-modal overlay. It takes the first
// click into an inactive window and swallows every press and movement of
// the mouse, so none reaches the covered view.
class ORVEXSDKKIT_EXPORT VXAlertDimmingViewBigSur : public platform::VisualEffectView {
public:
    static constexpr std::int64_t dimmingMaterial = 30;

    explicit VXAlertDimmingViewBigSur(platform::Rect frame);

    bool acceptsFirstMouse(const platform::Event*) const override { return true; }
    bool acceptsFirstResponder() const override { return false; }
    void mouseDown(const platform::Event&) override {}
    void rightMouseDown(const platform::Event&) override {}
    void otherMouseDown(const platform::Event&) override {}
    void mouseMoved(const platform::Event&) override {}
    void mouseEntered(const platform::Event&) override {}
    void mouseExited(const platform::Event&) override {}

    std::string className() const override { return "VXAlertDimmingViewBigSur"; }
};
