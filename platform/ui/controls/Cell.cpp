/*
 * Holds a control's value, look and target, measures it, and draws it through the helpers in the
 * drawing namespace. The value sits in one std::any: setters store text, styled text or a number,
 * and readers convert on demand, so a cell set to the text "12" also reads as the number 12.
 * Setters for wrapping, scrolling, border and bezel adjust related fields of state_ together, so
 * go through them rather than writing one field. Drawing runs from drawWithFrame to
 * drawInteriorWithFrame to the helpers, with margins from drawingRectForBounds that measuring uses
 * too.
 */
#include <OrvexSDKKit/platform/ui/controls/Cell.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>
#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/platform/values/Number.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/text/TextLayout.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

Cell::Cell() = default;

Cell::Cell(std::string textCell) { state_.objectValue = std::move(textCell); }

Cell::Cell(ImagePtr imageCell) {
    state_.type = CellType::image;
    state_.image = std::move(imageCell);
}

// The Object base is made afresh rather than copied, so whatever it holds stays with the original.
// The cell's own state is copied as a whole, and a field added to state_ comes along without a
// change here.
Cell::Cell(const Cell& other) : Object(), state_(other.state_) {}

// A virtual call in a constructor stops at this class, so a subclass has to run its own decoding,
// as ButtonCell's archive constructor does.
Cell::Cell(ArchiveDecoder& decoder) { decodeCellState(decoder); }

// An absent key leaves the current value alone. Order matters where setters touch each other's
// fields: with "bezeled" and "bordered" both true, the border wins because it is set last. The
// line break mode follows "wraps" and "scrollable" and overrides both, so wraps true with a
// clipping mode ends unwrapped and scrollable.
void Cell::decodeCellState(ArchiveDecoder& decoder) {
    if (auto value = decoder.decodeIfPresent<std::string>("stringValue")) setStringValue(*value);
    if (auto image = decoder.decodeIfPresent<ImagePtr>("image")) setImage(*image);
    if (auto enabled = decoder.decodeIfPresent<bool>("enabled")) setEnabled(*enabled);
    if (auto tag = decoder.decodeIfPresent<std::int64_t>("tag")) setTag(*tag);
    if (auto alignment = decoder.decodeEnumIfPresent("alignment", TextAlignment::natural)) setAlignment(*alignment);
    if (auto font = decoder.decodeIfPresent<FontPtr>("font")) setFont(*font);
    if (auto editable = decoder.decodeIfPresent<bool>("editable")) setEditable(*editable);
    if (auto selectable = decoder.decodeIfPresent<bool>("selectable")) setSelectable(*selectable);
    if (auto bezeled = decoder.decodeIfPresent<bool>("bezeled")) setBezeled(*bezeled);
    if (auto bordered = decoder.decodeIfPresent<bool>("bordered")) setBordered(*bordered);
    if (auto wraps = decoder.decodeIfPresent<bool>("wraps")) setWraps(*wraps);
    if (auto scrollable = decoder.decodeIfPresent<bool>("scrollable")) setScrollable(*scrollable);
    if (auto mode = decoder.decodeEnumIfPresent("lineBreakMode", LineBreakMode::byTruncatingMiddle))
        setLineBreakMode(*mode);
    if (auto target = decoder.decodeObjectIfPresent("target")) setTarget(target);
    if (auto action = decoder.decodeIfPresent<std::string>("action")) setAction(*action);
}

Cell::~Cell() = default;

// ButtonCell overrides this to build its own type; a subclass with state of its own must do the
// same, or its copy comes out as a plain Cell.
CellPtr Cell::copy() const { return std::shared_ptr<Cell>(new Cell(*this)); }

// Takes a value of whatever type, but the readers match exact types: Number, std::string,
// AttributedStringPtr, std::int64_t and double. A plain int matches none of them and reads as
// empty text and 0.
void Cell::setObjectValue(std::any value) { state_.objectValue = std::move(value); }

namespace {

std::string shortestForm(double value) {
    // Whole values print without a decimal point, 3.0 as "3". Testing for finite first keeps
    // infinity and NaN away from the integer cast, and the 1e15 limit keeps the value well inside
    // its range.
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15)
        return std::to_string(static_cast<std::int64_t>(value));
    std::ostringstream text;
    // 17 significant digits are enough for the text to read back as the same double. 0.5 still
    // prints as "0.5", and 1e17 as "1e+17".
    text.precision(17);
    text << value;
    return text.str();
}

// Nullopt means the value is not a number, which tells integerValue and doubleValue to parse the
// text instead.
std::optional<double> numberIn(const std::any& value) {
    if (auto* number = std::any_cast<Number>(&value)) return number->doubleValue();
    if (auto* integer = std::any_cast<std::int64_t>(&value)) return static_cast<double>(*integer);
    if (auto* real = std::any_cast<double>(&value)) return *real;
    return std::nullopt;
}

}  // namespace

