#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/ui/controls/ImageView.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/controls/Cell.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

// A row's view with the usual outlets, a text and an image; either may be
// absent. Setting one places it in the cell.
class ORVEXSDKKIT_EXPORT TableCellView : public View {
public:
    using View::View;
    // From an archive, the view's keys and then "textField" and "imageView".
    void didDecode(ArchiveDecoder& decoder) override;
    std::shared_ptr<TextField> textField() const { return textField_; }
    void setTextField(std::shared_ptr<TextField> field);
    std::shared_ptr<ImageView> imageView() const { return imageView_; }
    void setImageView(std::shared_ptr<ImageView> view);
    // Emphasized while its row is selected; the text field's cell follows,
    // so that its text stays readable on the selection.
    BackgroundStyle backgroundStyle() const { return backgroundStyle_; }
    void setBackgroundStyle(BackgroundStyle style);
    std::string className() const override { return "TableCellView"; }

private:
    std::shared_ptr<TextField> textField_;
    std::shared_ptr<ImageView> imageView_;
    BackgroundStyle backgroundStyle_ = BackgroundStyle::normal;
};

}  // namespace platform
