/*
 * Paints a text field's cell and reads its settings from an archive. Drawing starts in
 * drawWithFrame, which lays down the bezel, background or border and then hands over to
 * drawInteriorWithFrame for the text. The interior gets its area from drawingRectForBounds and its
 * text from displayedString, the hook the secure cell overrides to put bullets in place of the
 * value.
 */
#include <OrvexSDKKit/platform/ui/controls/TextFieldCell.h>

#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

TextFieldCell::TextFieldCell() {
    setEditable(true);
    setSelectable(true);
}

// The default constructor runs first, so a key missing from the archive leaves the defaults it
// set.
TextFieldCell::TextFieldCell(ArchiveDecoder& decoder) : TextFieldCell() { TextFieldCell::decodeCellState(decoder); }

void TextFieldCell::decodeCellState(ArchiveDecoder& decoder) {
    Cell::decodeCellState(decoder);
    if (auto value = decoder.decodeIfPresent<bool>("drawsBackground")) setDrawsBackground(*value);
    if (auto color = decoder.decodeIfPresent<ColorPtr>("textColor")) setTextColor(*color);
    if (auto color = decoder.decodeIfPresent<ColorPtr>("backgroundColor")) setBackgroundColor(*color);
    if (auto text = decoder.decodeIfPresent<std::string>("placeholderString")) setPlaceholderString(*text);
}

TextFieldCell::TextFieldCell(std::string text) : Cell(std::move(text)) {
    setEditable(true);
    setSelectable(true);
}

// For a square bezel on 100 by 22 bounds at the origin, the text starts at x 4 and gets 92 by 18.
// A rounded bezel adds ends of 11, giving x 15 and width 70. Bounds too small for the margins give
// a zero size, not a negative one.
Rect TextFieldCell::drawingRectForBounds(Rect bounds) const {
    const double frame = isBezeled() || isBordered() ? 2 : 0;
    // A rounded bezel keeps the text off its round ends.
    const double ends = isBezeled() && bezelStyle_ == TextFieldBezelStyle::rounded ? bounds.height() / 2 : 0;
    return {bounds.minX() + 2 + frame + ends, bounds.minY() + frame,
            std::max(0.0, bounds.width() - 4 - 2 * frame - 2 * ends), std::max(0.0, bounds.height() - 2 * frame)};
}

void TextFieldCell::drawWithFrame(Rect frame, View& view) {
    // The interior is drawn inside the closure too, so its colours are used under the same
    // appearance as the bezel's.
    Appearance::performAsCurrentDrawing(view.effectiveAppearance(), [&] {
        if (isBezeled()) {
            auto outline = bezelStyle_ == TextFieldBezelStyle::rounded
                               ? BezierPath::roundedRect(frame.insetBy(0.5, 0.5), frame.height() / 2,
                                                         frame.height() / 2)
                               : BezierPath::rect(frame.insetBy(0.5, 0.5));
            // A bezel is filled even when drawsBackground_ is off or no colour is set; the
            // standard text background then stands in.
            drawing::fillPath(outline,
                              drawsBackground_ && backgroundColor_ ? *backgroundColor_ : *Color::textBackground());
            drawing::strokePath(outline, *Color::separator(), 1);
        } else {
            if (drawsBackground_ && backgroundColor_) drawing::fillRect(frame, *backgroundColor_);
            if (isBordered()) drawing::strokePath(BezierPath::rect(frame.insetBy(0.5, 0.5)), *Color::separator(), 1);
        }
        drawInteriorWithFrame(frame, view);
    });
}

void TextFieldCell::drawInteriorWithFrame(Rect frame, View& view) {
    Rect rect = drawingRectForBounds(frame);
    const bool wrap = wraps() && !usesSingleLineMode();
    std::string text = displayedString();
    auto font = effectiveFont();
    // An empty value ends here, so the placeholder keeps its own colour whether the cell is
    // emphasized or disabled.
    if (text.empty()) {
        if (!placeholder_.empty())
            drawing::drawText(placeholder_, *font, *Color::tertiaryLabel(), rect, view.isFlipped(), wrap, alignment());
        return;
    }
    ColorPtr color = textColor_ ? textColor_ : Color::controlText();
    // Label text on an emphasized background (a selected table row) turns white.
    if (interiorBackgroundStyle() == BackgroundStyle::emphasized &&
        (color == Color::controlText() || color == Color::label() || color == Color::secondaryLabel()))
        color = Color::white();
    // Dimming comes after the switch to white, so a disabled cell in an emphasized row shows
    // dimmed white.
    if (!isEnabled()) color = color->withSystemEffect(Color::SystemEffect::disabled);
    drawing::drawText(text, *font, *color, rect, view.isFlipped(), wrap, alignment());
}

std::string SecureTextFieldCell::displayedString() const {
    std::string text = stringValue();
    if (!echosBullets_) return text;
    std::string bullets;
    for (std::size_t i = 0, count = characterCount(text); i < count; ++i) bullets += "\u2022";
    return bullets;
}

}  // namespace platform
