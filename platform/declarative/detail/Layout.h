#pragma once

#include <OrvexSDKKit/platform/declarative/Node.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>

namespace platform {
class Font;
class GraphicsContext;
}  // namespace platform

namespace platform::declarative::detail {

// The size the node takes when offered `width` (infinity: as wide as it
// likes); heights are never constrained.
Size measure(const Node& node, double width);
// Gives the node and everything under it their frames, the node's outer
// rectangle being `rect`.
void place(Node& node, Rect rect);
// The font that measures and draws the node's text.
std::shared_ptr<Font> fontFor(const FontSpec& spec);
// Draws the laid-out node and its children; `alpha` is the opacity of
// everything around it.
void drawNode(const Node& node, GraphicsContext& context, double alpha);
// A symbol image of the name, tinted, within the rectangle.
void drawSymbol(const std::string& name, const Rect& rect, const Color& tint, double alpha, GraphicsContext& context);

}  // namespace platform::declarative::detail
