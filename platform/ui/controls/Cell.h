#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/text/AttributedString.h>
#include <OrvexSDKKit/platform/ui/controls/ControlState.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/text/ParagraphStyle.h>

namespace platform {

class ArchiveDecoder;
class View;
class Cell;
using CellPtr = std::shared_ptr<Cell>;

// What a cell shows, with the platform's raw values.
enum class CellType { null_ = 0, text = 1, image = 2 };

// The background a cell's content is drawn against, which decides how the
// content is shaded (light content on an emphasized selection).
enum class BackgroundStyle : std::int64_t { normal = 0, emphasized = 1, raised = 2, lowered = 3 };

enum class ControlSize : std::uint64_t { regular = 0, small = 1, mini = 2, large = 3 };

// How a button cell shows its state and its highlight, as a bit mask.
using CellStyleMask = std::uint64_t;
namespace CellStyle {
inline constexpr CellStyleMask noCell = 0;
inline constexpr CellStyleMask contentsCell = 1;
inline constexpr CellStyleMask pushInCell = 2;
inline constexpr CellStyleMask changeGrayCell = 4;
inline constexpr CellStyleMask changeBackgroundCell = 8;
}  // namespace CellStyle

// The drawing and value part of a control. A control keeps its value,
// enabled state, font, target and action in its cell; cells also stand on
// their own where a table or another control draws with them. Cells copy
// member by member (copy()), so that drawing code can keep a prototype.
//
// Cells draw into the current graphics context in the coordinates of the
// view they are given, resolving colours in that view's appearance.
class ORVEXSDKKIT_EXPORT Cell : public Object {
public:
    // A text cell with no text.
    Cell();
    explicit Cell(std::string textCell);
    explicit Cell(ImagePtr imageCell);
    // From an archive: a text cell with the keys of decodeCellState.
    explicit Cell(ArchiveDecoder& decoder);
    ~Cell() override;

    // Reads "stringValue", "image", "enabled", "tag", "alignment" (the
    // platform's raw value), "font", "editable", "selectable", "bezeled",
    // "bordered", "wraps", "scrollable", "lineBreakMode" (the raw value),
    // "target" and "action" where present, over the defaults
    // the cell has: the archive initialisers of cells and of controls
    // (whose values live in their cells) start from their class's defaults.
    // Subclasses add their own keys.
    virtual void decodeCellState(ArchiveDecoder& decoder);

    // A new cell of the same class holding the same settings; references to
    // other objects (image, font, target) are shared, not copied.
    virtual CellPtr copy() const;

    CellType type() const { return state_.type; }
    void setType(CellType type) { state_.type = type; }

    // The value: a string, an attributed string (AttributedStringPtr), a
    // platform::Number, an image, a list (std::vector<std::any>) or any
    // object, or nothing.
    const std::any& objectValue() const { return state_.objectValue; }
    virtual void setObjectValue(std::any value);
    // The value as text: the string, the attributed string's text, a
    // number in its shortest form; empty for anything else.
    virtual std::string stringValue() const;
    virtual void setStringValue(std::string value);
    // The value as styled text: an attributed value itself, else the text
    // in the cell's font.
    AttributedStringPtr attributedStringValue() const;
    void setAttributedStringValue(AttributedStringPtr value);
    std::int64_t integerValue() const;
    // A number over a number is replaced in place, without setObjectValue.
    void setIntegerValue(std::int64_t value);
    double doubleValue() const;
    void setDoubleValue(double value);

    ImagePtr image() const { return state_.image; }
    virtual void setImage(ImagePtr image);
    FontPtr font() const { return state_.font; }
    void setFont(FontPtr font) { state_.font = std::move(font); }
    TextAlignment alignment() const { return state_.alignment; }
    void setAlignment(TextAlignment alignment) { state_.alignment = alignment; }
    LineBreakMode lineBreakMode() const { return state_.lineBreakMode; }
    // Wrapping modes make the cell wrap; the others make it scroll.
    void setLineBreakMode(LineBreakMode mode);
    bool wraps() const { return state_.wraps; }
    void setWraps(bool wraps);
    bool isScrollable() const { return state_.scrollable; }
    void setScrollable(bool scrollable);
    bool usesSingleLineMode() const { return state_.usesSingleLineMode; }
    void setUsesSingleLineMode(bool value) { state_.usesSingleLineMode = value; }
    bool truncatesLastVisibleLine() const { return state_.truncatesLastVisibleLine; }
    void setTruncatesLastVisibleLine(bool value) { state_.truncatesLastVisibleLine = value; }

