#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/panels/ImageGenerationController.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>

class VXImagePlaygroundPopoverController;

// Receives the icons the user generates.
class ORVEXSDKKIT_EXPORT VXImagePlaygroundPopoverControllerDelegate {
public:
    virtual ~VXImagePlaygroundPopoverControllerDelegate() = default;
    virtual void imagePlaygroundPopoverController(VXImagePlaygroundPopoverController& controller,
                                                  const platform::ImagePtr& didCreateImage) = 0;
};

// Lets the user create an icon with the system's on-device image
// generation, in a popover beside a view, where the system offers it (from
// system version 15.4 on, when available). The result comes to the
// delegate as an image of the target size.
class ORVEXSDKKIT_EXPORT VXImagePlaygroundPopoverController : public platform::Object,
                                                              public platform::ImageGenerationControllerDelegate {
public:
    enum class Style { icon };

    VXImagePlaygroundPopoverController() = delete;
    VXImagePlaygroundPopoverController(platform::Size targetImageSize, Style style)
        : targetImageSize_(targetImageSize), style_(style) {}

    platform::Size targetImageSize() const { return targetImageSize_; }
    Style style() const { return style_; }
    std::shared_ptr<VXImagePlaygroundPopoverControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VXImagePlaygroundPopoverControllerDelegate>& delegate) {
        delegate_ = delegate;
    }
    // The popover of the last showing; none before the first.
    const platform::PopoverPtr& popover() const { return popover_; }

    // Shows a new generation view beside the rectangle of the view (its
    // bounds when empty). Where generation is unavailable it only closes
    // the popover of an earlier showing.
    void show(platform::Rect relativeTo, const std::shared_ptr<platform::View>& of, platform::RectEdge preferredEdge);

    void imageGenerationControllerDidCreateImageAt(platform::ImageGenerationController& controller,
                                                   const platform::URL& url) override;
    void imageGenerationControllerDidCreateGlyph(platform::ImageGenerationController& controller,
                                                 const std::shared_ptr<platform::AdaptiveImageGlyph>& glyph) override;
    void imageGenerationControllerDidCancel(platform::ImageGenerationController& controller) override;

    std::string className() const override { return "VXImagePlaygroundPopoverController"; }

private:
    void handOver(const platform::ImagePtr& image);
    void closePopover();

    platform::PopoverPtr popover_;
    platform::Size targetImageSize_;
    Style style_;
    std::weak_ptr<VXImagePlaygroundPopoverControllerDelegate> delegate_;
};
