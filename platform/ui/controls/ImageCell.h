#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/ui/controls/Cell.h>

namespace platform {

// The platform's raw values.
enum class ImageFrameStyle : std::uint64_t { none = 0, photo = 1, grayBezel = 2, groove = 3, button = 4 };
enum class ImageScaling : std::uint64_t {
    proportionallyDown = 0,
    axesIndependently = 1,
    none = 2,
    proportionallyUpOrDown = 3
};
enum class ImageAlignment : std::uint64_t {
    center = 0,
    top = 1,
    topLeft = 2,
    topRight = 3,
    left = 4,
    bottom = 5,
    bottomLeft = 6,
    bottomRight = 7,
    right = 8
};

// A cell that shows an image: scaled and aligned in its frame, inside an
// optional frame, and for a template image tinted by the background style
// (white on an emphasized background, the label colour elsewhere).
class ORVEXSDKKIT_EXPORT ImageCell : public Cell {
public:
    ImageCell() { setType(CellType::image); }
    explicit ImageCell(ImagePtr image) : Cell(std::move(image)) {}

    CellPtr copy() const override { return std::shared_ptr<Cell>(new ImageCell(*this)); }

    ImageFrameStyle imageFrameStyle() const { return frameStyle_; }
    void setImageFrameStyle(ImageFrameStyle style) { frameStyle_ = style; }
    ImageScaling imageScaling() const { return scaling_; }
    void setImageScaling(ImageScaling scaling) { scaling_ = scaling; }
    ImageAlignment imageAlignment() const { return alignment_; }
    void setImageAlignment(ImageAlignment alignment) { alignment_ = alignment; }

    // Where the image lands in the frame for its size, scaling and alignment.
    Rect imageRectForFrame(Rect frame) const;

    void drawInteriorWithFrame(Rect frame, View& view) override;
    std::string className() const override { return "ImageCell"; }

protected:
    ImageCell(const ImageCell& other) = default;

private:
    ImageFrameStyle frameStyle_ = ImageFrameStyle::none;
    ImageScaling scaling_ = ImageScaling::proportionallyDown;
    ImageAlignment alignment_ = ImageAlignment::center;
};

using ImageCellPtr = std::shared_ptr<ImageCell>;

}  // namespace platform
