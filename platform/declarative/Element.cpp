/*
 * Builds a tree of shared nodes that layout later measures and places. Free functions each create
 * one node and hang their children's nodes under it; modifiers change that node in place and
 * return the same element, so calls chain. A copied Element points at the same node, so changes
 * show through both copies. Some modifiers overwrite a field, some append to an ordered list where
 * the order of calls matters, and some combine with the value already there.
 */
#include <OrvexSDKKit/platform/declarative/Element.h>

namespace platform::declarative {

namespace {

// Nodes must be owned by a shared_ptr because the searches in Node call shared_from_this.
Element make(NodeKind kind) { return Element(std::make_shared<Node>(kind)); }

Element stack(Axis axis, std::vector<Element> children) {
    auto element = make(NodeKind::stack);
    element.node()->axis = axis;
    // Shares the children's nodes instead of copying them, and leaves their parent pointers alone;
    // linkParents sets those once the tree is built.
    for (auto& child : children) element.node()->children.push_back(child.node());
    return element;
}

}  // namespace

Element& Element::font(TextStyle style) {
    node_->font.style = style;
    return *this;
}

Element& Element::font(double pointSize) {
    // FontSpec::pointSize prefers a style over a size, so a style left in place would hide the new
    // size: after font(TextStyle::title3), font(18) would still give 15.
    node_->font.style.reset();
    node_->font.size = pointSize;
    return *this;
}

Element& Element::fontWeight(FontWeight weight) {
    node_->font.weight = weight;
    return *this;
}

Element& Element::foreground(Foreground style) {
    node_->foreground = std::move(style);
    return *this;
}

Element& Element::tint(ColorPtr color) {
    node_->tint = std::move(color);
    return *this;
}

Element& Element::lineLimit(int lines, bool reservesSpace) {
    node_->lineLimit = lines;
    // Overwritten on each call, so lineLimit(2, true) followed by lineLimit(3) no longer reserves
    // room. While it is on, measureText counts the full limit in rows even when the text has
    // fewer.
    node_->reservesLineSpace = reservesSpace;
    return *this;
}

Element& Element::multilineTextAlignment(TextAlignment alignment) {
    node_->multilineAlignment = alignment;
    return *this;
}

Element& Element::truncationMode(Truncation truncation) {
    node_->truncation = truncation;
    return *this;
}

Element& Element::padding(std::uint32_t edges, double amount) {
    // Edges missing from the mask keep their default. Each call adds its own layer, so amounts add
    // up: padding(8) and then padding(Edge::top, 4) gives 12 at the top and 8 elsewhere.
    EdgeInsets insets;
    if (edges & Edge::top) insets.top = amount;
    if (edges & Edge::leading) insets.left = amount;
    if (edges & Edge::bottom) insets.bottom = amount;
    if (edges & Edge::trailing) insets.right = amount;
    node_->layers.emplace_back(Padding{insets});
    return *this;
}

Element& Element::frame(std::optional<double> width, std::optional<double> height, HorizontalAlignment alignment) {
    node_->layers.emplace_back(Frame{width, height, std::nullopt, alignment});
    return *this;
}

Element& Element::frame(double maxWidth, HorizontalAlignment alignment) {
    // An infinite maxWidth also makes isFlexible give the element a share of a row's spare width;
    // a finite one leaves that to the node's kind.
    node_->layers.emplace_back(Frame{std::nullopt, std::nullopt, maxWidth, alignment});
    return *this;
}

Element& Element::overlay(Element content) {
    // Overlays stay out of the layer list, so they add nothing to the measured size; place centres
    // them on the content frame once that is known.
    node_->overlays.push_back(content.node());
    return *this;
}

Element& Element::background(ColorPtr color, Shape shape) {
    // Covers what the layers before it cover: added after padding(8) its frame includes the
    // padding, added before it the frame is 8 smaller on each side.
    node_->layers.emplace_back(Background{Background::Fill::color, std::move(color), shape, false});
    return *this;
}

Element& Element::backgroundMaterial(bool ignoresSafeArea) {
    node_->layers.emplace_back(
        Background{Background::Fill::regularMaterial, nullptr, Shape::rectangle(), ignoresSafeArea});
    return *this;
}

Element& Element::shadow(ColorPtr color, double radius, double x, double y) {
    node_->layers.emplace_back(Shadow{std::move(color), radius, x, y});
    return *this;
}

Element& Element::clipShape(Shape shape) {
    node_->layers.emplace_back(Clip{shape});
    return *this;
}

Element& Element::mask(GradientMask gradient) {
    node_->layers.emplace_back(std::move(gradient));
    return *this;
}

Element& Element::opacity(double value) {
    // Multiplied, so repeated calls compound: 0.5 applied twice leaves 0.25. The same goes for
    // scaleEffect, which layout does not read, so frames stay unscaled.
    node_->opacity *= value;
    return *this;
}

Element& Element::scaleEffect(double value) {
    node_->scale *= value;
    return *this;
}

Element& Element::geometryEffect(GeometryEffect effect) {
    node_->geometryEffect = std::move(effect);
    return *this;
}

Element& Element::disabled(bool isDisabled) {
    // Sticky: once disabled, a later disabled(false) on the same node does not enable it again.
    node_->disabled = node_->disabled || isDisabled;
    return *this;
}

Element& Element::allowsHitTesting(bool allows) {
    // One false is enough here, and a later true cannot restore hit testing.
    node_->allowsHitTesting = node_->allowsHitTesting && allows;
    return *this;
}

Element& Element::buttonStyle(ButtonStyle style) {
    node_->buttonStyle = style;
    return *this;
}

Element& Element::controlSize(ControlSize size) {
    node_->controlSize = size;
    return *this;
}

Element& Element::keyboardShortcut(KeyboardShortcut shortcut) {
    node_->shortcut = shortcut;
    return *this;
}

Element& Element::scrollEdgeEffectSoft() {
    node_->softScrollEdges = true;
    return *this;
}

Element& Element::onSubmit(std::function<void()> action) {
    node_->onSubmit = std::move(action);
    return *this;
}

Element& Element::focused(FocusLink link) {
    node_->focus = std::move(link);
    return *this;
}

Element& Element::accessibilityIdentifier(std::string identifier) {
    node_->accessibility.identifier = std::move(identifier);
    return *this;
}

Element& Element::accessibilityLabel(std::string label) {
    // An explicit label replaces whatever spokenLabel would gather from the children; an empty one
    // silences the subtree.
    node_->accessibility.label = std::move(label);
    return *this;
}

Element& Element::accessibilityHidden(bool hidden) {
    node_->accessibility.hidden = node_->accessibility.hidden || hidden;
    return *this;
}

Element& Element::accessibilityHeader() {
    node_->accessibility.isHeader = true;
    return *this;
}

Element& Element::accessibilityCombine() {
    node_->accessibility.combinesChildren = true;
    return *this;
}

Element vstack(HorizontalAlignment alignment, double spacing, std::vector<Element> children) {
    auto element = stack(Axis::vertical, std::move(children));
    element.node()->horizontalAlignment = alignment;
    element.node()->spacing = spacing;
    return element;
}

Element hstack(VerticalAlignment alignment, double spacing, std::vector<Element> children) {
    auto element = stack(Axis::horizontal, std::move(children));
    element.node()->verticalAlignment = alignment;
    element.node()->spacing = spacing;
    return element;
}

// Sets neither alignment nor spacing, since placement centres the children on both axes and puts
// no gaps between them.
Element zstack(std::vector<Element> children) { return stack(Axis::depth, std::move(children)); }

Element text(std::string string) {
    auto element = make(NodeKind::text);
    element.node()->string = std::move(string);
    return element;
}

Element image(std::string systemName) {
    auto element = make(NodeKind::image);
    // spokenLabel takes strings from texts and input fields only, so a symbol's name is not
    // spoken; it needs an accessibilityLabel to be heard.
    element.node()->string = std::move(systemName);
    return element;
}

Element shape(Shape shape, ColorPtr fill) {
    auto element = make(NodeKind::shape);
    element.node()->shape = shape;
    element.node()->fill = std::move(fill);
    return element;
}

Element progress() { return make(NodeKind::progress); }

Element button(Element label, std::function<void()> action, std::optional<ButtonRole> role) {
    auto element = make(NodeKind::button);
    element.node()->children.push_back(label.node());
    element.node()->action = std::move(action);
    element.node()->role = role;
    return element;
}

namespace {

Element field(NodeKind kind, std::string placeholder, Binding<std::string> text) {
    auto element = make(kind);
    // The string holds the placeholder while the typed contents live behind the binding;
    // spokenLabel and describe rely on that split.
    element.node()->string = std::move(placeholder);
    element.node()->text = std::move(text);
    return element;
}

}  // namespace

Element textField(std::string placeholder, Binding<std::string> text) {
    return field(NodeKind::textField, std::move(placeholder), std::move(text));
}

Element secureField(std::string placeholder, Binding<std::string> text) {
    return field(NodeKind::secureField, std::move(placeholder), std::move(text));
}

Element scrollView(Element content, bool showsIndicators, bool bouncesVertically) {
    auto element = make(NodeKind::scrollView);
    element.node()->children.push_back(content.node());
    element.node()->showsIndicators = showsIndicators;
    element.node()->bouncesVertically = bouncesVertically;
    return element;
}

Element spacer() { return make(NodeKind::spacer); }
Element divider() { return make(NodeKind::divider); }

Element color(ColorPtr fill) {
    auto element = make(NodeKind::color);
    element.node()->fill = std::move(fill);
    return element;
}

Element empty() { return make(NodeKind::empty); }

}  // namespace platform::declarative