    bool isEnabled() const { return state_.enabled; }
    void setEnabled(bool enabled) { state_.enabled = enabled; }
    bool isEditable() const { return state_.editable; }
    void setEditable(bool editable) { state_.editable = editable; }
    // An editable cell is always selectable.
    bool isSelectable() const { return state_.selectable || state_.editable; }
    void setSelectable(bool selectable) { state_.selectable = selectable; }
    bool isBezeled() const { return state_.bezeled; }
    // A cell is bezeled or bordered, not both.
    void setBezeled(bool bezeled);
    bool isBordered() const { return state_.bordered; }
    void setBordered(bool bordered);
    bool isHighlighted() const { return state_.highlighted; }
    void setHighlighted(bool highlighted) { state_.highlighted = highlighted; }
    ControlStateValue state() const { return state_.state; }
    // Values other than on and off count as mixed, unless mixed is not allowed.
    virtual void setState(ControlStateValue state);
    bool allowsMixedState() const { return state_.allowsMixedState; }
    void setAllowsMixedState(bool value) { state_.allowsMixedState = value; }
    // The state a click moves to: off, on, then mixed when allowed.
    ControlStateValue nextState() const;
    BackgroundStyle backgroundStyle() const { return state_.backgroundStyle; }
    void setBackgroundStyle(BackgroundStyle style) { state_.backgroundStyle = style; }
    // The style the interior is drawn against; the background style here.
    virtual BackgroundStyle interiorBackgroundStyle() const { return state_.backgroundStyle; }
    ControlSize controlSize() const { return state_.controlSize; }
    void setControlSize(ControlSize size) { state_.controlSize = size; }
    std::int64_t tag() const { return state_.tag; }
    void setTag(std::int64_t tag) { state_.tag = tag; }
    const std::any& representedObject() const { return state_.representedObject; }
    void setRepresentedObject(std::any object) { state_.representedObject = std::move(object); }

    // Target and action. A target that was set and has since gone away
    // takes nothing: the action is not handed to whoever else might answer.
    std::shared_ptr<Object> target() const { return state_.target.lock(); }
    void setTarget(const std::shared_ptr<Object>& target);
    bool hasTarget() const { return state_.hasTarget; }
    const Selector& action() const { return state_.action; }
    void setAction(Selector action) { state_.action = std::move(action); }

    // The view the cell draws in (a control holds its own cell).
    std::shared_ptr<View> controlView() const { return state_.controlView.lock(); }
    void setControlView(const std::shared_ptr<View>& view) { state_.controlView = view; }

    // Geometry: the rectangle content is drawn in, the parts of it, and the
    // size the content needs within the bounds (for wrapping text, with the
    // bounds' width).
    virtual Rect drawingRectForBounds(Rect bounds) const;
    virtual Rect titleRectForBounds(Rect bounds) const { return drawingRectForBounds(bounds); }
    virtual Rect imageRectForBounds(Rect bounds) const { return drawingRectForBounds(bounds); }
    virtual Size cellSizeForBounds(Rect bounds) const;
    Size cellSize() const;

    // Drawing: the whole cell (border or bezel, then the interior), and the
    // interior alone. Both resolve colours in the view's appearance.
    virtual void drawWithFrame(Rect frame, View& view);
    virtual void drawInteriorWithFrame(Rect frame, View& view);

    std::string className() const override { return "Cell"; }

    // The font the cell draws with: its own, else the system font.
    FontPtr effectiveFont() const;

protected:
    Cell(const Cell& other);

private:
    struct State {
        CellType type = CellType::text;
        std::any objectValue;
        ImagePtr image;
        FontPtr font;
        TextAlignment alignment = TextAlignment::natural;
        LineBreakMode lineBreakMode = LineBreakMode::byWordWrapping;
        bool wraps = true;
        bool scrollable = false;
        bool usesSingleLineMode = false;
        bool truncatesLastVisibleLine = false;
        bool enabled = true;
        bool editable = false;
        bool selectable = false;
        bool bezeled = false;
        bool bordered = false;
        bool highlighted = false;
        ControlStateValue state = controlStateOff;
        bool allowsMixedState = false;
        BackgroundStyle backgroundStyle = BackgroundStyle::normal;
        ControlSize controlSize = ControlSize::regular;
        std::int64_t tag = 0;
        std::any representedObject;
        std::weak_ptr<Object> target;
        bool hasTarget = false;
        Selector action;
        std::weak_ptr<View> controlView;
    };
    State state_;
};

// Drawing helpers for cells and views, on the current graphics context;
// nothing happens without one.
namespace drawing {
// Fills with the current context's compositing operation.
ORVEXSDKKIT_EXPORT void fillRect(const Rect& rect, const Color& color);
ORVEXSDKKIT_EXPORT void fillPath(const BezierPath& path, const Color& color);
ORVEXSDKKIT_EXPORT void strokePath(const BezierPath& path, const Color& color, double lineWidth);
// The text laid out in the rectangle (top down; wrapped at its width when
// `wrap`, else one line cut at the tail with an ellipsis when it does not
// fit), in the colour, aligned as asked. Returns the height used.
ORVEXSDKKIT_EXPORT double drawText(const std::string& text, const Font& font, const Color& color, Rect rect,
                                   bool flipped, bool wrap, TextAlignment alignment = TextAlignment::natural);
// The image scaled down (never up) to fit and centred in the rectangle.
ORVEXSDKKIT_EXPORT void drawImageCentred(const Image& image, const Rect& rect, double fraction = 1.0);
// The text cut at the tail with "…" so that it fits the width in the font.
ORVEXSDKKIT_EXPORT std::string truncatedAtTail(const std::string& text, const Font& font, double width);
}  // namespace drawing

}  // namespace platform
