#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/declarative/Node.h>

namespace platform::declarative {

// A view as a body builds it: a node with modifiers applied in a chain
// (`text("Title").font(TextStyle::title3).bold().padding(Edge::bottom, 8)`).
class ORVEXSDKKIT_EXPORT Element {
public:
    explicit Element(NodePtr node) : node_(std::move(node)) {}

    const NodePtr& node() const { return node_; }

    Element& font(TextStyle style);
    Element& font(double pointSize);
    Element& fontWeight(FontWeight weight);
    Element& bold() { return fontWeight(FontWeight::bold); }
    Element& foreground(Foreground style);
    Element& tint(ColorPtr color);
    Element& lineLimit(int lines, bool reservesSpace = false);
    Element& multilineTextAlignment(TextAlignment alignment);
    Element& truncationMode(Truncation truncation);

    Element& padding(double amount) { return padding(Edge::allEdges, amount); }
    Element& padding(std::uint32_t edges, double amount);
    Element& frame(std::optional<double> width, std::optional<double> height,
                   HorizontalAlignment alignment = HorizontalAlignment::center);
    // Takes all the width offered, up to `maxWidth`.
    Element& frame(double maxWidth, HorizontalAlignment alignment);
    // `content` drawn centred over this one, which keeps its size.
    Element& overlay(Element content);
    Element& background(ColorPtr color, Shape shape = Shape::rectangle());
    Element& backgroundMaterial(bool ignoresSafeArea);
    Element& shadow(ColorPtr color, double radius, double x, double y);
    Element& clipShape(Shape shape);
    Element& mask(GradientMask gradient);
    Element& opacity(double value);
    Element& scaleEffect(double value);
    Element& geometryEffect(GeometryEffect effect);
    // Like the platform: disabling a container disables everything in it.
    Element& disabled(bool isDisabled);
    Element& allowsHitTesting(bool allows);
    Element& buttonStyle(ButtonStyle style);
    Element& controlSize(ControlSize size);
    Element& keyboardShortcut(KeyboardShortcut shortcut);
    Element& scrollEdgeEffectSoft();
    Element& onSubmit(std::function<void()> action);
    Element& focused(FocusLink link);

    Element& accessibilityIdentifier(std::string identifier);
    Element& accessibilityLabel(std::string label);
    Element& accessibilityHidden(bool hidden = true);
    Element& accessibilityHeader();
    Element& accessibilityCombine();

private:
    NodePtr node_;
};

ORVEXSDKKIT_EXPORT Element vstack(HorizontalAlignment alignment, double spacing, std::vector<Element> children);
ORVEXSDKKIT_EXPORT Element hstack(VerticalAlignment alignment, double spacing, std::vector<Element> children);
// Children drawn on top of each other, centred.
ORVEXSDKKIT_EXPORT Element zstack(std::vector<Element> children);
ORVEXSDKKIT_EXPORT Element text(std::string string);
// A symbol image by name, sized by its font.
ORVEXSDKKIT_EXPORT Element image(std::string systemName);
ORVEXSDKKIT_EXPORT Element shape(Shape shape, ColorPtr fill);
// An indeterminate circular progress indicator.
ORVEXSDKKIT_EXPORT Element progress();
ORVEXSDKKIT_EXPORT Element button(Element label, std::function<void()> action,
                                  std::optional<ButtonRole> role = std::nullopt);
ORVEXSDKKIT_EXPORT Element textField(std::string placeholder, Binding<std::string> text);
// Shows bullets for its contents.
ORVEXSDKKIT_EXPORT Element secureField(std::string placeholder, Binding<std::string> text);
ORVEXSDKKIT_EXPORT Element scrollView(Element content, bool showsIndicators, bool bouncesVertically);
ORVEXSDKKIT_EXPORT Element spacer();
ORVEXSDKKIT_EXPORT Element divider();
// Fills what it is offered with the colour.
ORVEXSDKKIT_EXPORT Element color(ColorPtr fill);
// Takes no room and shows nothing.
ORVEXSDKKIT_EXPORT Element empty();

}  // namespace platform::declarative
