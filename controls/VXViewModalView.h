#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {
class Alert;
}

class VXAlertDimmingViewBigSur;
class VXAlertWrapperView;

// Covers a view: a dimming veil over the whole of it and, centred on the
// veil, a rounded frame with the content. The frame keeps a margin of 20
// points on each side and is as large as the larger of the preferred and
// the minimum content size while room allows. Made with platform::create,
// which builds the tree.
class ORVEXSDKKIT_EXPORT VXViewModalView : public platform::View {
public:
    // Over the bounds of the view to cover, showing the content at its
    // current frame size.
    VXViewModalView(std::shared_ptr<platform::View> contentView, platform::Size minimumContentSize,
                    const std::shared_ptr<platform::View>& parentView);

    void setUp() override;
    void layout() override;
    // A new size (the covered view resized) centres the frame again.
    void setFrameSize(platform::Size size) override;
    // Escape sounds the beep and leaves the overlay in place.
    void cancelOperation(const std::shared_ptr<platform::Object>& sender) override;
    // So that it can hold the focus when its content has nothing to take it.
    bool acceptsFirstResponder() const override { return true; }

    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    const std::shared_ptr<VXAlertWrapperView>& contentWrapperView() const { return contentWrapperView_; }
    const std::shared_ptr<VXAlertDimmingViewBigSur>& dimmingView() const { return dimmingView_; }
    platform::Size preferredContentSize() const { return preferredContentSize_; }
    platform::Size minimumContentSize() const { return minimumContentSize_; }

    std::string className() const override { return "VXViewModalView"; }

protected:
    // For a subclass that finds its content in setUp().
    explicit VXViewModalView(const std::shared_ptr<platform::View>& parentView);
    void setContent(std::shared_ptr<platform::View> contentView, platform::Size minimumContentSize);

private:
    void applyCentringRule();

    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<VXAlertWrapperView> contentWrapperView_;
    std::shared_ptr<VXAlertDimmingViewBigSur> dimmingView_;
    platform::Size preferredContentSize_{};
    platform::Size minimumContentSize_{};
    std::weak_ptr<platform::View> parentView_;
};

// The overlay of an alert: the content is the alert window's content view,
// taken out of its window, and the overlay holds the alert.
class ORVEXSDKKIT_EXPORT VXViewModalAlertView : public VXViewModalView {
public:
    VXViewModalAlertView(std::shared_ptr<platform::Alert> alert, const std::shared_ptr<platform::View>& parentView);

    // Lays the alert out first; an alert window without a content view
    // stops the program.
    void setUp() override;

    const std::shared_ptr<platform::Alert>& alert() const { return alert_; }
    std::string className() const override { return "VXViewModalAlertView"; }

private:
    std::shared_ptr<platform::Alert> alert_;
};
