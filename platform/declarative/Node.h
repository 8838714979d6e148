#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>

namespace platform::declarative {

inline constexpr double infinity = std::numeric_limits<double>::infinity();

// A value a view reads and writes, owned by somebody else (a view's state,
// a model).
template <class T>
struct ORVEXSDKKIT_EXPORT Binding {
    std::function<T()> get;
    std::function<void(T)> set;

    T operator()() const { return get ? get() : T{}; }
    static Binding constant(T value) {
        return {[value] { return value; }, [](T) {}};
    }
};

// How a text field takes part in focus: whether it holds it, and how to
// give it to it.
struct ORVEXSDKKIT_EXPORT FocusLink {
    std::function<bool()> isFocused;
    std::function<void()> focus;
};

// A focus link for the field whose key is `value` in the focus state.
template <class F>
FocusLink focusLink(Binding<std::optional<F>> state, F value) {
    return {[state, value] { return state() == std::optional<F>(value); }, [state, value] { state.set(value); }};
}

enum class Axis : std::int32_t { vertical, horizontal, depth };
enum class HorizontalAlignment : std::int32_t { leading, center, trailing };
enum class VerticalAlignment : std::int32_t { top, center, bottom, firstTextBaseline };
enum class TextStyle : std::int32_t {
    largeTitle,
    title,
    title2,
    title3,
    headline,
    body,
    callout,
    subheadline,
    footnote,
    caption,
    caption2
};
enum class FontWeight : std::int32_t { regular, medium, semibold, bold };
enum class TextAlignment : std::int32_t { leading, center, trailing };
enum class Truncation : std::int32_t { tail, middle, head };
enum class ControlSize : std::int32_t { mini, small, regular, large };
enum class ButtonStyle : std::int32_t { automatic, plain, borderless, bordered, borderedProminent };
enum class ButtonRole : std::int32_t { cancel, destructive };
// The two keys a dialog's buttons answer: Return and Escape.
enum class KeyboardShortcut : std::int32_t { defaultAction, cancelAction };
enum class ShapeKind : std::int32_t { rectangle, roundedRectangle, circle };

struct ORVEXSDKKIT_EXPORT FontSpec {
    // A text style, or a fixed size in points.
    std::optional<TextStyle> style = TextStyle::body;
    double size = 13;
    FontWeight weight = FontWeight::regular;

    // The style's size on this platform.
    double pointSize() const;
    bool isBold() const { return weight == FontWeight::bold || weight == FontWeight::semibold; }
    bool operator==(const FontSpec&) const = default;
};

// The colour of text and symbols: one of the hierarchical levels, the
// view's tint, or a colour.
struct ORVEXSDKKIT_EXPORT Foreground {
    enum class Kind : std::int32_t { primary, secondary, tertiary, tint, color };
    Kind kind = Kind::primary;
    ColorPtr color;

    static Foreground primary() { return {}; }
    static Foreground secondary() { return {Kind::secondary, nullptr}; }
    static Foreground tint() { return {Kind::tint, nullptr}; }
    static Foreground of(ColorPtr color) { return {Kind::color, std::move(color)}; }
};

struct ORVEXSDKKIT_EXPORT Shape {
    ShapeKind kind = ShapeKind::rectangle;
    double cornerRadius = 0;
    bool continuousCorners = false;

    static Shape rectangle() { return {}; }
    static Shape roundedRectangle(double radius, bool continuous = true) {
        return {ShapeKind::roundedRectangle, radius, continuous};
    }
    static Shape circle() { return {ShapeKind::circle, 0, false}; }
};

enum Edge : std::uint32_t {
    top = 1,
    leading = 2,
    bottom = 4,
    trailing = 8,
    horizontal = leading | trailing,
    vertical = top | bottom,
    allEdges = horizontal | vertical,
};

// Layers wrap the node's content in the order they were applied, the first
// innermost: padding, a frame, a background behind, a shadow, a clip, a mask.
struct ORVEXSDKKIT_EXPORT Padding {
    EdgeInsets insets;
};
struct ORVEXSDKKIT_EXPORT Frame {
    std::optional<double> width;
    std::optional<double> height;
    // infinity: takes all the width offered.
    std::optional<double> maxWidth;
    HorizontalAlignment alignment = HorizontalAlignment::center;
};
struct ORVEXSDKKIT_EXPORT Background {
    enum class Fill : std::int32_t { color, regularMaterial };
    Fill fill = Fill::color;
    ColorPtr color;
    Shape shape;
    // Whether it reaches under the edges the platform keeps clear.
    bool ignoresSafeArea = false;
};
struct ORVEXSDKKIT_EXPORT Shadow {
    ColorPtr color;
    double radius = 0;
    double x = 0;
    double y = 0;
};
struct ORVEXSDKKIT_EXPORT Clip {
    Shape shape;
};
// A vertical linear gradient of opacity from the top edge (location 0) to
// the bottom (location 1).
struct ORVEXSDKKIT_EXPORT GradientMask {
    struct Stop {
        double opacity = 1;
        double location = 0;
    };
    std::vector<Stop> stops;
};
using Layer = std::variant<Padding, Frame, Background, Shadow, Clip, GradientMask>;

struct ORVEXSDKKIT_EXPORT Accessibility {
    std::optional<std::string> identifier;
    std::optional<std::string> label;
    bool hidden = false;
    bool isHeader = false;
    // The node and everything under it are one element.
    bool combinesChildren = false;
};

// A transform of the drawing computed from an animatable number: the
// shake of a rejected entry. The layout does not move.
struct ORVEXSDKKIT_EXPORT GeometryEffect {
    std::function<double()> animatableData;
    std::function<Point(double animatableData)> translation;

