/*
 * Plain value types for geometry, with rectangle arithmetic that returns new values and leaves its
 * operands alone. A rectangle is stored as origin and size and is never normalised, so a negative
 * size is kept and simply counts as empty.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <algorithm>

namespace platform {

// Geometry in points. Origins are at the bottom left unless a view is flipped.
struct ORVEXSDKKIT_EXPORT Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct ORVEXSDKKIT_EXPORT Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct ORVEXSDKKIT_EXPORT EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

struct ORVEXSDKKIT_EXPORT Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    constexpr Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}

    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }

    // Both sides move, so the size loses twice the inset: {0, 0, 10, 10} inset by 2 and 3 gives
    // {2, 3, 6, 4}. Too large an inset leaves a negative size, which isEmpty reports.
    Rect insetBy(double dx, double dy) const {
        return {origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy};
    }
    Rect offsetBy(double dx, double dy) const { return {origin.x + dx, origin.y + dy, size.width, size.height}; }
    // Half-open: with x from 0 to 10, a point at 0 is inside and one at 10 is not.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    Rect intersection(const Rect& other) const {
        double x0 = std::max(minX(), other.minX()), y0 = std::max(minY(), other.minY());
        double x1 = std::min(maxX(), other.maxX()), y1 = std::min(maxY(), other.maxY());
        // Rectangles that merely touch give the zero rectangle at the origin, not one on the
        // shared edge.
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    Rect unionWith(const Rect& other) const {
        // An empty rectangle adds nothing, wherever its origin lies.
        if (isEmpty()) return other;
        if (other.isEmpty()) return *this;
        double x0 = std::min(minX(), other.minX()), y0 = std::min(minY(), other.minY());
        double x1 = std::max(maxX(), other.maxX()), y1 = std::max(maxY(), other.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
