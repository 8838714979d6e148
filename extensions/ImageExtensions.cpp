/*
 * Makes and changes images: loading them from files or encoded data, redrawing, masking,
 * overlaying and tinting them. An image here is a set of representations, and a bitmap among them
 * has both a pixel count and a size in points, which can differ; results built from bare pixels
 * therefore mostly get a size in points set afterwards. Resizing and dimming draw through one
 * shared helper, masking builds on resizing, and tinting falls back on a freshly generated bitmap.
 * Failure travels as null or an empty optional, which the calling function tests before it goes
 * on.
 */
#include <OrvexSDKKit/extensions/ImageExtensions.h>

#include <cmath>

#include <OrvexSDKKit/extensions/DataImageExtensions.h>
#include <OrvexSDKKit/extensions/detail/Tinting.h>
#include <OrvexSDKKit/platform/values/Base64.h>
#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContextScope.h>
#include <OrvexSDKKit/platform/graphics/ImageFilters.h>
#include <OrvexSDKKit/platform/graphics/MainScreenScale.h>

using platform::BitmapImageRep;
using platform::CompositingOperation;
using platform::GraphicsContext;
using platform::Image;
using platform::ImagePtr;
using platform::Rect;
using platform::Size;

namespace {

// Gives null for a representation of another kind, which callers use to skip it.
platform::BitmapImageRepPtr asBitmap(const platform::ImageRepPtr& representation) {
    return std::dynamic_pointer_cast<BitmapImageRep>(representation);
}

// The copy comes back as a general object, so the cast can give null and callers must test for it.
ImagePtr copyOf(const Image& image) { return std::dynamic_pointer_cast<Image>(image.copy()); }

// A new image of the size, drawn by `drawing` while its focus is locked.
template <class Drawing>
ImagePtr drawnImage(Size size, Drawing drawing) {
    auto result = std::make_shared<Image>(size);
    // Locking focus is what directs drawing into the new image. With no current context the
    // drawing is skipped and the image is returned undrawn, so callers get an image either way.
    // The drawing runs before this returns, so it may capture locals by reference.
    result->lockFocus();
    if (GraphicsContext::current()) drawing(*GraphicsContext::current());
    result->unlockFocus();
    return result;
}

}  // namespace

ImagePtr vx_named(const std::string& name, bool isTemplate) {
    auto image = Image::named(name);
    // The flag lands on the shared named image, so other holders of it see the change too.
    if (image) image->setTemplate(isTemplate);
    return image;
}

ImagePtr vx_image(const std::string& name, const platform::Bundle& bundle) {
    return Image::fromBundleResource(bundle, name);
}

ImagePtr vx_image(const std::string& name, const platform::Bundle& bundle, bool isTemplate) {
    auto image = vx_image(name, bundle);
    if (image) image->setTemplate(isTemplate);
    return image;
}

ImagePtr vx_imageWithFilePath(const std::string& filePath, const std::optional<std::string>& retinaFilePath,
                              bool isVector) {
    if (isVector) return Image::contentsOfFile(filePath);
    auto image = std::make_shared<Image>();
    std::vector<std::string> paths{filePath};
    if (retinaFilePath && !retinaFilePath->empty()) paths.push_back(*retinaFilePath);
    // Order matters: the plain file's representations come before the retina file's. A file that
    // cannot be read is passed over, so the image may end up with none.
    for (const auto& path : paths)
        if (auto file = Image::contentsOfFile(path))
            for (const auto& representation : file->representations()) image->addRepresentation(representation);
    return image;
}

ImagePtr vx_imageWithBitmapData(const std::optional<platform::Data>& bitmapData,
                                const std::optional<platform::Data>& retinaBitmapData) {
    auto image = std::make_shared<Image>();
    // The list holds pointers so that the bytes are not copied; one dereference reaches the
    // optional, two reach the data.
    for (const auto* data : {&bitmapData, &retinaBitmapData})
        if (*data) image->addRepresentation(BitmapImageRep::imageRepWithData(**data));
    return image;
}

std::optional<platform::Data> vx_pngData(const Image& image) {
    auto pixels = image.cgImage();
    if (!pixels) return std::nullopt;
    BitmapImageRep representation(pixels);
    // The representation is made from pixels alone, so the image's size in points is carried over
    // before encoding: 64 pixels standing for 32 points stay 32 points.
    representation.setSize(image.size());
    return representation.representationUsingType(BitmapImageRep::FileType::png);
}

std::optional<std::string> vx_base64EncodedPNGString(const Image& image) {
    auto png = vx_pngData(image);
    if (!png) return std::nullopt;
    return platform::base64Encode(*png);
}

platform::BitmapImageRepPtr vx_bitmapImageRepWithBase64String(const std::string& text) {
    // Text that does not decode ends here with null, before any image decoding is tried.
    auto data = platform::base64Decode(text, true);
    if (!data) return nullptr;
    return BitmapImageRep::imageRepWithData(*data);
}

