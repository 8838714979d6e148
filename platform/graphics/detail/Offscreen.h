#pragma once

#include <functional>
#include <optional>

#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>

namespace platform::detail {

// Draws content that has no pixels of its own (vector drawings, drawing
// handlers): renders `from` of a `contentSize`-point drawing at the pixel
// density `rect` has in `context`, then composites the result into `rect`
// with the operation and opacity. The drawing runs with the offscreen
// context current; the caller's current context is restored afterwards, also
// when the drawing throws.
bool drawRendered(GraphicsContext& context, const Rect& rect, std::optional<Rect> from, Size contentSize,
                  CompositingOperation operation, double fraction,
                  const std::function<bool(GraphicsContext&)>& drawing);

}  // namespace platform::detail
