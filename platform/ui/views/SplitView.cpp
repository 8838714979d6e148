/*
 * Lays subviews out as panes along one axis and paints the dividers in the spaces between them.
 * The pane frames are the only record of the divider positions: adjustSubviews reads the current
 * sizes as proportions and writes new frames, while setPositionOfDivider changes two neighbours. A
 * moved divider therefore keeps its relative place when the view is resized.
 */
#include <OrvexSDKKit/platform/ui/views/SplitView.h>

#include <algorithm>

#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/controls/Cell.h>

namespace platform {

void SplitView::didDecode(ArchiveDecoder& decoder) {
    View::didDecode(decoder);
    if (auto vertical = decoder.decodeIfPresent<bool>("vertical")) setVertical(*vertical);
    if (auto style = decoder.decodeEnumIfPresent("dividerStyle", DividerStyle::paneSplitter, DividerStyle::thick))
        setDividerStyle(*style);
}

void SplitView::setVertical(bool vertical) {
    vertical_ = vertical;
    adjustSubviews();
}

void SplitView::setDividerStyle(DividerStyle style) {
    dividerStyle_ = style;
    adjustSubviews();
}

double SplitView::dividerThickness() const { return dividerStyle() == DividerStyle::thin ? 1 : 9; }

ColorPtr SplitView::dividerColor() const { return Color::separator(); }

void SplitView::drawDividerInRect(Rect rect) { drawing::fillRect(rect, *dividerColor()); }

void SplitView::addArrangedSubview(const std::shared_ptr<View>& view) {
    addSubview(view);
    adjustSubviews();
}

void SplitView::adjustSubviews() {
    const auto& panes = subviews();
    if (panes.empty()) return;
    // dividerThickness is virtual, so a negative value from an override is taken as 0.
    const double thickness = std::max(0.0, dividerThickness());
    const double length = vertical_ ? bounds().width() : bounds().height();
    const double room = std::max(0.0, length - thickness * double(panes.size() - 1));
    double total = 0;
    for (const auto& pane : panes) total += vertical_ ? pane->frame().width() : pane->frame().height();
    double position = 0;
    for (const auto& pane : panes) {
        const double old = vertical_ ? pane->frame().width() : pane->frame().height();
        // With a length of 209 and one divider of 9, the room is 200; panes of 100 and 300 become
        // 50 and 150, the second starting at 59. Equal shares apply only when the sizes add up to
        // 0, so a pane of size 0 beside sized ones stays at 0.
        const double share = total > 0 ? room * old / total : room / double(panes.size());
        pane->setFrame(vertical_ ? Rect{position, 0, share, bounds().height()}
                                 : Rect{0, position, bounds().width(), share});
        position += share + thickness;
    }
    setNeedsDisplay(true);
}

void SplitView::setPositionOfDivider(double position, std::size_t dividerIndex) {
    const auto& panes = subviews();
    // An index without a pane on both sides is ignored.
    if (dividerIndex + 1 >= panes.size()) return;
    auto& before = panes[dividerIndex];
    auto& after = panes[dividerIndex + 1];
    const double thickness = dividerThickness();
    Rect a = before->frame(), b = after->frame();
    const double start = vertical_ ? a.minX() : a.minY();
    const double end = vertical_ ? b.maxX() : b.maxY();
    // Both outer edges stay fixed. For panes from 0 to 50 and 59 to 209, a request of 300 becomes
    // 200, leaving the second pane at 209 with no width. The inner max keeps the limits in order
    // for std::clamp.
    position = std::clamp(position, start, std::max(start, end - thickness));
    if (vertical_) {
        before->setFrame({start, a.minY(), position - start, a.height()});
        after->setFrame({position + thickness, b.minY(), end - position - thickness, b.height()});
    } else {
        before->setFrame({a.minX(), start, a.width(), position - start});
        after->setFrame({b.minX(), position + thickness, b.width(), end - position - thickness});
    }
    setNeedsDisplay(true);
}

Rect SplitView::dividerRect(std::size_t dividerIndex) const {
    const auto& panes = subviews();
    if (dividerIndex + 1 >= panes.size()) return {};
    const Rect pane = panes[dividerIndex]->frame();
    const double thickness = dividerThickness();
    return vertical_ ? Rect{pane.maxX(), 0, thickness, bounds().height()}
                     : Rect{0, pane.maxY(), bounds().width(), thickness};
}

void SplitView::setFrameSize(Size size) {
    // Compared before the base call, which changes the frame. An unchanged size skips the layout.
    const bool changed = size != frame().size;
    View::setFrameSize(size);
    if (changed) adjustSubviews();
}

// Dividers draw into the current context, which the display pass has made
// the one it hands in.
void SplitView::draw(Rect, GraphicsContext&) {
    // Painting goes through the virtual drawDividerInRect, so a subclass can replace the look
    // without repeating the geometry.
    for (std::size_t index = 0; index < dividerCount(); ++index) drawDividerInRect(dividerRect(index));
}

}  // namespace platform
