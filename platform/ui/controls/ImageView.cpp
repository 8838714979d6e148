/*
 * Builds image views around an ImageCell that each constructor hands to the Control base; the
 * picture lives in that cell, so setting an image writes to the cell and then asks for a redraw.
 */
#include <OrvexSDKKit/platform/ui/controls/ImageView.h>

#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>

namespace platform {

ImageView::ImageView() : Control(Rect{}, std::make_shared<ImageCell>()) {}

ImageView::ImageView(Rect frame) : Control(frame, std::make_shared<ImageCell>()) {}

ImageView::ImageView(ArchiveDecoder& decoder) : Control(decoder, std::make_shared<ImageCell>()) {}

std::shared_ptr<ImageView> ImageView::imageViewWithImage(ImagePtr image) {
    auto view = std::make_shared<ImageView>();
    view->setImage(std::move(image));
    return view;
}

void ImageView::setImage(ImagePtr image) {
    cell()->setImage(std::move(image));
    setNeedsDisplay(true);
}

}  // namespace platform
