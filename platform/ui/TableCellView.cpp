/*
 * Swaps a cell's text field or image view: the old one leaves the view tree before the new one
 * joins, and null just clears the slot.
 */
#include <OrvexSDKKit/platform/ui/TableCellView.h>

namespace platform {

void TableCellView::setTextField(std::shared_ptr<TextField> field) {
    if (textField_) textField_->removeFromSuperview();
    textField_ = std::move(field);
    if (textField_) addSubview(textField_);
}

void TableCellView::setImageView(std::shared_ptr<ImageView> view) {
    if (imageView_) imageView_->removeFromSuperview();
    imageView_ = std::move(view);
    if (imageView_) addSubview(imageView_);
}

}  // namespace platform
