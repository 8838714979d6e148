#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/graphics/Bitmap.h>
#include <OrvexSDKKit/platform/graphics/CompositingOperation.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>

namespace platform {

class BitmapImageRep;
class Color;

// A place to draw, in points with the origin at the bottom left. Each thread
// has its own current context, which drawing code without an explicit
// context (images, paths) draws into.
class ORVEXSDKKIT_EXPORT GraphicsContext {
public:
    virtual ~GraphicsContext() = default;

    static std::shared_ptr<GraphicsContext> current();
    static void setCurrent(std::shared_ptr<GraphicsContext> context);
    // Remember the current context and its drawing state; the matching
    // restore reinstates both, so drawing code can switch contexts and leave
    // its caller's as it was.
    static void saveCurrentGraphicsState();
    static void restoreCurrentGraphicsState();

    // Drawing state: clip, transformation, fill colour, compositing
    // operation and interpolation.
    virtual void saveGraphicsState() = 0;
    virtual void restoreGraphicsState() = 0;

    virtual CompositingOperation compositingOperation() const = 0;
    virtual void setCompositingOperation(CompositingOperation operation) = 0;
    virtual ImageInterpolation imageInterpolation() const = 0;
    virtual void setImageInterpolation(ImageInterpolation interpolation) = 0;
    // Straight (not premultiplied) red, green, blue and alpha, each 0 to 1.
    virtual void setFillComponents(double red, double green, double blue, double alpha) = 0;
    // The colour's sRGB components (a dynamic colour as the current drawing
    // appearance shows it); a pattern colour, which has none, leaves the fill
    // colour as it is and returns false.
    bool setFillColor(const Color& color);
    // The colour lines are stroked in, as the fill colour is set.
    virtual void setStrokeComponents(double red, double green, double blue, double alpha) = 0;
    bool setStrokeColor(const Color& color);

    virtual void translate(double dx, double dy) = 0;
    virtual void scale(double sx, double sy) = 0;

    virtual void fill(const Rect& rect) = 0;  // with the context's compositing operation
    virtual void fill(const Rect& rect, CompositingOperation operation) = 0;
    virtual void fill(const BezierPath& path) = 0;
    // Strokes the outline with lines `lineWidth` points wide, centred on it.
    virtual void stroke(const BezierPath& path, double lineWidth) = 0;
    virtual void clip(const Rect& rect) = 0;
    virtual void clip(const BezierPath& path) = 0;
    // Draws the part `source` of the bitmap (in its pixels, top-left origin)
    // into `destination`, at opacity `fraction`.
    virtual void draw(const Bitmap& bitmap, const Rect& destination, const Rect& source, CompositingOperation operation,
                      double fraction) = 0;
    // One line of text in the fill colour, in a font family at a size in
    // points; the line box's top left is the rectangle's top left (its
    // maximum y, or minimum y in a flipped coordinate system), and nothing
    // shows outside the rectangle. `width` is the advance the text layout
    // measured for the line: the line covers exactly that much from the
    // rectangle's left edge, so it ends where the layout has it end (0 or
    // less: the faces' own advance).
    virtual void drawText(const std::string& text, const std::string& fontName, double pointSize, const Rect& rect,
                          double width) = 0;
    virtual void flush() = 0;

    // Device pixels per point.
    virtual double backingScaleFactor() const = 0;
};

using GraphicsContextPtr = std::shared_ptr<GraphicsContext>;

// Real pixels: a context that draws into a bitmap with the drawing library.
class ORVEXSDKKIT_EXPORT BitmapGraphicsContext : public GraphicsContext {
public:
    // Draws into `bitmap`, whose extent is `pointSize` points (its pixel size
    // when that is empty).
    static std::shared_ptr<BitmapGraphicsContext> create(BitmapPtr bitmap, Size pointSize);
    // Draws into the representation's pixels over its size in points.
    static std::shared_ptr<BitmapGraphicsContext> create(const BitmapImageRep& representation);
    ~BitmapGraphicsContext() override;

    const BitmapPtr& bitmap() const { return bitmap_; }

    void saveGraphicsState() override;
    void restoreGraphicsState() override;
    CompositingOperation compositingOperation() const override { return state_.operation; }
    void setCompositingOperation(CompositingOperation operation) override { state_.operation = operation; }
    ImageInterpolation imageInterpolation() const override { return state_.interpolation; }
    void setImageInterpolation(ImageInterpolation interpolation) override { state_.interpolation = interpolation; }
    void setFillComponents(double red, double green, double blue, double alpha) override;
    void translate(double dx, double dy) override;
    void scale(double sx, double sy) override;
    void fill(const Rect& rect) override;
    void fill(const Rect& rect, CompositingOperation operation) override;
    void fill(const BezierPath& path) override;
    void setStrokeComponents(double red, double green, double blue, double alpha) override;
    void stroke(const BezierPath& path, double lineWidth) override;
    void drawText(const std::string& text, const std::string& fontName, double pointSize, const Rect& rect,
                  double width) override;
    void clip(const Rect& rect) override;
    void clip(const BezierPath& path) override;
    void draw(const Bitmap& bitmap, const Rect& destination, const Rect& source, CompositingOperation operation,
              double fraction) override;
    void flush() override;
    double backingScaleFactor() const override { return scaleFactor_; }

    struct Private;
    BitmapGraphicsContext(BitmapPtr bitmap, Size pointSize);

private:
    struct State {
        CompositingOperation operation = CompositingOperation::sourceOver;
        ImageInterpolation interpolation = ImageInterpolation::default_;
        double fill[4] = {0, 0, 0, 1};
        double stroke[4] = {0, 0, 0, 1};
    };
    void fillCurrentPath(CompositingOperation operation, WindingRule rule);

    BitmapPtr bitmap_;
    double scaleFactor_ = 1;
    std::unique_ptr<Private> private_;
    State state_;
    std::vector<State> savedStates_;
};

}  // namespace platform
