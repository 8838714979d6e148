#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>

namespace platform {

// A context that draws nothing and remembers what was drawn: each fill,
// stroke, clip, image and text with the colour, operation and arguments it
// was made with, so that tests can read what a view or cell draws.
class ORVEXSDKKIT_EXPORT RecordingGraphicsContext : public GraphicsContext {
public:
    enum class Kind { fillRect, fillPath, strokePath, clipRect, clipPath, drawBitmap, drawText };

    struct Operation {
        Kind kind = Kind::fillRect;
        // The rectangle filled, clipped, drawn into or holding the text;
        // for paths, the path's bounds.
        Rect rect;
        BezierPath path;
        // The fill colour (the stroke colour for strokes), as components.
        RGBA color;
        CompositingOperation operation = CompositingOperation::sourceOver;
        double lineWidth = 0;
        std::string text;
        std::string fontName;
        double pointSize = 0;
        // How wide the layout measured the text drawn.
        double textWidth = 0;
        double fraction = 1;
        // Where the context's origin was, and its scale, when drawing.
        Point translation;
        Size scale{1, 1};
    };

    explicit RecordingGraphicsContext(double backingScaleFactor = 1) : scaleFactor_(backingScaleFactor) {}

    const std::vector<Operation>& operations() const { return operations_; }
    // The operations of one kind, in order.
    std::vector<Operation> operationsOfKind(Kind kind) const;
    void clear() { operations_.clear(); }

    void saveGraphicsState() override;
    void restoreGraphicsState() override;
    CompositingOperation compositingOperation() const override { return state_.operation; }
    void setCompositingOperation(CompositingOperation operation) override { state_.operation = operation; }
    ImageInterpolation imageInterpolation() const override { return state_.interpolation; }
    void setImageInterpolation(ImageInterpolation interpolation) override { state_.interpolation = interpolation; }
    void setFillComponents(double red, double green, double blue, double alpha) override;
    void setStrokeComponents(double red, double green, double blue, double alpha) override;
    void translate(double dx, double dy) override;
    void scale(double sx, double sy) override;
    void fill(const Rect& rect) override { fill(rect, state_.operation); }
    void fill(const Rect& rect, CompositingOperation operation) override;
    void fill(const BezierPath& path) override;
    void stroke(const BezierPath& path, double lineWidth) override;
    void clip(const Rect& rect) override;
    void clip(const BezierPath& path) override;
    void draw(const Bitmap& bitmap, const Rect& destination, const Rect& source, CompositingOperation operation,
              double fraction) override;
    void drawText(const std::string& text, const std::string& fontName, double pointSize, const Rect& rect,
                  double width) override;
    void flush() override {}
    double backingScaleFactor() const override { return scaleFactor_; }

private:
    struct State {
        CompositingOperation operation = CompositingOperation::sourceOver;
        ImageInterpolation interpolation = ImageInterpolation::default_;
        RGBA fill{0, 0, 0, 1};
        RGBA stroke{0, 0, 0, 1};
        Point translation;
        Size scale{1, 1};
    };
    Operation& record(Kind kind, const Rect& rect, RGBA color, CompositingOperation operation);

    double scaleFactor_;
    State state_;
    std::vector<State> saved_;
    std::vector<Operation> operations_;
};

// Bounds of a path's points (control points included).
ORVEXSDKKIT_EXPORT Rect boundsOfPath(const BezierPath& path);

}  // namespace platform
