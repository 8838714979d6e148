/*
 * Puts the system's image generation view into a popover and turns its result into one platform
 * image for the delegate. Each show() builds a new generator and popover, with options that depend
 * on the system version. The generator then calls back with a file, a glyph or a cancel. Both
 * kinds of result end in handOver(), which tells the delegate and then closes the popover.
 */
#include <OrvexSDKKit/controls/VXImagePlaygroundPopoverController.h>

#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>

using platform::ImageGenerationController;

namespace {

// The scale glyphs are rendered at: enough for the icon on a Retina screen.
constexpr double glyphScaleFactor = 2.0;

bool atLeast(std::int64_t major, std::int64_t minor = 0) {
    return platform::Application::shared()->isSystemVersionAtLeast(major, minor);
}

}  // namespace

void VXImagePlaygroundPopoverController::show(platform::Rect relativeTo, const std::shared_ptr<platform::View>& of,
                                              platform::RectEdge preferredEdge) {
    if (!atLeast(15, 4) || !ImageGenerationController::isAvailable()) {
        closePopover();
        return;
    }
    auto generator = platform::create<ImageGenerationController>();
    // shared_from_this() needs an owner, so the controller must already be held by a shared
    // pointer when it is shown.
    generator->setDelegate(std::static_pointer_cast<VXImagePlaygroundPopoverController>(shared_from_this()));
    if (atLeast(27)) {
        generator->setAllowedGenerationStyles({platform::ImageGenerationStyle::emoji});
        generator->setSelectedGenerationStyle(platform::ImageGenerationStyle::emoji);
    }
    if (atLeast(26, 4)) {
        platform::ImageGenerationOptions options;
        options.personalization = platform::ImageGenerationOptions::Personalization::disabled;
        // The target size is passed on only from 27; from 26.4 up to there, only personalization
        // is switched off.
        if (atLeast(27)) options.sizeClosestTo = targetImageSize_;
        generator->setOptions(options);
    }
    auto popover = platform::create<platform::Popover>();
    popover->setBehavior(platform::Popover::Behavior::semitransient);
    popover->setContentViewController(generator);
    popover_ = popover;
    popover->show(relativeTo, of, preferredEdge);
}

void VXImagePlaygroundPopoverController::imageGenerationControllerDidCreateImageAt(ImageGenerationController&,
                                                                                   const platform::URL& url) {
    // Read within the bitmap limits; a file that is no image is dropped.
    auto image = url.isFileURL() ? platform::Image::contentsOfFile(url.path()) : nullptr;
    if (!image) {
        closePopover();
        return;
    }
    image->setSize(targetImageSize_);
    handOver(image);
}

void VXImagePlaygroundPopoverController::imageGenerationControllerDidCreateGlyph(
    ImageGenerationController&, const std::shared_ptr<platform::AdaptiveImageGlyph>& glyph) {
    // Without a glyph, or without a bitmap from it, nothing is handed over and the popover stays
    // open.
    if (!glyph) return;
    platform::Point offset;
    platform::Size size;
    auto bitmap = glyph->imageForProposedSize(targetImageSize_, glyphScaleFactor, &offset, &size);
    if (!bitmap) return;
    // The image takes the size the glyph reports back, not the proposed one.
    auto image = std::make_shared<platform::Image>(size);
    image->addRepresentation(std::make_shared<platform::BitmapImageRep>(bitmap));
    handOver(image);
}

void VXImagePlaygroundPopoverController::imageGenerationControllerDidCancel(ImageGenerationController&) {
    closePopover();
}

void VXImagePlaygroundPopoverController::handOver(const platform::ImagePtr& image) {
    // The delegate is held weakly and may be gone; the popover closes either way.
    if (auto delegate = this->delegate()) delegate->imagePlaygroundPopoverController(*this, image);
    closePopover();
}

void VXImagePlaygroundPopoverController::closePopover() {
    if (popover_) popover_->close();
}