ImagePtr vx_imageWithBase64String(const std::string& text) {
    auto representation = vx_bitmapImageRepWithBase64String(text);
    if (!representation) return nullptr;
    auto image = std::make_shared<Image>();
    image->addRepresentation(representation);
    return image;
}

platform::BitmapImageRepPtr vx_bitmapImageRepresentationFromBase64(const std::string& text) {
    return vx_bitmapImageRepWithBase64String(text);
}

ImagePtr vx_imageFromBase64(const std::string& text) { return vx_imageWithBase64String(text); }

ImagePtr vx_resizedImage(const Image& image, Size size) {
    Rect rect{{0, 0}, size};
    // Chosen for the target rectangle, not the present size, so that an image with several
    // representations is redrawn from the one suited to the new size. Without one, the image draws
    // itself.
    auto best = image.bestRepresentation(rect);
    auto result = drawnImage(size, [&](GraphicsContext& context) {
        context.setImageInterpolation(platform::ImageInterpolation::high);
        if (best)
            best->draw(context, rect, std::nullopt, CompositingOperation::sourceOver, 1.0);
        else
            image.draw(rect);
    });
    // The redrawn image is a new object, so the template flag has to be carried over by hand.
    result->setTemplate(image.isTemplate());
    return result;
}

ImagePtr vx_copyWithSize(const Image& image, double width, double height) {
    auto copy = copyOf(image);
    if (!copy) return nullptr;
    copy->setSize({width, height});
    return copy;
}

void vx_setUniformSize(Image& image, double side, bool maintainAspectRatio) {
    Size size = image.size();
    // An image with both sides 0 is caught here because the ratio below would be 0 divided by 0.
    // For side 50, 200 by 100 becomes 50 by 25, and 100 by 200 becomes 25 by 50. A square takes
    // the last branch and gets 50 by 50.
    if (!maintainAspectRatio || (size.width == 0 && size.height == 0))
        image.setSize({side, side});
    else if (size.width > size.height)
        image.setSize({side, size.height / size.width * side});
    else
        image.setSize({size.width / size.height * side, side});
}

platform::BitmapImageRepPtr vx_generatedBitmapImageRepresentation(const Image& image) {
    Size size = image.size();
    // Written as a negated comparison so that a NaN side is refused as well.
    if (!(size.width >= 1) || !(size.height >= 1)) return nullptr;
    double scale = platform::mainScreenBackingScaleFactor().value_or(1.0);
    // Fractions of a pixel are cut off: 10.3 points at scale 2 is 20.6, which gives 20 pixels.
    double wide = std::trunc(size.width * scale), high = std::trunc(size.height * scale);
    // Must come before the casts below, since converting a double beyond the integer's range is
    // undefined. An infinite side passes the first test and is stopped here.
    if (!(wide <= static_cast<double>(platform::Bitmap::maximumSide)) ||
        !(high <= static_cast<double>(platform::Bitmap::maximumSide)))
        return nullptr;
    auto representation = BitmapImageRep::create(static_cast<std::int64_t>(wide), static_cast<std::int64_t>(high),
                                                 BitmapImageRep::ColorSpaceName::deviceRGB);
    if (!representation) return nullptr;
    // The drawing below is measured in points, so the bitmap gets its size in points before the
    // context is made from it.
    representation->setSize(size);
    auto context = platform::BitmapGraphicsContext::create(*representation);
    if (!context) return nullptr;

    // The caller's context is current again afterwards, so that generating a
    // bitmap in the middle of other drawing does not redirect that drawing.
    platform::GraphicsContextScope current(context);
    context->saveGraphicsState();
    // The copy operation replaces what the bitmap holds instead of blending with it.
    image.draw(Rect{{0, 0}, size}, Rect{{0, 0}, size}, CompositingOperation::copy, 1.0);
    context->flush();
    context->restoreGraphicsState();
    return representation;
}

ImagePtr vx_imageWithMask(const Image& image, const Image& mask, const std::vector<Size>& imageSizes) {
    auto result = std::make_shared<Image>(image.size());
    result->setTemplate(image.isTemplate());
    // One representation is added per size. A failure at any size drops the whole result, while an
    // empty list gives an image without representations.
    for (const auto& size : imageSizes) {
        Rect rect{{0, 0}, size};
        // The mask is resized on a copy because the caller's mask must stay as it was.
        auto maskCopy = copyOf(mask);
        if (!maskCopy) return nullptr;
        maskCopy->setSize(size);
        auto maskPixels = maskCopy->cgImage(rect);
        if (!maskPixels) return nullptr;
        // Image and mask are both rendered for the same rectangle, so that the two line up when
        // they are combined.
        auto pixels = vx_resizedImage(image, size)->cgImage(rect);
        if (!pixels) return nullptr;
        auto masked = std::make_shared<BitmapImageRep>(platform::maskedByAlpha(*pixels, *maskPixels));
        masked->setSize(size);
        result->addRepresentation(masked);
    }
    return result;
}

