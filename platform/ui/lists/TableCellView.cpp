/*
 * Keeps the text field and the image view both as members and as subviews, taking the old one out
 * of the view tree before the new one goes in. The background style is kept in the cell itself, so
 * a text field set later still takes it on.
 */
#include <OrvexSDKKit/platform/ui/lists/TableCellView.h>

#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>

namespace platform {

void TableCellView::didDecode(ArchiveDecoder& decoder) {
    View::didDecode(decoder);
    if (auto field = decoder.decodeObjectIfPresent<TextField>("textField")) setTextField(field);
    if (auto image = decoder.decodeObjectIfPresent<ImageView>("imageView")) setImageView(image);
}

void TableCellView::setTextField(std::shared_ptr<TextField> field) {
    if (textField_) textField_->removeFromSuperview();
    textField_ = std::move(field);
    if (!textField_) return;
    addSubview(textField_);
    textField_->cell()->setBackgroundStyle(backgroundStyle_);
}

void TableCellView::setBackgroundStyle(BackgroundStyle style) {
    backgroundStyle_ = style;
    if (textField_) textField_->cell()->setBackgroundStyle(style);
}

void TableCellView::setImageView(std::shared_ptr<ImageView> view) {
    if (imageView_) imageView_->removeFromSuperview();
    imageView_ = std::move(view);
    if (imageView_) addSubview(imageView_);
}

}  // namespace platform
