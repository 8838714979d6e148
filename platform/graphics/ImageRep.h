#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <optional>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/CompositingOperation.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>

namespace platform {

class GraphicsContext;

// One rendition of an image's content: a bitmap, a vector drawing or a
// drawing handler, with a size in points.
class ORVEXSDKKIT_EXPORT ImageRep : public Object {
public:
    Size size() const { return size_; }
    void setSize(Size size) { size_ = size; }

    virtual std::int64_t pixelsWide() const = 0;
    virtual std::int64_t pixelsHigh() const = 0;
    // Vector renditions draw sharply at any size.
    virtual bool isVector() const { return false; }

    // Draws the part `from` (in this representation's points, origin at the
    // bottom left; the whole when absent) into `rect` of the context.
    virtual bool draw(GraphicsContext& context, const Rect& rect, std::optional<Rect> from,
                      CompositingOperation operation, double fraction) const = 0;

    // An independent copy: changing one never changes the other.
    virtual std::shared_ptr<ImageRep> copyRepresentation() const = 0;

protected:
    explicit ImageRep(Size size) : size_(size) {}
    ImageRep() = default;

private:
    Size size_{};
};

using ImageRepPtr = std::shared_ptr<ImageRep>;

}  // namespace platform
