#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/values/Range.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>

namespace platform {

// The area text is laid out in: lines as wide as the container less the
// padding at each end.
class ORVEXSDKKIT_EXPORT TextContainer : public Object {
public:
    explicit TextContainer(Size size = {1.0e7, 1.0e7}) : size_(size) {}

    Size size() const { return size_; }
    void setSize(Size size) { size_ = size; }
    double lineFragmentPadding() const { return lineFragmentPadding_; }
    void setLineFragmentPadding(double padding) { lineFragmentPadding_ = padding; }

private:
    Size size_;
    double lineFragmentPadding_ = 5;
};

using TextContainerPtr = std::shared_ptr<TextContainer>;

// Lays a text in one font out in its first text container, in the
// container's coordinates (top left origin, y downward).
class ORVEXSDKKIT_EXPORT LayoutManager : public Object {
public:
    const std::string& text() const { return text_; }
    FontPtr font() const { return font_; }
    void setText(std::string text, FontPtr font);

    const std::vector<TextContainerPtr>& textContainers() const { return containers_; }
    void addTextContainer(const TextContainerPtr& container) { containers_.push_back(container); }

    // The rectangles that cover the characters, one per line they touch.
    // With a selection (a selected range whose location is not notFound),
    // every line but the last reaches the end of its line fragment, as a
    // selection highlight does. Nothing when the range lies beyond the text
    // or the container is not where this manager lays its text out.
    std::vector<Rect> rectArrayForCharacterRange(Range characterRange, Range selectedCharacterRange,
                                                 const TextContainer& container) const;
    // The character under the point (container coordinates), or the nearest
    // one: a point above, below or beside the text picks the closest line
    // and the closest character on it. notFound for an empty text or
    // another container.
    std::int64_t characterIndexForPoint(Point point, const TextContainer& container) const;

private:
    std::string text_;
    FontPtr font_ = Font::systemFont(0);
    std::vector<TextContainerPtr> containers_;
};

using LayoutManagerPtr = std::shared_ptr<LayoutManager>;

}  // namespace platform
