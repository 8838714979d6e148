#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <vector>

#include <OrvexSDKKit/platform/graphics/CompositingOperation.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>

namespace platform {

// An outline of lines and cubic curves in points, filled or used as a clip
// by a graphics context.
class ORVEXSDKKIT_EXPORT BezierPath {
public:
    enum class ElementType { moveTo, lineTo, curveTo, closePath };
    struct Element {
        ElementType type;
        Point points[3];  // curveTo: two control points, then the end point
    };

    BezierPath() = default;
    static BezierPath rect(const Rect& rect);
    // Corners are quarter ellipses of the radii, each clamped to half the
    // rectangle's side; radii of 0 give the plain rectangle.
    static BezierPath roundedRect(const Rect& rect, double xRadius, double yRadius);
    // The ellipse inscribed in the rectangle, in four quarter curves.
    static BezierPath ovalInRect(const Rect& rect);

    void moveTo(Point point);
    void lineTo(Point point);
    void curveTo(Point end, Point control1, Point control2);
    void closePath();
    void append(const BezierPath& other);

    const std::vector<Element>& elements() const { return elements_; }
    bool isEmpty() const { return elements_.empty(); }
    WindingRule windingRule() const { return windingRule_; }
    void setWindingRule(WindingRule rule) { windingRule_ = rule; }
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width) { lineWidth_ = width; }

    // Fill, or intersect the clip of, the current graphics context; nothing
    // without one.
    void fill() const;
    // Strokes the outline in the context's stroke colour at lineWidth().
    void stroke() const;
    void addClip() const;

private:
    std::vector<Element> elements_;
    WindingRule windingRule_ = WindingRule::nonZero;
    double lineWidth_ = 1;
};

}  // namespace platform
