/*
 * Draws images that are kept as code. Each draw hands detail::drawRendered a callback that
 * prepares the offscreen context's coordinates, runs the stored function and reports whether it
 * drew.
 */
#include <OrvexSDKKit/platform/graphics/VectorImageRep.h>

#include <cmath>

#include <OrvexSDKKit/platform/graphics/detail/Offscreen.h>

namespace platform {

PDFImageRep::PDFImageRep(Rect bounds, Drawing drawing)
    : ImageRep(bounds.size), bounds_(bounds), drawing_(std::move(drawing)) {}

// One pixel per point of the bounds, rounded, so a width of 99.5 gives 100; setSize does not
// change it.
std::int64_t PDFImageRep::pixelsWide() const { return static_cast<std::int64_t>(std::lround(bounds_.width())); }
std::int64_t PDFImageRep::pixelsHigh() const { return static_cast<std::int64_t>(std::lround(bounds_.height())); }

bool PDFImageRep::draw(GraphicsContext& context, const Rect& rect, std::optional<Rect> from,
                       CompositingOperation operation, double fraction) const {
    return detail::drawRendered(context, rect, from, size(), operation, fraction, [this](GraphicsContext& offscreen) {
        // Scaling comes first so that the shift is in the bounds' own units: bounds of 100 by 50
        // at (10, 20) with size 200 by 100 scale by 2, and (10, 20) lands on the origin.
        if (size().width > 0 && size().height > 0)
            offscreen.scale(size().width / bounds_.width(), size().height / bounds_.height());
        offscreen.translate(-bounds_.minX(), -bounds_.minY());
        if (drawing_) drawing_(offscreen);
        return true;
    });
}

std::shared_ptr<ImageRep> PDFImageRep::copyRepresentation() const {
    auto copy = std::make_shared<PDFImageRep>(bounds_, drawing_);
    // The constructor takes the size from the bounds, so a size set later has to be carried over.
    copy->setSize(size());
    return copy;
}

CustomImageRep::CustomImageRep(Size size, bool flipped, DrawingHandler handler)
    : ImageRep(size), flipped_(flipped), handler_(std::move(handler)) {}

bool CustomImageRep::draw(GraphicsContext& context, const Rect& rect, std::optional<Rect> from,
                          CompositingOperation operation, double fraction) const {
    return detail::drawRendered(context, rect, from, size(), operation, fraction, [this](GraphicsContext& offscreen) {
        if (flipped_) {
            // Moves the origin to the top and mirrors y: at height 20, the handler's y 0 lands at
            // 20 and its 20 at 0.
            offscreen.translate(0, size().height);
            offscreen.scale(1, -1);
        }
        // A missing handler counts as not drawn.
        return handler_ && handler_(Rect{{0, 0}, size()});
    });
}

std::shared_ptr<ImageRep> CustomImageRep::copyRepresentation() const {
    return std::make_shared<CustomImageRep>(size(), flipped_, handler_);
}

}  // namespace platform
