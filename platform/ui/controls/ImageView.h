#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/ui/controls/Control.h>
#include <OrvexSDKKit/platform/ui/controls/ImageCell.h>

namespace platform {

// A control that shows one image through its image cell.
class ORVEXSDKKIT_EXPORT ImageView : public Control {
public:
    ImageView();
    explicit ImageView(Rect frame);
    // From an archive: the control's keys ("image" and "editable" among them).
    explicit ImageView(ArchiveDecoder& decoder);

    static std::shared_ptr<ImageView> imageViewWithImage(ImagePtr image);

    ImagePtr image() const { return cell()->image(); }
    void setImage(ImagePtr image);
    bool isEditable() const { return cell()->isEditable(); }
    void setEditable(bool editable) { cell()->setEditable(editable); }

    std::string className() const override { return "ImageView"; }
};

using ImageViewPtr = std::shared_ptr<ImageView>;

}  // namespace platform
