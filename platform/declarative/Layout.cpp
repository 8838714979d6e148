/*
 * Sizes a node tree and assigns its frames in two steps. Measuring takes an offered width, which
 * may be infinite, and returns a size without changing the nodes; placing takes a rectangle and
 * writes the frames, measuring children again as it goes down. Both peel a node's layers from the
 * last added to the first and then handle the content by kind, so the two sides must agree on
 * every inset, gap and width. Only widths are offered: heights follow from the content unless a
 * frame fixes them.
 */
#include <OrvexSDKKit/platform/declarative/detail/Layout.h>

#include <algorithm>
#include <cmath>

#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/text/TextLayout.h>

namespace platform::declarative::detail {

namespace {

// Room around a button's label, by control size: horizontal, vertical.
Size buttonChrome(const Node& button) {
    // Measuring adds this room on both sides and placing insets the label by it, so both must get
    // it from here. A regular bordered button with a 40 by 16 label measures 60 by 24.
    if (button.buttonStyle == ButtonStyle::plain || button.buttonStyle == ButtonStyle::borderless) return {0, 0};
    switch (button.controlSize) {
        case ControlSize::mini: return {6, 1};
        case ControlSize::small: return {8, 2};
        case ControlSize::regular: return {10, 4};
        case ControlSize::large: return {14, 7};
    }
    return {10, 4};
}

double progressSide(ControlSize size) {
    switch (size) {
        case ControlSize::mini: return 10;
        case ControlSize::small: return 16;
        case ControlSize::regular: return 20;
        case ControlSize::large: return 32;
    }
    return 20;
}

// An infinite width means that nothing limits the node, so kinds that would fill the offer need a
// finite size to report instead.
double finiteOr(double width, double fallback) { return std::isfinite(width) ? width : fallback; }

bool isFlexible(const Node& node) {
    // Frames are checked from the innermost outwards, and the first that has a fixed width or an
    // infinite maximum decides. A spacer with a fixed width is therefore rigid, while a finite
    // maximum leaves the choice to the node's kind.
    for (const auto& layer : node.layers) {
        if (auto* frame = std::get_if<Frame>(&layer)) {
            if (frame->width) return false;
            if (frame->maxWidth && std::isinf(*frame->maxWidth)) return true;
        }
    }
    switch (node.kind) {
        case NodeKind::spacer:
        case NodeKind::textField:
        case NodeKind::secureField:
        case NodeKind::divider:
        case NodeKind::color:
        case NodeKind::scrollView: return true;
        case NodeKind::stack:
            // A row with room to give away takes all it is offered.
            if (node.axis != Axis::horizontal) return false;
            // One flexible child at any depth of nested rows is enough, so a row holding a spacer
            // stretches inside its parent row too.
            for (const auto& child : node.children)
                if (isFlexible(*child)) return true;
            return false;
        default: return false;
    }
}

Size measureText(const Node& node, double width) {
    auto font = fontFor(node.font);
    const double lineHeight = TextMeasurer::current()->lineHeight(*font);
    // Empty text has no width but still takes a line's height, so a label does not collapse while
    // its string is empty.
    if (node.string.empty()) return {0, lineHeight * (node.reservesLineSpace && node.lineLimit ? *node.lineLimit : 1)};
    auto lines = layOutLines(node.string, *font, finiteOr(width, 1e9));
    std::size_t shown = lines.size();
    // The lower bound keeps at least one line for a limit of zero or less, and stops a negative
    // limit from turning into a huge unsigned count.
    if (node.lineLimit) shown = std::min<std::size_t>(shown, static_cast<std::size_t>(std::max(1, *node.lineLimit)));
    double widest = 0;
    for (std::size_t line = 0; line < shown; ++line) widest = std::max(widest, lines[line].width());
    // Reserved rows affect only the height; the width still comes from the lines shown. One line
    // of text with a reserved limit of 3 is three lines tall.
    std::size_t rows = shown;
    if (node.reservesLineSpace && node.lineLimit) rows = static_cast<std::size_t>(*node.lineLimit);
    // The widest line is capped at the offer and then rounded up, so 33.2 becomes 34.
    return {std::ceil(std::min(widest, finiteOr(width, widest))), lineHeight * static_cast<double>(rows)};
}

// The widths an horizontal stack gives its children within `width`.
std::vector<double> rowWidths(const Node& row, double width) {
    std::vector<double> widths(row.children.size(), 0);
    // Gaps are taken off first, because no child may use them: three children with a spacing of 8
    // lose 16.
    double used = row.spacing * static_cast<double>(row.children.empty() ? 0 : row.children.size() - 1);
    std::size_t flexible = 0;
    // Rigid children are measured first, in order, each offered what the earlier ones left, so a
    // crowded row squeezes its later children. In a width of 200 with a spacing of 8, a text of 50
    // and a button of 60 around a spacer use 126 with the gaps.
    for (std::size_t i = 0; i < row.children.size(); ++i) {
        if (isFlexible(*row.children[i])) {
            ++flexible;
            continue;
        }
        widths[i] = measure(*row.children[i], std::max(0.0, width - used)).width;
        used += widths[i];
    }
    for (std::size_t i = 0; i < row.children.size(); ++i) {
        if (!isFlexible(*row.children[i])) continue;
        // Flexible children split the rest equally, so the spacer above gets 74 and two spacers
        // sharing 74 would get 37 each. The divisor cannot be zero, since this line is reached
        // only for a child counted in the first loop. An unbounded row has no rest to split, so
        // each child takes its own measured width.
        const double share = std::isfinite(width) ? std::max(0.0, (width - used) / static_cast<double>(flexible))
                                                  : infinity;
        widths[i] = std::isfinite(share) ? share : measure(*row.children[i], share).width;
    }
    return widths;
}

Size measureContent(const Node& node, double width) {
    switch (node.kind) {
        case NodeKind::stack: {
            Size size;
            if (node.axis == Axis::horizontal) {
                auto widths = rowWidths(node, width);
                for (std::size_t i = 0; i < node.children.size(); ++i) {
                    size.width += widths[i];
                    // Height depends on the final width, because text wraps, so it can only be
                    // measured once the row's widths are settled.
                    size.height = std::max(size.height, measure(*node.children[i], widths[i]).height);
                }
                size.width += node.spacing * static_cast<double>(node.children.empty() ? 0 : node.children.size() - 1);
                return size;
            }
            for (std::size_t i = 0; i < node.children.size(); ++i) {
                const Size child = measure(*node.children[i], width);
                size.width = std::max(size.width, child.width);
                if (node.axis == Axis::vertical) {
                    // Vertical stacks add heights and gaps while depth stacks keep the tallest:
                    // children of 20 and 30 with a spacing of 8 give 58 in one and 30 in the
                    // other.
                    size.height += child.height + (i > 0 ? node.spacing : 0);
                } else {
                    size.height = std::max(size.height, child.height);
                }
            }
            return size;
        }
        case NodeKind::text: return measureText(node, width);
        case NodeKind::image: {
            const double side = node.font.pointSize();
            return {side, side};
        }
        case NodeKind::shape: {
            // A shape asks for a square as wide as its offer; a frame around it is what makes it
            // oblong.
            const double side = finiteOr(width, 0);
            return {side, side};
        }
        case NodeKind::progress: {
            const double side = progressSide(node.controlSize);
            return {side, side};
        }
        case NodeKind::button: {
            const Size chrome = buttonChrome(node);
            Size label = node.children.empty() ? Size{} : measure(*node.children[0], width - 2 * chrome.width);
            return {label.width + 2 * chrome.width, label.height + 2 * chrome.height};
        }
        case NodeKind::textField:
        case NodeKind::secureField: {
            auto font = fontFor(node.font);
            return {finiteOr(width, 100), std::ceil(TextMeasurer::current()->lineHeight(*font)) + 8};
        }
        case NodeKind::scrollView: {
            // Reports the content's full height; it takes a frame with a height to make the view
            // shorter than what it scrolls.
            const Size content = node.children.empty() ? Size{} : measure(*node.children[0], width);
            return {finiteOr(width, content.width), content.height};
        }
        case NodeKind::divider: return {finiteOr(width, 0), 1};
        case NodeKind::color: return {finiteOr(width, 0), 0};
        case NodeKind::spacer:
        case NodeKind::empty: return {0, 0};
    }
    return {};
}

// The node measured with only its first `layers` layers.
Size measureWith(const Node& node, std::size_t layers, double width) {
    if (layers == 0) return measureContent(node, width);
    // The last layer added is the outermost, so it adjusts the offer before the inner layers see
    // it and the size after they return.
    const Layer& layer = node.layers[layers - 1];
    if (auto* padding = std::get_if<Padding>(&layer)) {
        const auto& insets = padding->insets;
        // The offer stops at zero but the insets are still added back, so padding of 8 inside a
        // width of 10 measures at least 16 wide.
        Size inner = measureWith(node, layers - 1, std::max(0.0, width - insets.left - insets.right));
        return {inner.width + insets.left + insets.right, inner.height + insets.top + insets.bottom};
    }
    if (auto* frame = std::get_if<Frame>(&layer)) {
        // A fixed width replaces the offer and a maximum caps it. With a maximum of 300, an offer
        // of 200 stays 200 and one of 500 becomes 300.
        double offered = frame->width ? *frame->width : width;
        if (frame->maxWidth) offered = std::min(offered, *frame->maxWidth);
        Size inner = measureWith(node, layers - 1, offered);
        // A fixed width is reported whatever the content needs. A maximum widens the content to
        // the capped offer, except when that is infinite and the content's own width stands.
        if (frame->width)
            inner.width = *frame->width;
        else if (frame->maxWidth && std::isfinite(offered))
            inner.width = std::max(inner.width, offered);
        if (frame->height) inner.height = *frame->height;
        return inner;
    }
    return measureWith(node, layers - 1, width);
}

void placeContent(Node& node, Rect rect) {
    // Kept apart from the outer frame because place centres overlays on it, inside any padding.
    node.contentFrame = rect;
    switch (node.kind) {
        case NodeKind::stack: {
            if (node.axis == Axis::horizontal) {
                // Uses the same split as measuring, now with the width actually granted.
                auto widths = rowWidths(node, rect.width());
                double x = rect.minX();
                for (std::size_t i = 0; i < node.children.size(); ++i) {
                    auto& child = *node.children[i];
                    const double height = measure(child, widths[i]).height;
                    double y = rect.minY();
                    if (node.verticalAlignment == VerticalAlignment::center) y += (rect.height() - height) / 2;
                    if (node.verticalAlignment == VerticalAlignment::bottom) y += rect.height() - height;
                    place(child, {x, y, widths[i], height});
                    x += widths[i] + node.spacing;
                }
                return;
            }
            double total = 0;
            std::vector<Size> sizes;
            for (std::size_t i = 0; i < node.children.size(); ++i) {
                sizes.push_back(measure(*node.children[i], rect.width()));
                total += sizes.back().height + (i > 0 ? node.spacing : 0);
            }
            // Spare height centres the whole column: 58 of content in 100 starts 21 down. Content
            // that is too tall starts at the top edge and runs over the bottom.
            double y = rect.minY() + (node.axis == Axis::vertical ? std::max(0.0, (rect.height() - total) / 2) : 0);
            for (std::size_t i = 0; i < node.children.size(); ++i) {
                const Size size = sizes[i];
                double x = rect.minX();
                if (node.horizontalAlignment == HorizontalAlignment::center) x += (rect.width() - size.width) / 2;
                if (node.horizontalAlignment == HorizontalAlignment::trailing) x += rect.width() - size.width;
                if (node.axis == Axis::vertical) {
                    place(*node.children[i], {x, y, size.width, size.height});
                    y += size.height + node.spacing;
                } else {
                    // Depth stacks centre each child on both axes and ignore the horizontal
                    // alignment worked out above.
                    place(*node.children[i],
                          {rect.minX() + (rect.width() - size.width) / 2,
                           rect.minY() + (rect.height() - size.height) / 2, size.width, size.height});
                }
            }
            return;
        }
        case NodeKind::button: {
            if (node.children.empty()) return;
            const Size chrome = buttonChrome(node);
            place(*node.children[0], rect.insetBy(chrome.width, chrome.height));
            return;
        }
        case NodeKind::scrollView: {
            if (node.children.empty()) return;
            const Size content = measure(*node.children[0], rect.width());
            // The content keeps its full height and may reach below the view's own rectangle.
            place(*node.children[0], {rect.minX(), rect.minY(), rect.width(), content.height});
            return;
        }
        default: return;
    }
}

void placeWith(Node& node, std::size_t layers, Rect rect) {
    if (layers == 0) {
        placeContent(node, rect);
        return;
    }
    // Each layer keeps the rectangle it received, so a background added before a padding gets the
    // inset one.
    node.layerFrames[layers - 1] = rect;
    const Layer& layer = node.layers[layers - 1];
    if (auto* padding = std::get_if<Padding>(&layer)) {
        const auto& insets = padding->insets;
        placeWith(node, layers - 1,
                  {rect.minX() + insets.left, rect.minY() + insets.top,
                   std::max(0.0, rect.width() - insets.left - insets.right),
                   std::max(0.0, rect.height() - insets.top - insets.bottom)});
        return;
    }
    if (auto* frame = std::get_if<Frame>(&layer)) {
        Size inner = measureWith(node, layers - 1, rect.width());
        // Content wider than the rectangle is cut to it, which keeps the alignment offsets below
        // from going negative.
        inner.width = std::min(inner.width, rect.width());
        if (frame->height) inner.height = std::min(inner.height, rect.height());
        double x = rect.minX();
        if (frame->alignment == HorizontalAlignment::center) x += (rect.width() - inner.width) / 2;
        if (frame->alignment == HorizontalAlignment::trailing) x += rect.width() - inner.width;
        // A fixed height keeps the content's own height for a scroll view's
        // clip; anything else fills it.
        const double height = node.kind == NodeKind::scrollView || node.kind == NodeKind::shape ? rect.height()
                                                                                                : inner.height;
        // Shapes fill the frame on both axes; measured alone, one in a frame 20 wide and 40 high
        // would stay a 20 by 20 square.
        const double width = node.kind == NodeKind::shape ? rect.width() : inner.width;
        placeWith(node, layers - 1, {x, rect.minY() + (rect.height() - height) / 2, width, height});
        return;
    }
    placeWith(node, layers - 1, rect);
}

}  // namespace

std::shared_ptr<Font> fontFor(const FontSpec& spec) {
    FontTraits traits;
    // Weights come down to two faces, and the trait must match the face name chosen from it.
    traits.bold = spec.isBold();
    return std::make_shared<Font>(traits.bold ? "SystemFont-Bold" : "SystemFont-Regular", spec.pointSize(),
                                  std::nullopt, traits);
}

Size measure(const Node& node, double width) { return measureWith(node, node.layers.size(), width); }

void place(Node& node, Rect rect) {
    node.frame = rect;
    // Sized before the descent because placeWith writes into it by index; a node placed again may
    // have gained layers.
    node.layerFrames.assign(node.layers.size(), rect);
    placeWith(node, node.layers.size(), rect);
    // Must follow placeWith, which sets the content frame that overlays are measured against and
    // centred on.
    for (const auto& overlay : node.overlays) {
        const Size size = measure(*overlay, node.contentFrame.width());
        place(*overlay, {node.contentFrame.midX() - size.width / 2, node.contentFrame.midY() - size.height / 2,
                         size.width, size.height});
    }
}

}  // namespace platform::declarative::detail
