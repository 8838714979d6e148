/*
 * Builds outlines as a flat list of elements and hands them to the current graphics context for
 * filling, stroking or clipping. The shape factories use the same moveTo, lineTo, curveTo and
 * closePath calls as outside callers, and the path does no drawing of its own. Each operation
 * looks up the context when it is called, so the same path can be drawn into several contexts.
 */
#include <OrvexSDKKit/platform/graphics/BezierPath.h>

#include <algorithm>

#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>

namespace platform {
namespace {

// Control-point distance of a cubic that approximates a quarter circle.
constexpr double kappa = 0.5522847498307936;

}  // namespace

BezierPath BezierPath::rect(const Rect& r) {
    BezierPath path;
    path.moveTo({r.minX(), r.minY()});
    path.lineTo({r.maxX(), r.minY()});
    path.lineTo({r.maxX(), r.maxY()});
    path.lineTo({r.minX(), r.maxY()});
    path.closePath();
    return path;
}

BezierPath BezierPath::roundedRect(const Rect& r, double xRadius, double yRadius) {
    // Each radius is clamped on its own axis: radii of 30 on a 100 by 40 rectangle become 30 and
    // 20, and the two short sides shrink to points between the curves.
    double rx = std::clamp(xRadius, 0.0, r.width() / 2), ry = std::clamp(yRadius, 0.0, r.height() / 2);
    if (rx <= 0 || ry <= 0) return rect(r);
    // Control points lie on the rectangle's sides, this far from the arc's end towards the corner,
    // so the curves leave the straight edges without a kink. A radius of 20 gives about 11.05.
    double cx = rx * kappa, cy = ry * kappa;
    BezierPath path;
    path.moveTo({r.minX() + rx, r.minY()});
    path.lineTo({r.maxX() - rx, r.minY()});
    path.curveTo({r.maxX(), r.minY() + ry}, {r.maxX() - rx + cx, r.minY()}, {r.maxX(), r.minY() + ry - cy});
    path.lineTo({r.maxX(), r.maxY() - ry});
    path.curveTo({r.maxX() - rx, r.maxY()}, {r.maxX(), r.maxY() - ry + cy}, {r.maxX() - rx + cx, r.maxY()});
    path.lineTo({r.minX() + rx, r.maxY()});
    path.curveTo({r.minX(), r.maxY() - ry}, {r.minX() + rx - cx, r.maxY()}, {r.minX(), r.maxY() - ry + cy});
    path.lineTo({r.minX(), r.minY() + ry});
    path.curveTo({r.minX() + rx, r.minY()}, {r.minX(), r.minY() + ry - cy}, {r.minX() + rx - cx, r.minY()});
    path.closePath();
    return path;
}

BezierPath BezierPath::ovalInRect(const Rect& r) {
    const double rx = r.width() / 2, ry = r.height() / 2, cx = rx * kappa, cy = ry * kappa;
    const double mx = r.midX(), my = r.midY();
    BezierPath path;
    // Starts at the middle of the maxX side and passes the middles of the maxY, minX and minY
    // sides, so each curve ends where the next begins.
    path.moveTo({r.maxX(), my});
    path.curveTo({mx, r.maxY()}, {r.maxX(), my + cy}, {mx + cx, r.maxY()});
    path.curveTo({r.minX(), my}, {mx - cx, r.maxY()}, {r.minX(), my + cy});
    path.curveTo({mx, r.minY()}, {r.minX(), my - cy}, {mx - cx, r.minY()});
    path.curveTo({r.maxX(), my}, {mx + cx, r.minY()}, {r.maxX(), my - cy});
    path.closePath();
    return path;
}

void BezierPath::moveTo(Point point) { elements_.push_back({ElementType::moveTo, {point, {}, {}}}); }
void BezierPath::lineTo(Point point) { elements_.push_back({ElementType::lineTo, {point, {}, {}}}); }
// The end point comes first in the parameters but is stored last, after both control points;
// readers of elements() rely on that order.
void BezierPath::curveTo(Point end, Point control1, Point control2) {
    elements_.push_back({ElementType::curveTo, {control1, control2, end}});
}
void BezierPath::closePath() { elements_.push_back({ElementType::closePath, {}}); }

// Copies only the elements; this path keeps its own winding rule and line width.
void BezierPath::append(const BezierPath& other) {
    elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
}

void BezierPath::fill() const {
    if (auto context = GraphicsContext::current()) context->fill(*this);
}

void BezierPath::stroke() const {
    if (auto context = GraphicsContext::current()) context->stroke(*this, lineWidth_);
}

void BezierPath::addClip() const {
    if (auto context = GraphicsContext::current()) context->clip(*this);
}

}  // namespace platform
