/*
 * Renders a drawing callback into a temporary bitmap at the target's pixel density and composites
 * that bitmap into the target only if the callback reports success.
 */
#include <OrvexSDKKit/platform/graphics/detail/Offscreen.h>

#include <cmath>

#include <OrvexSDKKit/platform/graphics/GraphicsContextScope.h>

namespace platform::detail {

bool drawRendered(GraphicsContext& context, const Rect& rect, std::optional<Rect> from, Size contentSize,
                  CompositingOperation operation, double fraction,
                  const std::function<bool(GraphicsContext&)>& drawing) {
    if (rect.isEmpty()) return false;
    Rect source = from.value_or(Rect{{0, 0}, contentSize});
    if (source.isEmpty()) return false;
    double scale = context.backingScaleFactor();
    // Rounded up so that a fractional pixel still gets storage: 10.5 points at scale 1 give 11
    // pixels.
    auto bitmap = Bitmap::create(static_cast<std::int64_t>(std::ceil(rect.width() * scale)),
                                 static_cast<std::int64_t>(std::ceil(rect.height() * scale)));
    if (!bitmap) return false;
    auto offscreen = BitmapGraphicsContext::create(bitmap, rect.size);
    // Maps the source rectangle onto the whole offscreen area: with a source 50 wide starting at x
    // = 10 and a rect 100 wide, x = 10 lands at 0 and x = 60 at 100.
    offscreen->scale(rect.width() / source.width(), rect.height() / source.height());
    offscreen->translate(-source.minX(), -source.minY());

    bool drawn = false;
    {
        GraphicsContextScope current(offscreen);
        drawn = drawing(*offscreen);
    }
    offscreen->flush();
    if (!drawn) return false;
    context.draw(*bitmap, rect, Rect{0, 0, static_cast<double>(bitmap->width()), static_cast<double>(bitmap->height())},
                 operation, fraction);
    return true;
}

}  // namespace platform::detail
