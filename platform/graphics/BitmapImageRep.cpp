/*
 * Wraps a bitmap as an image representation that can be decoded from bytes, encoded, drawn and
 * copied. Two measures run side by side: the bitmap's size in pixels and the representation's size
 * in points, which starts equal to it and may be replaced by the one the data declares.
 */
#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>

#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>
#include <OrvexSDKKit/platform/graphics/detail/ImageCodecs.h>

namespace platform {

// `bitmap` must not be null. The base class is initialised first, so the size is read before the
// pointer is moved into bitmap_.
BitmapImageRep::BitmapImageRep(BitmapPtr bitmap, ColorSpaceName space)
    : ImageRep(Size{static_cast<double>(bitmap->width()), static_cast<double>(bitmap->height())}),
      bitmap_(std::move(bitmap)),
      space_(space) {}

std::shared_ptr<BitmapImageRep> BitmapImageRep::create(std::int64_t pixelsWide, std::int64_t pixelsHigh,
                                                       ColorSpaceName space) {
    auto bitmap = Bitmap::create(pixelsWide, pixelsHigh);
    if (!bitmap) return nullptr;
    return std::make_shared<BitmapImageRep>(std::move(bitmap), space);
}

std::shared_ptr<BitmapImageRep> BitmapImageRep::imageRepWithData(const Data& data) {
    std::optional<detail::DecodedBitmap> decoded;
    switch (detail::sniffFormat(data)) {
        case detail::EncodedFormat::png: decoded = detail::decodePNG(data); break;
        case detail::EncodedFormat::tiff: decoded = detail::decodeTIFF(data); break;
        case detail::EncodedFormat::jpeg: decoded = detail::decodeJPEG(data); break;
        case detail::EncodedFormat::unknown: break;
    }
    // Unknown formats leave `decoded` empty and end here, together with failed decoding.
    if (!decoded || !decoded->bitmap) return nullptr;
    auto representation = std::make_shared<BitmapImageRep>(decoded->bitmap);
    if (decoded->pointSize) representation->setSize(*decoded->pointSize);
    return representation;
}

std::optional<Data> BitmapImageRep::representationUsingType(FileType type) const {
    return type == FileType::png ? detail::encodePNG(*bitmap_) : detail::encodeTIFF(*bitmap_, size());
}

bool BitmapImageRep::draw(GraphicsContext& context, const Rect& rect, std::optional<Rect> from,
                          CompositingOperation operation, double fraction) const {
    Rect source{0, 0, static_cast<double>(bitmap_->width()), static_cast<double>(bitmap_->height())};
    // Without a source rectangle, or with an empty point size that would divide by zero, the whole
    // bitmap is drawn.
    if (from && size().width > 0 && size().height > 0) {
        // Points with a bottom-left origin to pixels with a top-left one.
        double sx = bitmap_->width() / size().width, sy = bitmap_->height() / size().height;
        // For 200 by 100 pixels shown as 100 by 50 points, the scale is 2, and a source at (10, 5)
        // sized 20 by 10 becomes (20, 70) sized 40 by 20.
        source = Rect{from->minX() * sx, (size().height - from->maxY()) * sy, from->width() * sx, from->height() * sy};
    }
    context.draw(*bitmap_, rect, source, operation, fraction);
    return true;
}

std::shared_ptr<ImageRep> BitmapImageRep::copyRepresentation() const {
    auto copy = std::make_shared<BitmapImageRep>(bitmap_->copy(), space_);
    // The constructor has reset the size to the pixel size, so the size in points must be carried
    // over separately.
    copy->setSize(size());
    return copy;
}

}  // namespace platform