std::string Cell::stringValue() const {
    const auto& value = state_.objectValue;
    // Numbers first: every page load sets them, and a value of another type
    // than the one asked for costs a comparison of type names.
    if (auto* number = std::any_cast<Number>(&value)) {
        // Integers skip the double, which cannot hold every whole number above 2^53.
        if (!number->isFloatingPoint()) return std::to_string(number->int64Value());
        return shortestForm(number->doubleValue());
    }
    if (auto* text = std::any_cast<std::string>(&value)) return *text;
    if (auto* attributed = std::any_cast<AttributedStringPtr>(&value))
        return *attributed ? (*attributed)->string() : "";
    if (auto* integer = std::any_cast<std::int64_t>(&value)) return std::to_string(*integer);
    if (auto* real = std::any_cast<double>(&value)) return shortestForm(*real);
    return {};
}

void Cell::setStringValue(std::string value) { setObjectValue(std::move(value)); }

AttributedStringPtr Cell::attributedStringValue() const {
    // A null styled string fails the second test and falls through to an empty string built in the
    // cell's font.
    if (auto* attributed = std::any_cast<AttributedStringPtr>(&state_.objectValue); attributed && *attributed)
        return *attributed;
    return std::make_shared<AttributedString>(stringValue(), TextAttributes{effectiveFont(), nullptr, std::nullopt});
}

void Cell::setAttributedStringValue(AttributedStringPtr value) { setObjectValue(std::move(value)); }

std::int64_t Cell::integerValue() const {
    if (auto number = numberIn(state_.objectValue)) {
        // Clamping leaves NaN as it is, and casting NaN to an integer is undefined, so non-finite
        // values leave here as 0.
        if (!std::isfinite(*number)) return 0;
        // 9.2e18 lies just below the 64-bit limit of about 9.223e18, so the cast cannot overflow.
        // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
        return static_cast<std::int64_t>(std::clamp(*number, -9.2e18, 9.2e18));
    }
    // Text reads as the number it starts with, as the platform scans it.
    return static_cast<std::int64_t>(std::clamp(doubleValue(), -9.2e18, 9.2e18));
}

namespace {

// A number replacing a number is written in place: pages set numbers on
// every load, and a boxed number would cost an allocation each time.
bool replaceNumber(std::any& objectValue, Number number) {
    // The pointer form of any_cast gives null for another type instead of throwing, so false tells
    // the caller to store a new value.
    auto* held = std::any_cast<Number>(&objectValue);
    if (!held) return false;
    *held = number;
    return true;
}

}  // namespace

void Cell::setIntegerValue(std::int64_t value) {
    // When a number replaces a number, setObjectValue is not called. Work added to that setter
    // would be skipped here and in setDoubleValue.
    if (!replaceNumber(state_.objectValue, Number(value))) setObjectValue(Number(value));
}

// A number held by the cell comes back as it is, even infinite. Text gives its leading number: "12
// px" is 12, while "abc" parses nothing and gives 0, as does "1e999", which overflows to infinity.
double Cell::doubleValue() const {
    if (auto number = numberIn(state_.objectValue)) return *number;
    const std::string text = stringValue();
    char* end = nullptr;
    double parsed = std::strtod(text.c_str(), &end);
    return end == text.c_str() || !std::isfinite(parsed) ? 0 : parsed;
}

void Cell::setDoubleValue(double value) {
    if (!replaceNumber(state_.objectValue, Number(value))) setObjectValue(Number(value));
}

void Cell::setImage(ImagePtr image) { state_.image = std::move(image); }

// Derives both flags from the mode: the two wrapping modes set wraps, clipping sets scrollable,
// and the truncating modes clear both.
void Cell::setLineBreakMode(LineBreakMode mode) {
    state_.lineBreakMode = mode;
    const bool wrapping = mode == LineBreakMode::byWordWrapping || mode == LineBreakMode::byCharWrapping;
    state_.wraps = wrapping;
    state_.scrollable = !wrapping && mode == LineBreakMode::byClipping;
}

// Turning wrapping on keeps character wrapping if it was chosen and otherwise selects word
// wrapping. Turning it off changes the mode to clipping if that mode wrapped, so a truncating mode
// survives; scrollable is left as it was.
void Cell::setWraps(bool wraps) {
    state_.wraps = wraps;
    if (wraps) {
        state_.scrollable = false;
        if (state_.lineBreakMode != LineBreakMode::byCharWrapping) state_.lineBreakMode = LineBreakMode::byWordWrapping;
    } else if (state_.lineBreakMode == LineBreakMode::byWordWrapping ||
               state_.lineBreakMode == LineBreakMode::byCharWrapping) {
        state_.lineBreakMode = LineBreakMode::byClipping;
    }
}

