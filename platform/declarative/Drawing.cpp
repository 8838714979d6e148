/*
 * Paints a laid-out node tree into a graphics context, each node before its children and its
 * overlays last. drawNode() moves and scales the context, paints the node's layers from the
 * outermost inwards, draws the content its kind calls for and then recurses. Opacity is not kept
 * in the context but multiplied down through the alpha arguments into each colour set, whereas
 * transforms and clips are context state, held between a save and a restore around each node.
 * Frames are only read here, so layout has to come first.
 */
#include <algorithm>
#include <cmath>

#include <OrvexSDKKit/platform/declarative/detail/Layout.h>
#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>
#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/text/TextLayout.h>

namespace platform::declarative::detail {

namespace {

void setFill(GraphicsContext& context, const Color& color, double alpha) {
    auto rgba = color.sRGBComponents();
    if (!rgba) return;
    // The colour's own alpha and the inherited one multiply: a colour of alpha 0.12 drawn at 0.5
    // comes out at 0.06.
    context.setFillComponents(rgba->red, rgba->green, rgba->blue, rgba->alpha * alpha);
}

void setStroke(GraphicsContext& context, const Color& color, double alpha) {
    auto rgba = color.sRGBComponents();
    if (!rgba) return;
    context.setStrokeComponents(rgba->red, rgba->green, rgba->blue, rgba->alpha * alpha);
}

BezierPath pathOf(const Shape& shape, const Rect& rect) {
    switch (shape.kind) {
        case ShapeKind::rectangle: return BezierPath::rect(rect);
        case ShapeKind::roundedRectangle: return BezierPath::roundedRect(rect, shape.cornerRadius, shape.cornerRadius);
        case ShapeKind::circle: {
            // The circle takes the shorter side and sits in the middle: in a rectangle 40 wide and
            // 20 high it is 20 across and starts 10 from the left edge.
            const double side = std::min(rect.width(), rect.height());
            return BezierPath::ovalInRect({rect.midX() - side / 2, rect.midY() - side / 2, side, side});
        }
    }
    return BezierPath::rect(rect);
}

// The colour the text and symbols of a node are drawn in: its own
// foreground, else the nearest one above (a prominent button's white label).
ColorPtr foregroundColor(const Node& node) {
    for (const Node* at = &node; at; at = at->parent) {
        // Tested before the foreground so that a prominent button without one of its own turns its
        // contents white, and the walk never gets to colours set above the button. A foreground
        // set on the button or on a node inside it still wins.
        if (at->kind == NodeKind::button && at != &node && !at->foreground) {
            if (at->buttonStyle == ButtonStyle::borderedProminent) return Color::white();
        }
        if (!at->foreground) continue;
        switch (at->foreground->kind) {
            case Foreground::Kind::primary: return Color::label();
            case Foreground::Kind::secondary: return Color::secondaryLabel();
            case Foreground::Kind::tertiary: return Color::tertiaryLabel();
            case Foreground::Kind::color: return at->foreground->color;
            case Foreground::Kind::tint:
                // The search starts at the node that asked for the tint, not at the one being
                // drawn, and falls back to the accent colour when no ancestor has one.
                for (const Node* tinted = at; tinted; tinted = tinted->parent)
                    if (tinted->tint) return tinted->tint;
                return Color::controlAccent();
        }
    }
    // Reached when nothing on the way up decided the colour. Only images then take the nearest
    // tint; text keeps the label colour.
    for (const Node* at = &node; at; at = at->parent)
        if (at->tint && node.kind == NodeKind::image) return at->tint;
    return Color::label();
}

std::string lineText(const std::u16string& units, const LineFragment& line) {
    // The fragment's location and length index UTF-16 units, so the piece is cut out before the
    // conversion to UTF-8; the same numbers would be wrong as byte offsets.
    return utf8(std::u16string_view(units).substr(static_cast<std::size_t>(line.characters.location),
                                                  static_cast<std::size_t>(line.characters.length)));
}

void drawLines(const std::string& string, const FontSpec& spec, std::optional<int> lineLimit, TextAlignment alignment,
               const Rect& rect, GraphicsContext& context) {
    auto font = fontFor(spec);
    // The width is kept at 1 or more, so a collapsed or negative rectangle still gives the layout
    // a positive width.
    auto lines = layOutLines(string, *font, std::max(1.0, rect.width()));
    const auto units = utf16(string);
    std::size_t shown = lines.size();
    // A limit of zero or less still shows one line. Text without lines keeps shown at 0, and the
    // loop draws nothing.
    if (lineLimit) shown = std::min<std::size_t>(shown, static_cast<std::size_t>(std::max(1, *lineLimit)));
    for (std::size_t i = 0; i < shown; ++i) {
        std::string piece = lineText(units, lines[i]);
        double width = lines[i].width();
        // Only the last visible line gets the ellipsis, and only when lines were left out: with
        // five lines and a limit of two, that is the line at i = 1. The measured width grows with
        // it because the context fits the glyphs to that width.
        if (i + 1 == shown && shown < lines.size()) {
            piece += "\u2026";
            width += TextMeasurer::current()->advance("\u2026", *font);
        }
        double x = rect.minX();
        if (alignment == TextAlignment::center) x += (rect.width() - lines[i].width()) / 2;
        if (alignment == TextAlignment::trailing) x += rect.width() - lines[i].width();
        // The line's box may use the whole rectangle; the context fits the
        // glyphs to the measured width.
        context.drawText(piece, font->fontName(), font->pointSize(),
                         {x, rect.minY() + lines[i].top, rect.maxX() - x + 4, lines[i].height}, width);
    }
}

void drawShadow(const Shadow& shadow, const Shape& shape, const Rect& rect, GraphicsContext& context, double alpha) {
    if (!shadow.color || !(shadow.radius > 0)) return;
    // Concentric fills fading outward stand in for a blur.
    const int rings = 8;
    // The rings run from largest to smallest and all cover the middle, so their faint fills add up
    // there and thin out towards the edge. With a radius of 8 the first ring reaches 4 beyond the
    // rectangle on each side and the last 0.5. Each has an eighth of the alpha, so with ordinary
    // source-over blending an opaque colour builds up to about 0.66 in the middle, not to 1.
    for (int ring = rings; ring >= 1; --ring) {
        const double spread = shadow.radius * ring / rings;
        Rect ringRect = rect.offsetBy(shadow.x, shadow.y).insetBy(-spread / 2, -spread / 2);
        Shape ringShape = shape;
        // The corner grows by as much as each side moves out, which keeps the rings concentric.
        // Only rounded rectangles use it.
        ringShape.cornerRadius += spread / 2;
        setFill(context, *shadow.color, alpha / rings);
        context.fill(pathOf(ringShape, ringRect));
    }
}

void drawButtonChrome(const Node& node, GraphicsContext& context, double alpha) {
    const double faded = node.isEnabled() ? alpha : alpha * 0.5;
    auto bezel = BezierPath::roundedRect(node.contentFrame, 6, 6);
    // Styles other than the three tested here draw no chrome, so just the button's children show.
    if (node.buttonStyle == ButtonStyle::borderedProminent) {
        setFill(context, *Color::controlAccent(), faded);
        context.fill(bezel);
    } else if (node.buttonStyle == ButtonStyle::bordered || node.buttonStyle == ButtonStyle::automatic) {
        setFill(context, *Color::sRGB(0, 0, 0, 0.06), faded);
        context.fill(bezel);
        setStroke(context, *Color::sRGB(0, 0, 0, 0.12), faded);
        context.stroke(bezel, 0.5);
    }
}

void drawField(const Node& node, GraphicsContext& context, double alpha) {
    const Rect rect = node.contentFrame;
    auto border = BezierPath::roundedRect(rect, 5, 5);
    setFill(context, *Color::white(), alpha);
    context.fill(border);
    // The ring's path lies 1.5 outside the field and is 3 wide, so it covers the band from the
    // field's edge to 3 beyond it; its corner radius is 5 + 1.5 to stay parallel. It is stroked
    // before the border, which therefore stays visible on top.
    if (node.isFocused()) {
        setStroke(context, *Color::controlAccent()->withAlphaComponent(0.6), alpha);
        context.stroke(BezierPath::roundedRect(rect.insetBy(-1.5, -1.5), 6.5, 6.5), 3);
    }
    setStroke(context, *Color::sRGB(0, 0, 0, 0.25), alpha);
    context.stroke(border, 1);
    const std::string contents = node.text();
    const Rect textRect = rect.insetBy(6, 4);
    // An empty field shows the node's own string as its prompt, in a fainter colour, and is then
    // finished.
    if (contents.empty()) {
        setFill(context, *Color::tertiaryLabel(), alpha);
        drawLines(node.string, node.font, 1, TextAlignment::leading, textRect, context);
        return;
    }
    std::string shown = contents;
    if (node.kind == NodeKind::secureField) {
        shown.clear();
        // One bullet for each counted character, not for each byte, so the length shown follows
        // the characters typed. The contents themselves are not passed on to be drawn.
        for (std::size_t i = characterCount(contents); i > 0; --i) shown += "\u2022";
    }
    setFill(context, *Color::label(), node.isEnabled() ? alpha : alpha * 0.5);
    drawLines(shown, node.font, 1, TextAlignment::leading, textRect, context);
}

void drawProgress(const Node& node, GraphicsContext& context, double alpha) {
    const Rect rect = node.contentFrame;
    const double radius = std::min(rect.width(), rect.height()) / 2;
    ColorPtr color = node.tint ? node.tint : Color::secondaryLabel();
    for (int spoke = 0; spoke < 8; ++spoke) {
        const double angle = spoke * M_PI / 4;
        BezierPath line;
        line.moveTo({rect.midX() + std::cos(angle) * radius * 0.45, rect.midY() + std::sin(angle) * radius * 0.45});
        line.lineTo({rect.midX() + std::cos(angle) * radius * 0.95, rect.midY() + std::sin(angle) * radius * 0.95});
        // The spokes brighten in turn from 0.25 of the alpha at spoke 0 to the full alpha at spoke
        // 7. No time enters into it, so the same node gives the same picture on each call.
        setStroke(context, *color, alpha * (0.25 + 0.75 * spoke / 7.0));
        // The stroke scales with the radius, 1.8 at a radius of 10, but stays at least 1.5 so that
        // small indicators remain visible.
        context.stroke(line, std::max(1.5, radius * 0.18));
    }
}

}  // namespace

void drawNode(const Node& node, GraphicsContext& context, double alpha) {
    const double opacity = alpha * node.opacity;
    // A fully transparent node is skipped with its whole subtree, unless it has overlays: those
    // are drawn with the caller's alpha and may still be visible. Leaving here, before the state
    // is saved, keeps saves and restores paired.
    if (opacity <= 0 && node.overlays.empty()) return;
    context.saveGraphicsState();
    // The offset is applied before the scale, so the node's own scale does not enlarge or shrink
    // the distance it moves.
    if (node.geometryEffect) {
        const Point offset = node.geometryEffect->offset();
        context.translate(offset.x, offset.y);
    }
    if (node.scale != 1) {
        const Rect rect = node.frame;
        // Moving the centre to the origin, scaling and moving back keeps the centre of the frame
        // in place. Without the two moves the node would also drift towards or away from the
        // origin.
        context.translate(rect.midX(), rect.midY());
        context.scale(node.scale, node.scale);
        context.translate(-rect.midX(), -rect.midY());
    }
    // Outermost layer first: what lies behind is drawn before what it wraps.
    for (std::size_t i = node.layers.size(); i-- > 0;) {
        // A layer without a frame of its own falls back to the node's frame, so the index stays in
        // range when there are fewer frames than layers.
        const Rect rect = i < node.layerFrames.size() ? node.layerFrames[i] : node.frame;
        const Layer& layer = node.layers[i];
        if (auto* shadow = std::get_if<Shadow>(&layer)) {
            // The shadow falls from the shape the inner layers clip to.
            Shape shape;
            // Later matches overwrite earlier ones, so the clip closest to the shadow decides its
            // outline; with none, the default shape is used.
            for (std::size_t inner = 0; inner < i; ++inner)
                if (auto* clip = std::get_if<Clip>(&node.layers[inner])) shape = clip->shape;
            drawShadow(*shadow, shape, rect, context, opacity);
        } else if (auto* background = std::get_if<Background>(&layer)) {
            if (background->fill == Background::Fill::regularMaterial) {
                setFill(context, *Color::sRGB(0.965, 0.965, 0.97, 0.96), opacity);
            } else if (background->color) {
                setFill(context, *background->color, opacity);
            } else {
                continue;
            }
            context.fill(pathOf(background->shape, rect));
        } else if (auto* clip = std::get_if<Clip>(&layer)) {
            // The clip stays in force until the restore at the end, so it cuts the layers further
            // in, the content, the children and the overlays. Shadows and backgrounds of layers
            // further out are already painted and keep their full extent.
            context.clip(pathOf(clip->shape, rect));
        }
    }
    switch (node.kind) {
        case NodeKind::text:
            setFill(context, *foregroundColor(node), node.isEnabled() ? opacity : opacity * 0.5);
            drawLines(node.string, node.font, node.lineLimit, node.multilineAlignment, node.contentFrame, context);
            break;
        case NodeKind::image:
            drawSymbol(node.string, node.contentFrame, *foregroundColor(node), opacity, context);
            break;
        case NodeKind::shape:
            if (node.fill) {
                setFill(context, *node.fill, opacity);
                context.fill(pathOf(node.shape, node.contentFrame));
            }
            break;
        case NodeKind::color:
            if (node.fill) {
                setFill(context, *node.fill, opacity);
                context.fill(node.contentFrame);
            }
            break;
        case NodeKind::divider:
            setFill(context, *Color::separator(), opacity);
            context.fill({node.contentFrame.minX(), node.contentFrame.minY(), node.contentFrame.width(), 1});
            break;
        case NodeKind::progress: drawProgress(node, context, opacity); break;
        case NodeKind::button: drawButtonChrome(node, context, opacity); break;
        case NodeKind::textField:
        case NodeKind::secureField: drawField(node, context, opacity); break;
        // A scroll view draws nothing itself; it only keeps what follows within its visible area.
        case NodeKind::scrollView: context.clip(node.contentFrame); break;
        default: break;
    }
    // A disabled button passes 0.6 of its opacity to its children, while its chrome was drawn at
    // half.
    const double childOpacity = node.kind == NodeKind::button && !node.isEnabled() ? opacity * 0.6 : opacity;
    for (const auto& child : node.children) drawNode(*child, context, childOpacity);
    // Overlays come after the node's own opacity, as they are applied to it.
    for (const auto& overlay : node.overlays) drawNode(*overlay, context, alpha);
    context.restoreGraphicsState();
}

}  // namespace platform::declarative::detail
