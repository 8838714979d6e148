/*
 * Draws small vector symbols by name from filled shapes, strokes and white marks. drawSymbol
 * centres a square in the given rectangle, wraps it with the tint and alpha in a Pen, and picks a
 * drawing function from the name. Those functions work in fractions of the square, so a symbol
 * scales with it, line widths included. Order matters within a symbol, as white marks must follow
 * the fill they sit on.
 */
#include <cmath>
#include <string_view>

#include <OrvexSDKKit/platform/declarative/detail/Layout.h>
#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>

// Symbol images drawn from a few shapes each: the platform's symbol font
// does not exist here. Coordinates are those of a flipped view (y down), in
// units of the symbol's side.

namespace platform::declarative::detail {

namespace {

struct Pen {
    GraphicsContext& context;
    Rect box;
    RGBA color;
    double alpha;

    // Maps fractions of the box to context coordinates: in a box starting at x 10 and 20 wide, 0.5
    // becomes 20.
    Point at(double x, double y) const { return {box.minX() + x * box.width(), box.minY() + y * box.height()}; }
    Rect rect(double x, double y, double w, double h) const {
        return {box.minX() + x * box.width(), box.minY() + y * box.height(), w * box.width(), h * box.height()};
    }
    void paint(double opacity = 1) const {
        context.setFillComponents(color.red, color.green, color.blue, color.alpha * alpha * opacity);
        context.setStrokeComponents(color.red, color.green, color.blue, color.alpha * alpha * opacity);
    }
    void fill(const BezierPath& path) const {
        paint();
        context.fill(path);
    }
    void stroke(const BezierPath& path, double width) const {
        paint();
        context.stroke(path, width * box.width());
    }
    // Strokes in white instead of removing what lies beneath, so the background does not show
    // through an opaque mark. It ignores the tint and leaves the fill colour alone.
    void erase(const BezierPath& path, double width) const {
        context.setStrokeComponents(1, 1, 1, alpha);
        context.stroke(path, width * box.width());
    }
    BezierPath line(std::initializer_list<Point> points) const {
        BezierPath path;
        bool first = true;
        for (Point point : points) {
            Point mapped = at(point.x, point.y);
            if (first)
                path.moveTo(mapped);
            else
                path.lineTo(mapped);
            first = false;
        }
        return path;
    }
};

void lock(const Pen& pen, bool open) {
    pen.fill(BezierPath::roundedRect(pen.rect(0.18, 0.45, 0.64, 0.47), 0.08 * pen.box.width(), 0.08 * pen.box.width()));
    // The shackle is 0.4 wide either way: closed it spans 0.3 to 0.7, centred on the body; open it
    // spans 0.48 to 0.88, past the body's right edge at 0.82.
    const double left = open ? 0.48 : 0.3;
    pen.stroke(pen.line({{left, 0.46}, {left, 0.3}}), 0.09);
    pen.stroke(pen.line({{left + 0.4, 0.46}, {left + 0.4, 0.3}}), 0.09);
    BezierPath arch;
    arch.moveTo(pen.at(left, 0.3));
    // The end point comes first, then the two control points. With ends at 0.3 and controls at
    // 0.06 the curve peaks at y 0.12.
    arch.curveTo(pen.at(left + 0.4, 0.3), pen.at(left, 0.06), pen.at(left + 0.4, 0.06));
    pen.stroke(arch, 0.09);
}

void key(const Pen& pen) {
    pen.stroke(BezierPath::ovalInRect(pen.rect(0.08, 0.3, 0.38, 0.38)), 0.1);
    pen.stroke(pen.line({{0.46, 0.49}, {0.92, 0.49}}), 0.11);
    pen.stroke(pen.line({{0.76, 0.49}, {0.76, 0.66}}), 0.1);
    pen.stroke(pen.line({{0.88, 0.49}, {0.88, 0.62}}), 0.1);
}

// An unrecognised mark leaves the plain disc, which drawSymbol uses as its fallback.
void circled(const Pen& pen, std::string_view mark) {
    pen.fill(BezierPath::ovalInRect(pen.rect(0.05, 0.05, 0.9, 0.9)));
    if (mark == "check") pen.erase(pen.line({{0.3, 0.52}, {0.45, 0.67}, {0.72, 0.36}}), 0.09);
    if (mark == "cross") {
        pen.erase(pen.line({{0.33, 0.33}, {0.67, 0.67}}), 0.09);
        pen.erase(pen.line({{0.67, 0.33}, {0.33, 0.67}}), 0.09);
    }
    if (mark == "exclamation") {
        pen.erase(pen.line({{0.5, 0.25}, {0.5, 0.58}}), 0.1);
        pen.erase(pen.line({{0.5, 0.7}, {0.5, 0.74}}), 0.1);
    }
    if (mark == "info") {
        pen.erase(pen.line({{0.5, 0.42}, {0.5, 0.75}}), 0.1);
        pen.erase(pen.line({{0.5, 0.26}, {0.5, 0.3}}), 0.1);
    }
}

void triangle(const Pen& pen) {
    BezierPath path;
    path.moveTo(pen.at(0.5, 0.08));
    path.lineTo(pen.at(0.95, 0.9));
    path.lineTo(pen.at(0.05, 0.9));
    path.closePath();
    pen.fill(path);
    pen.erase(pen.line({{0.5, 0.35}, {0.5, 0.62}}), 0.09);
    pen.erase(pen.line({{0.5, 0.73}, {0.5, 0.77}}), 0.09);
}

void hand(const Pen& pen) {
    // The faint ring goes straight to the context, because pen.stroke would call paint again and
    // restore full opacity. The fills after it do just that.
    pen.paint(0.35);
    pen.context.stroke(BezierPath::ovalInRect(pen.rect(0.26, 0.02, 0.3, 0.3)), 0.05 * pen.box.width());
    pen.fill(BezierPath::roundedRect(pen.rect(0.34, 0.12, 0.14, 0.5), 0.07 * pen.box.width(), 0.07 * pen.box.width()));
    pen.fill(BezierPath::roundedRect(pen.rect(0.3, 0.45, 0.48, 0.48), 0.16 * pen.box.width(), 0.16 * pen.box.width()));
}

void fingerprint(const Pen& pen) {
    for (int ring = 0; ring < 4; ++ring) {
        // Insets run 0.08, 0.18, 0.28, 0.38, giving diameters from 0.84 down to 0.24; a fifth ring
        // would shrink to 0.04.
        const double inset = 0.08 + ring * 0.1;
        pen.stroke(BezierPath::ovalInRect(pen.rect(inset, inset, 1 - 2 * inset, 1 - 2 * inset)), 0.045);
    }
}

void eye(const Pen& pen, bool struck) {
    BezierPath outline;
    outline.moveTo(pen.at(0.05, 0.5));
    // The two lids share their corners at y 0.5 and reach 0.215 and 0.785 at mid width, clear of
    // the pupil's 0.37 to 0.63.
    outline.curveTo(pen.at(0.95, 0.5), pen.at(0.3, 0.12), pen.at(0.7, 0.12));
    outline.curveTo(pen.at(0.05, 0.5), pen.at(0.7, 0.88), pen.at(0.3, 0.88));
    pen.stroke(outline, 0.07);
    pen.fill(BezierPath::ovalInRect(pen.rect(0.37, 0.37, 0.26, 0.26)));
    if (struck) pen.stroke(pen.line({{0.15, 0.1}, {0.85, 0.9}}), 0.08);
}

void person(const Pen& pen) {
    pen.fill(BezierPath::ovalInRect(pen.rect(0.22, 0.08, 0.34, 0.34)));
    pen.fill(BezierPath::roundedRect(pen.rect(0.08, 0.48, 0.62, 0.4), 0.16 * pen.box.width(), 0.16 * pen.box.width()));
    // A copy with a smaller box draws the whole key at 0.46 of the size, so its 0.1 stroke becomes
    // 0.046 of the full box.
    Pen small = pen;
    small.box = pen.rect(0.52, 0.5, 0.46, 0.46);
    key(small);
}

}  // namespace

void drawSymbol(const std::string& name, const Rect& rect, const Color& tint, double alpha, GraphicsContext& context) {
    // Black stands in when the tint yields no sRGB components.
    auto rgba = tint.sRGBComponents().value_or(RGBA{0, 0, 0, 1});
    // The shorter side gives a centred square: a 30 by 20 rectangle at the origin yields a box at
    // x 5, y 0 with side 20.
    const double side = std::min(rect.width(), rect.height());
    const Pen pen{context, {rect.midX() - side / 2, rect.midY() - side / 2, side, side}, rgba, alpha};
    if (name == "lock.fill") return lock(pen, false);
    if (name == "lock.open.fill") return lock(pen, true);
    if (name == "lock.badge.plus") {
        lock(pen, false);
        pen.erase(pen.line({{0.5, 0.56}, {0.5, 0.82}}), 0.08);
        return pen.erase(pen.line({{0.37, 0.69}, {0.63, 0.69}}), 0.08);
    }
    // A prefix match, so a name that merely begins with key lands here too.
    if (name.rfind("key", 0) == 0) return key(pen);
    if (name == "checkmark.circle.fill") return circled(pen, "check");
    if (name == "xmark.circle.fill") return circled(pen, "cross");
    if (name == "exclamationmark.circle.fill") return circled(pen, "exclamation");
    if (name == "info.circle.fill" || name == "info.circle") return circled(pen, "info");
    if (name.rfind("exclamationmark.triangle", 0) == 0) return triangle(pen);
    if (name == "hand.tap.fill") return hand(pen);
    if (name == "touchid") return fingerprint(pen);
    if (name == "eye") return eye(pen, false);
    if (name == "eye.slash") return eye(pen, true);
    if (name == "person.badge.key.fill") return person(pen);
    // Any other name: a plain badge, so a missing symbol still shows.
    circled(pen, "");
}

}  // namespace platform::declarative::detail