void Cell::setScrollable(bool scrollable) {
    state_.scrollable = scrollable;
    // Scrolling and wrapping exclude each other, so turning scrolling on stops wrapping and clips.
    // Turning it off clears the one flag and leaves the mode at clipping.
    if (scrollable) {
        state_.wraps = false;
        state_.lineBreakMode = LineBreakMode::byClipping;
    }
}

// Bezel and border exclude each other: turning one on turns the other off, but turning one off
// does not bring the other back.
void Cell::setBezeled(bool bezeled) {
    state_.bezeled = bezeled;
    if (bezeled) state_.bordered = false;
}

void Cell::setBordered(bool bordered) {
    state_.bordered = bordered;
    if (bordered) state_.bezeled = false;
}

void Cell::setState(ControlStateValue state) {
    // Values other than on and off, mixed among them, become mixed if the cell allows it and on if
    // not. A state of 5 is therefore stored as on in a two-state cell.
    if (state != controlStateOn && state != controlStateOff)
        state = state_.allowsMixedState ? controlStateMixed : controlStateOn;
    state_.state = state;
}

// Cycles off, on, off, or off, on, mixed, off when mixed is allowed. It computes the next state
// without storing it.
ControlStateValue Cell::nextState() const {
    if (state_.state == controlStateOff) return controlStateOn;
    if (state_.state == controlStateOn && state_.allowsMixedState) return controlStateMixed;
    return controlStateOff;
}

void Cell::setTarget(const std::shared_ptr<Object>& target) {
    state_.target = target;
    state_.hasTarget = target != nullptr;
}

// The fallback is looked up on each call and not stored, so state_.font stays null until a font is
// set.
FontPtr Cell::effectiveFont() const { return state_.font ? state_.font : Font::systemFont(Font::systemFontSize()); }

// The margin is 2 on each side, so a bordered 100 by 20 cell leaves 96 by 16 for its contents.
Rect Cell::drawingRectForBounds(Rect bounds) const {
    if (state_.bezeled || state_.bordered) return bounds.insetBy(2, 2);
    return bounds;
}

// Measures the contents and adds back the margins, found as the difference between a rectangle and
// its drawing rectangle. Bordered text of 50 by 16 comes to 54 by 20. A null cell takes no room,
// not even its margins.
Size Cell::cellSizeForBounds(Rect bounds) const {
    Rect inner = drawingRectForBounds(bounds);
    // The border and margins are read off a rectangle of ordinary size: in
    // the largest finite one they are lost in the rounding of its width.
    constexpr double ordinary = 1e6;
    const Rect reference{bounds.origin, {std::min(bounds.width(), ordinary), std::min(bounds.height(), ordinary)}};
    const Rect referenceInner = drawingRectForBounds(reference);
    const double dx = reference.width() - referenceInner.width(), dy = reference.height() - referenceInner.height();
    if (state_.type == CellType::image) {
        Size size = state_.image ? state_.image->size() : Size{};
        return {size.width + dx, size.height + dy};
    }
    if (state_.type == CellType::null_) return {};
    const bool wrap = state_.wraps && !state_.usesSingleLineMode;
    // Wrapped text is measured at the width inside the margins, with a floor of 0 for bounds
    // narrower than them. Single line mode overrides wraps and leaves the width unlimited.
    const double width = wrap ? std::max(0.0, inner.width()) : std::numeric_limits<double>::max();
    Rect used = boundingRectWithSize(stringValue(), *effectiveFont(), {width, std::numeric_limits<double>::max()});
    return {used.width() + dx, used.height() + dy};
}

// Passes bounds with no practical limit, so even a wrapping cell reports its unwrapped size. The
// call is virtual, so a button cell answers with its own sizing.
Size Cell::cellSize() const {
    return cellSizeForBounds({0, 0, std::numeric_limits<double>::max(), std::numeric_limits<double>::max()});
}

void Cell::drawWithFrame(Rect frame, View& view) {
    Appearance::performAsCurrentDrawing(view.effectiveAppearance(), [&] {
        if (state_.bordered) drawing::strokePath(BezierPath::rect(frame.insetBy(0.5, 0.5)), *Color::separator(), 1);
        drawInteriorWithFrame(frame, view);
    });
}

void Cell::drawInteriorWithFrame(Rect frame, View& view) {
    Rect rect = drawingRectForBounds(frame);
    if (state_.type == CellType::image) {
        if (state_.image) drawing::drawImageCentred(*state_.image, rect, state_.enabled ? 1.0 : 0.5);
        return;
    }
    if (state_.type != CellType::text) return;
    auto color = state_.enabled ? Color::controlText() : Color::tertiaryLabel();
    const bool wrap = state_.wraps && !state_.usesSingleLineMode;
    drawing::drawText(stringValue(), *effectiveFont(), *color, rect, view.isFlipped(), wrap, state_.alignment);
}

