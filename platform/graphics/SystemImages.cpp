/*
 * Builds standard pictures from drawing code when a name is first asked for and hands out the same
 * shared image from then on. The name is looked up in a fixed table of makers, and the maker found
 * there runs at most once as long as it yields an image. The table and the cache are allocated
 * once and never freed, so they stay usable while other static objects are being destroyed at
 * exit.
 */
#include <OrvexSDKKit/platform/graphics/detail/SystemImages.h>

#include <functional>
#include <map>
#include <mutex>

#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>
#include <OrvexSDKKit/platform/graphics/VectorImageRep.h>

namespace platform {

namespace {

using Drawing = std::function<void(GraphicsContext&)>;

// A template picture: black on transparent, for the drawing control to tint.
ImagePtr vectorImage(Size size, Drawing drawing) {
    auto image = std::make_shared<Image>(size);
    image->addRepresentation(std::make_shared<PDFImageRep>(Rect{{0, 0}, size}, std::move(drawing)));
    image->setTemplate(true);
    return image;
}

// The path is left open: no line joins the last point to the first, and an empty list gives an
// empty path.
BezierPath polyline(std::initializer_list<Point> points) {
    BezierPath path;
    bool first = true;
    for (Point point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    return path;
}

void strokeInBlack(GraphicsContext& context, const BezierPath& path, double width) {
    // When the colour cannot be set nothing is stroked, rather than stroking in whatever colour
    // was current.
    if (context.setStrokeColor(*Color::black())) context.stroke(path, width);
}

// Pictures are 16 by 16 points, y upward.
constexpr Size symbolSize{16, 16};

const std::map<std::string, std::function<ImagePtr()>>& standardImageMakers() {
    static const auto& makers = *new std::map<std::string, std::function<ImagePtr()>>{
        // A grey dot, as a status light that is off.
        {Image::standardStatusNone,
         [] {
             auto image = std::make_shared<Image>(symbolSize);
             // Unlike the pictures from vectorImage, this one is not marked as a template, and it
             // sets its own grey.
             image->addRepresentation(std::make_shared<PDFImageRep>(Rect{{0, 0}, symbolSize}, [](GraphicsContext& c) {
                 if (c.setFillColor(*Color::gray())) c.fill(BezierPath::ovalInRect({3, 3, 10, 10}));
             }));
             return image;
         }},
        // A box open at the top with an arrow leaving it upward.
        {Image::standardShareTemplate,
         [] {
             return vectorImage(symbolSize, [](GraphicsContext& context) {
                 // The top edge at y 9.5 has a gap from x 5.5 to 10.5, through which the shaft at
                 // x 8 rises.
                 strokeInBlack(context, polyline({{5.5, 9.5}, {3, 9.5}, {3, 1.5}, {13, 1.5}, {13, 9.5}, {10.5, 9.5}}),
                               1.2);
                 strokeInBlack(context, polyline({{8, 5}, {8, 14.5}}), 1.2);
                 // The head's middle point is the shaft's upper end, so the two strokes meet at
                 // the tip.
                 strokeInBlack(context, polyline({{5.5, 12}, {8, 14.5}, {10.5, 12}}), 1.2);
             });
         }},
        // A window on a rounded tile: the icon of an application without
        // one of its own.
        {Image::standardApplicationIcon,
         [] {
             constexpr Size side{32, 32};
             auto image = std::make_shared<Image>(side);
             image->addRepresentation(std::make_shared<PDFImageRep>(Rect{{0, 0}, side}, [](GraphicsContext& c) {
                 // Painted back to front, as later fills cover earlier ones: the tile, the
                 // window's body from y 8 to 21, then the strip from 21 to 25 resting on it.
                 c.setFillComponents(0.35, 0.45, 0.6, 1);
                 c.fill(BezierPath::roundedRect({2, 2, 28, 28}, 6, 6));
                 c.setFillComponents(0.98, 0.98, 1, 1);
                 c.fill(Rect{7, 8, 18, 13});
                 c.setFillComponents(0.8, 0.85, 0.92, 1);
                 c.fill(Rect{7, 21, 18, 4});
             }));
             return image;
         }},
    };
    return makers;
}

struct Cache {
    std::mutex mutex;
    std::map<std::string, ImagePtr> images;
};

ImagePtr cached(Cache& cache, const std::string& name, const std::function<ImagePtr()>& make) {
    // The lock is held while the picture is made, so threads asking at once get one image. A maker
    // must not ask for a standard image itself, since the mutex is not recursive.
    std::lock_guard lock(cache.mutex);
    // Indexing adds an empty slot for a new name; it stays empty if the maker gives null, and the
    // next request tries again.
    auto& slot = cache.images[name];
    if (!slot) slot = make();
    return slot;
}

}  // namespace

ImagePtr detail::standardImageNamed(const std::string& name) {
    const auto& makers = standardImageMakers();
    auto found = makers.find(name);
    // Unknown names leave here, so they never take up a cache slot.
    if (found == makers.end()) return nullptr;
    static auto& cache = *new Cache;
    return cached(cache, name, found->second);
}

}  // namespace platform
