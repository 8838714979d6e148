#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Bitmap.h>
#include <OrvexSDKKit/platform/graphics/CompositingOperation.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/graphics/ImageRep.h>

namespace platform {

class Bundle;
class GraphicsContext;
class Image;
using ImagePtr = std::shared_ptr<Image>;

// An image: a size in points, a template flag and an ordered list of
// representations (bitmaps, vector drawings, drawing handlers) of the same
// picture at different resolutions.
class ORVEXSDKKIT_EXPORT Image : public Object {
public:
    Image() = default;
    explicit Image(Size size) : size_(size), sizeSet_(true) {}

    // Bytes in any format the bitmap decoder reads (PNG, TIFF, JPEG); the
    // image takes the size the data declares. Nothing when they are no image.
    static ImagePtr withData(const Data& data);
    static ImagePtr contentsOfFile(const std::string& path);
    // Content drawn on demand by the handler (see CustomImageRep).
    static ImagePtr withDrawingHandler(Size size, bool flipped, std::function<bool(const Rect&)> handler);
    // The image registered under the name (setName), else the main bundle's
    // image resource of that name, else one of the system's standard images
    // (standardStatusNone, standardShareTemplate, standardApplicationIcon),
    // loaded once and kept: asking twice gives the same image. The
    // application's icon is always there: without one of its own, the
    // system's generic application icon.
    static ImagePtr named(const std::string& name);
    static constexpr const char* standardStatusNone = "NSStatusNone";
    static constexpr const char* standardShareTemplate = "NSShareTemplate";
    static constexpr const char* standardApplicationIcon = "NSApplicationIcon";

    // The bundle's image resource: "name" or "name.ext" in the bundle's
    // resources; nothing when there is none or it is no image.
    static ImagePtr fromBundleResource(const Bundle& bundle, const std::string& name);

    // The size set on the image; while none was set, the first
    // representation's size.
    Size size() const;
    void setSize(Size size) {
        size_ = size;
        sizeSet_ = true;
    }
    bool isTemplate() const { return template_; }
    void setTemplate(bool value) { template_ = value; }
    const std::string& name() const { return name_; }
    // Also registers the image under the name for named(), unless another
    // image holds the name; an empty name gives up the registration.
    void setName(std::string name);

    const std::vector<ImageRepPtr>& representations() const { return representations_; }
    void addRepresentation(ImageRepPtr representation);
    void removeRepresentation(const ImageRepPtr& representation);
    void removeAllRepresentations() { representations_.clear(); }

    // The representation that suits drawing into `rect` (points) of the
    // context (one pixel per point without a context): a bitmap of exactly
    // the needed pixels, else a vector one, else the smallest bitmap that is
    // large enough, else the largest bitmap, else the first one.
    ImageRepPtr bestRepresentation(const Rect& rect, const GraphicsContext* context = nullptr) const;

    // Draws the part `from` of the image (its points; all when absent) into
    // `rect` of the current graphics context. Nothing without a current
    // context or a representation.
    bool draw(const Rect& rect, std::optional<Rect> from = std::nullopt,
              CompositingOperation operation = CompositingOperation::sourceOver, double fraction = 1.0) const;

    // Drawing into the image: between the two calls the current context
    // draws into a new bitmap of the image's size at the main screen's
    // scale, which then replaces the representations. The caller's context
    // is current again afterwards, and also when drawing the image's own
    // representations into the new bitmap throws.
    void lockFocus();
    void unlockFocus();

    // The pixels of the image drawn into the rectangle (its own bounds when
    // absent), at the context's scale or one pixel per point: a bitmap of
    // exactly that size is handed out as it is, anything else is drawn.
    // Nothing for an image without representations or an empty rectangle.
    BitmapPtr cgImage(std::optional<Rect> proposedRect = std::nullopt, const GraphicsContext* context = nullptr) const;

    // A copy that shares nothing mutable with this image: the same size,
    // flag and name, copies of the representations.
    virtual std::shared_ptr<Object> copy() const;
    std::string className() const override { return "Image"; }

protected:
    void copyStateTo(Image& other) const;

private:
    struct Focus;

    Size size_{};
    bool sizeSet_ = false;
    bool template_ = false;
    std::string name_;
    std::vector<ImageRepPtr> representations_;
    std::shared_ptr<Focus> focus_;
};

}  // namespace platform
