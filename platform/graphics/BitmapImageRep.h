#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <optional>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/graphics/Bitmap.h>
#include <OrvexSDKKit/platform/graphics/ImageRep.h>

namespace platform {

// A bitmap rendition: 8 bits per sample, 4 samples per pixel with alpha,
// not planar. Its pixels are also what the image model hands out where the
// platform hands out a bitmap image.
class ORVEXSDKKIT_EXPORT BitmapImageRep : public ImageRep {
public:
    enum class ColorSpaceName { calibratedRGB, deviceRGB };
    enum class FileType { png, tiff };

    // Over existing pixels; the size in points is the pixel size.
    explicit BitmapImageRep(BitmapPtr bitmap, ColorSpaceName space = ColorSpaceName::deviceRGB);

    // Transparent pixels; nothing when the size is empty or over the bitmap
    // limits (see Bitmap).
    static std::shared_ptr<BitmapImageRep> create(std::int64_t pixelsWide, std::int64_t pixelsHigh,
                                                  ColorSpaceName space = ColorSpaceName::deviceRGB);
    // Decodes PNG, TIFF or JPEG bytes. Nothing for other bytes, damaged data
    // and images over the bitmap limits. The size in points is the one the
    // data declares, else the pixel size.
    static std::shared_ptr<BitmapImageRep> imageRepWithData(const Data& data);

    const BitmapPtr& bitmap() const { return bitmap_; }
    std::int64_t pixelsWide() const override { return bitmap_->width(); }
    std::int64_t pixelsHigh() const override { return bitmap_->height(); }
    int bitsPerSample() const { return 8; }
    int samplesPerPixel() const { return 4; }
    bool hasAlpha() const { return true; }
    bool isPlanar() const { return false; }
    int bitsPerPixel() const { return bitmap_->bitsPerPixel(); }
    int bytesPerRow() const { return bitmap_->bytesPerRow(); }
    ColorSpaceName colorSpaceName() const { return space_; }
    // (0, 0) is the top-left pixel.
    Pixel colorAt(int x, int y) const { return bitmap_->pixelAt(x, y); }

    // Encoded bytes; the TIFF form records the size in points.
    std::optional<Data> representationUsingType(FileType type) const;
    std::optional<Data> TIFFRepresentation() const { return representationUsingType(FileType::tiff); }

    bool draw(GraphicsContext& context, const Rect& rect, std::optional<Rect> from, CompositingOperation operation,
              double fraction) const override;
    std::shared_ptr<ImageRep> copyRepresentation() const override;
    std::string className() const override { return "BitmapImageRep"; }

private:
    BitmapPtr bitmap_;
    ColorSpaceName space_;
};

using BitmapImageRepPtr = std::shared_ptr<BitmapImageRep>;

}  // namespace platform
