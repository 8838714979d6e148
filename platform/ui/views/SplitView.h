#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

// Panes side by side (vertical dividers) or one above the other, with a
// divider between each two. The panes are the subviews; adjustSubviews
// shares the room among them in proportion to their sizes.
class ORVEXSDKKIT_EXPORT SplitView : public View {
public:
    // The platform's raw values.
    enum class DividerStyle : std::int64_t { thick = 1, thin = 2, paneSplitter = 3 };

    using View::View;

    // Vertical: the dividers are vertical, the panes side by side.
    bool isVertical() const { return vertical_; }
    void setVertical(bool vertical);

    virtual DividerStyle dividerStyle() const { return dividerStyle_; }
    virtual void setDividerStyle(DividerStyle style);
    // 1 point for thin dividers, 9 for the others.
    virtual double dividerThickness() const;
    // The separator colour.
    virtual ColorPtr dividerColor() const;
    // Fills the divider's rectangle with the divider colour.
    virtual void drawDividerInRect(Rect rect);

    const std::vector<std::shared_ptr<View>>& arrangedSubviews() const { return subviews(); }
    void addArrangedSubview(const std::shared_ptr<View>& view);
    // Lays the panes out to fill the view, dividers between them, keeping
    // their proportions.
    void adjustSubviews();
    // Moves the divider to the position (along the split axis, from the
    // left or top); its neighbours give and take the room.
    void setPositionOfDivider(double position, std::size_t dividerIndex);
    // The rectangle of a divider; empty for one that does not exist.
    Rect dividerRect(std::size_t dividerIndex) const;
    std::size_t dividerCount() const { return subviews().empty() ? 0 : subviews().size() - 1; }

    // From an archive, the view's keys and then "vertical" and "dividerStyle"
    // (the raw value) through the setters, which subclasses may refine.
    void didDecode(ArchiveDecoder& decoder) override;

    bool isFlipped() const override { return true; }
    void setFrameSize(Size size) override;
    void draw(Rect dirtyRect, GraphicsContext& context) override;
    std::string className() const override { return "SplitView"; }

private:
    bool vertical_ = false;
    DividerStyle dividerStyle_ = DividerStyle::thick;
};

using SplitViewPtr = std::shared_ptr<SplitView>;

}  // namespace platform