    Point offset() const { return animatableData && translation ? translation(animatableData()) : Point{}; }
};

enum class NodeKind : std::int32_t {
    stack,
    text,
    image,
    shape,
    progress,
    button,
    textField,
    secureField,
    scrollView,
    spacer,
    divider,
    color,
    empty,
};

class Node;
using NodePtr = std::shared_ptr<Node>;

// One element of a rendered view tree: what it shows, its modifiers and,
// after layout, where it is. Tests inspect nodes; the host draws them.
class ORVEXSDKKIT_EXPORT Node : public std::enable_shared_from_this<Node> {
public:
    explicit Node(NodeKind kind) : kind(kind) {}

    NodeKind kind;
    std::vector<NodePtr> children;
    // Drawn centred over the content; they take no room of their own.
    std::vector<NodePtr> overlays;
    Node* parent = nullptr;

    // Stacks.
    Axis axis = Axis::vertical;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::center;
    VerticalAlignment verticalAlignment = VerticalAlignment::center;
    double spacing = 0;

    // Text, symbol images and field placeholders.
    std::string string;
    FontSpec font;
    std::optional<int> lineLimit;
    bool reservesLineSpace = false;
    TextAlignment multilineAlignment = TextAlignment::leading;
    Truncation truncation = Truncation::tail;
    std::optional<Foreground> foreground;
    ColorPtr tint;

    // Shapes and colours.
    Shape shape;
    ColorPtr fill;

    ControlSize controlSize = ControlSize::regular;

    // Buttons: the label is the first child.
    std::function<void()> action;
    ButtonStyle buttonStyle = ButtonStyle::automatic;
    std::optional<ButtonRole> role;
    std::optional<KeyboardShortcut> shortcut;

    // Text fields.
    Binding<std::string> text;
    FocusLink focus;

    // Scroll views.
    bool showsIndicators = true;
    bool bouncesVertically = false;
    // The system's soft fade at the scrolled edges.
    bool softScrollEdges = false;

    // Modifiers.
    std::vector<Layer> layers;
    double opacity = 1;
    double scale = 1;
    std::optional<GeometryEffect> geometryEffect;
    bool disabled = false;
    bool allowsHitTesting = true;
    // Return in a text field under this node (the nearest such handler).
    std::function<void()> onSubmit;
    Accessibility accessibility;

    // Layout, in the host's coordinates (origin at the top left): the
    // outermost layer's rectangle, each layer's, and the content's.
    Rect frame;
    std::vector<Rect> layerFrames;
    Rect contentFrame;

    // Disabled here or above.
    bool isEnabled() const;
    bool isFocused() const { return focus.isFocused && focus.isFocused(); }
    bool isTextInput() const { return kind == NodeKind::textField || kind == NodeKind::secureField; }
    // The first of the layers of that kind, innermost first.
    template <class L>
    const L* layer() const {
        for (const auto& layer : layers)
            if (auto* found = std::get_if<L>(&layer)) return found;
        return nullptr;
    }
    EdgeInsets totalPadding() const;
    // What an accessibility reader announces: the label given, else a text's
    // string, a button's label, a combined element's parts joined by ", ";
    // a text field is announced by its placeholder, never by its contents.
    std::string spokenLabel() const;
    // Hidden here or above.
    bool isAccessibilityHidden() const;
    // The text a button shows (its label's texts).
    std::string title() const;

    // Depth-first, this node first.
    void forEach(const std::function<void(Node&)>& visit);
    NodePtr findFirst(const std::function<bool(const Node&)>& matches) const;
    std::vector<NodePtr> findAll(const std::function<bool(const Node&)>& matches) const;
    NodePtr findIdentifier(const std::string& identifier) const;
    // A one-line-per-node outline for failure messages. Text fields show the
    // length of their contents, never the contents.
    std::string describe(int depth = 0) const;
};

// Sets every node's parent under `root`.
ORVEXSDKKIT_EXPORT void linkParents(Node& root);

}  // namespace platform::declarative
