#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>

#include <OrvexSDKKit/platform/graphics/ImageRep.h>

namespace platform {

// A vector rendition, the model's form of a PDF page: drawing code over a
// bounds rectangle, sharp at any size. PDF documents themselves are not
// parsed; whoever has the page's content supplies it as drawing code.
class ORVEXSDKKIT_EXPORT PDFImageRep : public ImageRep {
public:
    // Draws the page in the bounds' coordinates (points, bottom-left origin).
    using Drawing = std::function<void(GraphicsContext&)>;

    PDFImageRep(Rect bounds, Drawing drawing);

    const Rect& bounds() const { return bounds_; }
    std::int64_t pixelsWide() const override;
    std::int64_t pixelsHigh() const override;
    bool isVector() const override { return true; }
    bool draw(GraphicsContext& context, const Rect& rect, std::optional<Rect> from, CompositingOperation operation,
              double fraction) const override;
    std::shared_ptr<ImageRep> copyRepresentation() const override;
    std::string className() const override { return "PDFImageRep"; }

private:
    Rect bounds_;
    Drawing drawing_;
};

// Content produced on demand: the handler draws into the current graphics
// context, given the rectangle to fill, and reports whether it drew. It has
// no pixels of its own (its pixel size is 0 by 0).
class ORVEXSDKKIT_EXPORT CustomImageRep : public ImageRep {
public:
    using DrawingHandler = std::function<bool(const Rect&)>;

    CustomImageRep(Size size, bool flipped, DrawingHandler handler);

    bool isFlipped() const { return flipped_; }
    std::int64_t pixelsWide() const override { return 0; }
    std::int64_t pixelsHigh() const override { return 0; }
    bool isVector() const override { return true; }
    bool draw(GraphicsContext& context, const Rect& rect, std::optional<Rect> from, CompositingOperation operation,
              double fraction) const override;
    std::shared_ptr<ImageRep> copyRepresentation() const override;
    std::string className() const override { return "CustomImageRep"; }

private:
    bool flipped_;
    DrawingHandler handler_;
};

}  // namespace platform
