/*
 * Decodes image bytes and produces either a resized bitmap or a tinted one. Resizing draws the
 * image through a temporary graphics context; tinting works on the pixels, first reducing them to
 * grey and then multiplying by the tint. Both set the result's size in points separately from its
 * pixel count, and report bytes that are no image as null.
 */
#include <OrvexSDKKit/extensions/DataImageExtensions.h>

#include <cmath>

#include <OrvexSDKKit/platform/graphics/GraphicsContextScope.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/graphics/ImageFilters.h>
#include <OrvexSDKKit/extensions/detail/Tinting.h>

namespace {

// The platform's light grey that the monochrome step maps white to.
constexpr platform::RGBA monochromeGrey{0.75, 0.75, 0.75, 1.0};

// Zero marks a side that cannot be used. The range is checked before the cast because converting a
// non-finite or out-of-range double to an integer is undefined; 640.9 becomes 640 and 0.5 becomes
// 0.
std::int64_t wholePixels(double side) {
    if (!std::isfinite(side) || side < 1 || side > static_cast<double>(platform::Bitmap::maximumSide)) return 0;
    return static_cast<std::int64_t>(side);
}

}  // namespace

platform::BitmapImageRepPtr vx_resizedImageRepresentation(const platform::Data& data, platform::Size size) {
    auto image = platform::Image::withData(data);
    if (!image) return nullptr;
    auto width = wholePixels(size.width), height = wholePixels(size.height);
    auto bitmap = platform::BitmapImageRep::create(width, height,
                                                   platform::BitmapImageRep::ColorSpaceName::calibratedRGB);
    if (!bitmap) return nullptr;
    bitmap->setSize(size);

    auto context = platform::BitmapGraphicsContext::create(*bitmap);
    // The draw call below takes no context argument and relies on this scope having made the
    // context current.
    platform::GraphicsContextScope current(context);
    image->draw(platform::Rect(0, 0, static_cast<double>(width), static_cast<double>(height)), std::nullopt,
                platform::CompositingOperation::copy, 1.0);
    context->flush();
    return bitmap;
}

platform::ImageRepPtr extensions::detail::tintedRepresentation(const platform::Bitmap& pixels, platform::Size size,
                                                               const platform::Color& tintColor) {
    auto tint = tintColor.sRGBComponents();
    if (!tint) return nullptr;
    auto monochrome = platform::colorMonochrome(pixels, monochromeGrey, 1.0);
    auto tinted = std::make_shared<platform::BitmapImageRep>(platform::multiplyCompositing(*tint, *monochrome));
    tinted->setSize(size);
    return tinted;
}

platform::ImageRepPtr vx_tintedImageRepresentation(const platform::Data& data, const platform::Color& tintColor) {
    // Checked before decoding, so a colour without components costs no image work.
    if (!tintColor.sRGBComponents()) return nullptr;
    auto input = platform::BitmapImageRep::imageRepWithData(data);
    if (!input) return nullptr;
    return extensions::detail::tintedRepresentation(*input->bitmap(), input->size(), tintColor);
}