ImagePtr vx_imageWithOverlay(const Image& image, const Image& overlay) {
    auto result = std::make_shared<Image>(image.size());
    for (const auto& representation : image.representations()) {
        auto bitmap = asBitmap(representation);
        if (!bitmap) continue;
        Rect rect{{0, 0}, bitmap->size()};
        // The canvas has one pixel per point, with fractions cut off: a bitmap of 16.5 by 16
        // points gets 16 by 16 pixels.
        auto pixels = platform::Bitmap::create(static_cast<std::int64_t>(rect.width()),
                                               static_cast<std::int64_t>(rect.height()));
        if (!pixels) continue;
        auto context = platform::BitmapGraphicsContext::create(pixels, {});
        bitmap->draw(*context, rect, std::nullopt, CompositingOperation::sourceOver, 1.0);
        auto top = overlay.bestRepresentation(rect);
        // A bitmap for which the overlay has no representation is left out, not added without its
        // overlay.
        if (!top) continue;
        top->draw(*context, rect, std::nullopt, CompositingOperation::sourceOver, 1.0);
        context->flush();
        result->addRepresentation(std::make_shared<BitmapImageRep>(pixels));
    }
    result->setTemplate(image.isTemplate());
    return result;
}

ImagePtr vx_maskedImageWithOverlay(const Image& image, const Image& overlay, const Image& maskImage,
                                   const std::vector<Size>& imageSizes) {
    // The mask goes first, so the overlay is not cut by it. Masking yields bitmaps, the one kind
    // the overlay step keeps.
    auto masked = vx_imageWithMask(image, maskImage, imageSizes);
    return masked ? vx_imageWithOverlay(*masked, overlay) : nullptr;
}

platform::ImageRepPtr vx_tintedImageRepresentation(const BitmapImageRep& representation,
                                                   const platform::Color& tintColor) {
    // The size in points as a file would record it: only when both sides
    // have one, else the pixel size.
    Size size = representation.size();
    // One missing side is enough to drop the size: 32 by 0 points with 64 by 64 pixels counts as
    // 64 by 64.
    if (!(size.width > 0 && size.height > 0))
        size = Size{static_cast<double>(representation.pixelsWide()), static_cast<double>(representation.pixelsHigh())};
    return extensions::detail::tintedRepresentation(*representation.bitmap(), size, tintColor);
}

ImagePtr vx_tintedImage(const Image& image, const platform::Color& tintColor) {
    auto result = std::make_shared<Image>(image.size());
    for (const auto& representation : image.representations())
        if (auto bitmap = asBitmap(representation))
            result->addRepresentation(vx_tintedImageRepresentation(*bitmap, tintColor));
    // Reached for an image made up of other kinds of representation, for example. If no bitmap can
    // be generated either, as for an image under one point, the result is returned empty.
    if (result->representations().empty())
        if (auto generated = vx_generatedBitmapImageRepresentation(image))
            result->addRepresentation(vx_tintedImageRepresentation(*generated, tintColor));
    return result;
}

ImagePtr vx_dimmedImage(const Image& image, double alpha) {
    Rect all{{0, 0}, image.size()};
    return drawnImage(image.size(),
                      [&](GraphicsContext&) { image.draw(all, all, CompositingOperation::sourceOver, alpha); });
}

ImagePtr vx_invertedImage(const Image& image) {
    auto pixels = image.cgImage(Rect{{0, 0}, image.size()});
    if (!pixels) return nullptr;
    auto inverted = std::make_shared<BitmapImageRep>(platform::colorInvert(*pixels));
    // Inverting works on pixels, so the size in points is put back afterwards.
    inverted->setSize(image.size());
    auto result = std::make_shared<Image>(image.size());
    result->addRepresentation(inverted);
    return result;
}

ImagePtr vx_imageWithColor(const platform::ColorPtr& color, Size size, double cornerRadius) {
    // The handler runs when the image is drawn, after this function has returned, so it captures
    // the colour and radius by value; the shared pointer keeps the colour alive.
    return Image::withDrawingHandler(size, false, [color, cornerRadius](const Rect& rect) {
        auto context = GraphicsContext::current();
        if (!context) return false;
        if (cornerRadius > 0) {
            auto path = platform::BezierPath::roundedRect(rect, cornerRadius, cornerRadius);
            path.setWindingRule(platform::WindingRule::evenOdd);
            // The clip must be set before the fill, since it is what keeps the corners empty.
            context->clip(path);
        }
        // Without a colour, the fill uses whatever fill colour the context already has.
        if (color) context->setFillColor(*color);
        context->fill(rect, context->compositingOperation());
        return true;
    });
}