namespace drawing {

// Without a current graphics context there is nowhere to draw, so this and the other shape helpers
// return quietly.
void fillRect(const Rect& rect, const Color& color) {
    auto context = GraphicsContext::current();
    if (!context) return;
    context->setFillColor(color);
    context->fill(rect);
}

void fillPath(const BezierPath& path, const Color& color) {
    auto context = GraphicsContext::current();
    if (!context) return;
    context->setFillColor(color);
    context->fill(path);
}

void strokePath(const BezierPath& path, const Color& color, double lineWidth) {
    auto context = GraphicsContext::current();
    if (!context) return;
    context->setStrokeColor(color);
    context->stroke(path, lineWidth);
}

// Works in grapheme clusters so that an accented letter or emoji is not cut in half. Text that
// fits comes back unchanged.
std::string truncatedAtTail(const std::string& text, const Font& font, double width) {
    auto measurer = TextMeasurer::current();
    auto clusters = graphemeClusters(text);
    double total = 0;
    for (const auto& cluster : clusters) total += measurer->advance(cluster, font);
    if (total <= width) return text;
    const std::string ellipsis = "\u2026";
    // The ellipsis is paid for first. With six clusters and an ellipsis of 10 each and a width of
    // 45, three clusters fit, since a fourth would reach 50.
    double used = measurer->advance(ellipsis, font);
    std::string result;
    for (const auto& cluster : clusters) {
        double advance = measurer->advance(cluster, font);
        if (used + advance > width) break;
        used += advance;
        result += cluster;
    }
    // If not even the ellipsis fits, it is still returned on its own, so the result can be wider
    // than asked.
    return result + ellipsis;
}

// Draws the text line by line from the top of the rectangle and returns the distance from there to
// the bottom of the last line drawn, or 0 when there is nothing to draw.
double drawText(const std::string& text, const Font& font, const Color& color, Rect rect, bool flipped, bool wrap,
                TextAlignment alignment) {
    auto context = GraphicsContext::current();
    if (!context || text.empty() || rect.width() <= 0) return 0;
    context->setFillColor(color);
    auto lines = layOutLines(text, font, wrap ? rect.width() : std::numeric_limits<double>::max());
    // Line ranges are cut from the UTF-16 form because they do not count UTF-8 bytes: "é" is one
    // unit there but two bytes in the string.
    const auto units = utf16(text);
    double used = 0;
    for (const auto& line : lines) {
        // Stops at the first line that starts at or below the bottom edge. The line at the top is
        // let through even when the rectangle has no height.
        if (line.top >= rect.height() && line.top > 0) break;
        std::string content = utf8(std::u16string_view(units).substr(static_cast<std::size_t>(line.characters.location),
                                                                     static_cast<std::size_t>(line.characters.length)));
        double width = line.width();
        if (!wrap && width > rect.width()) {
            content = truncatedAtTail(content, font, rect.width());
            const double unbounded = std::numeric_limits<double>::max();
            // The shortened text is measured again, since alignment below needs its new width.
            width = boundingRectWithSize(content, font, {unbounded, unbounded}).width();
        }
        double x = rect.minX();
        // In a rectangle 100 wide, text 40 wide moves by 30 when centred and by 60 when right
        // aligned; other alignments start at the left edge.
        if (alignment == TextAlignment::center) x += (rect.width() - width) / 2;
        if (alignment == TextAlignment::right) x += rect.width() - width;
        // Lines run down from the top edge: the minimum y when flipped.
        const double top = flipped ? rect.minY() + line.top : rect.maxY() - line.top - line.height;
        // The line's box reaches the rectangle's edge; the context fits the
        // glyphs to the measured width.
        Rect lineRect{x, top, std::max(rect.maxX() - x, 1.0), line.height};
        context->drawText(content, font.fontName(), font.pointSize(), lineRect.intersection(rect), width);
        used = line.top + line.height;
    }
    return used;
}

void drawImageCentred(const Image& image, const Rect& rect, double fraction) {
    Size size = image.size();
    // Guards the divisions below against an image without width or height.
    if (size.width <= 0 || size.height <= 0 || rect.isEmpty()) return;
    // The cap of 1 shrinks a large image but does not enlarge a small one. A 64 by 32 image in a
    // 32 by 32 rectangle scales by 0.5 to 32 by 16, with 8 free above and below.
    const double scale = std::min({1.0, rect.width() / size.width, rect.height() / size.height});
    Size drawn{size.width * scale, size.height * scale};
    Rect target{rect.midX() - drawn.width / 2, rect.midY() - drawn.height / 2, drawn.width, drawn.height};
    image.draw(target, std::nullopt, CompositingOperation::sourceOver, fraction);
}

}  // namespace drawing

}  // namespace platform
