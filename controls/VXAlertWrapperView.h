#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/ui/views/View.h>

// The rounded, bordered and shadowed frame around the content of a
// view-modal overlay. Its background is the window background colour of
// its appearance, set again whenever that appearance changes.
class ORVEXSDKKIT_EXPORT VXAlertWrapperView : public platform::View {
public:
    explicit VXAlertWrapperView(platform::Rect frame);

    void viewDidChangeEffectiveAppearance() override;
    std::string className() const override { return "VXAlertWrapperView"; }

protected:
    void viewDidMoveToSuperview() override;

private:
    void updateBackground();
};
