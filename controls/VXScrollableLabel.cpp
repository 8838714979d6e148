/*
 * Builds a wrapping text field inside a scroll view and keeps the field exactly as tall as its
 * text. Setters pass their value to the field and then run fitTextFieldHeight(), as does a resize,
 * so the scroll view's document height follows text, font and width. The class stores only weak
 * references, so each access locks the field first. A setter called while there is no field drops
 * its value; it isn't kept for a later field.
 */
#include <OrvexSDKKit/controls/VXScrollableLabel.h>

#include <limits>

using platform::TextField;
using platform::View;

void VXScrollableLabel::setUp() {
    View::setUp();
    auto label = std::make_shared<TextField>(bounds());
    label->setAutoresizingMask(View::minXMargin | View::widthSizable | View::maxXMargin);
    label->setEditable(false);
    label->setBordered(false);
    label->setBezeled(false);
    label->setTextColor(platform::Color::label());
    label->setBackgroundColor(platform::Color::textBackground());
    label->setDrawsBackground(false);
    label->setFont(platform::Font::systemFont(platform::Font::systemFontSize()));
    // Wrapping needs both settings: the cell must wrap, and single-line mode must be off, or the
    // text would stay on one line and the fitted height would not grow.
    label->cell()->setWraps(true);
    label->setUsesSingleLineMode(false);
    label->setStringValue("Label");

    auto scroller = platform::create<platform::ScrollView>(bounds());
    scroller->setAutoresizingMask(View::minXMargin | View::widthSizable | View::maxXMargin | View::minYMargin |
                                  View::heightSizable | View::maxYMargin);
    scroller->setAutohidesScrollers(true);
    scroller->setHasVerticalScroller(true);
    scroller->setHasHorizontalScroller(false);
    scroller->setDrawsBackground(false);
    // From here the scroll view keeps the label alive; textField_ alone would let it go when
    // setUp() returns.
    scroller->setDocumentView(label);

    // Must be set before the fit below, which finds the label through textField() and returns
    // early when that is empty.
    textField_ = label;
    fitTextFieldHeight();
    // Scrolled only after the fit, since the fit changes the document's height and with it the
    // range that can be scrolled.
    scroller->contentView()->scrollToPoint({0, 0});
    scrollView_ = scroller;
    addSubview(scroller);
}

// Asks the cell how tall its text is at the label's present width. The height offered is
// practically unlimited, so the answer is not cut off at the current frame. With a width of 200
// and text that wraps to 48 points, the frame becomes {0, 0, 200, 48}.
void VXScrollableLabel::fitTextFieldHeight() {
    auto label = textField();
    if (!label || !label->cell()) return;
    const double width = label->bounds().width();
    auto needed = label->cell()->cellSizeForBounds({0, 0, width, std::numeric_limits<double>::max()});
    // Takes only the height from the cell's answer. Using its width too could narrow the label to
    // its text, and the next fit would then wrap at that narrower width.
    label->setFrame({0, 0, width, needed.height});
}

void VXScrollableLabel::setFrameSize(platform::Size size) {
    // The base class goes first because the fit measures at the label's new width.
    View::setFrameSize(size);
    fitTextFieldHeight();
}

bool VXScrollableLabel::isEnabled() const {
    auto label = textField();
    return label && label->isEnabled();
}

void VXScrollableLabel::setIsEnabled(bool enabled) {
    if (auto label = textField()) label->setEnabled(enabled);
    fitTextFieldHeight();
}

bool VXScrollableLabel::isSelectable() const {
    auto label = textField();
    return label && label->isSelectable();
}

void VXScrollableLabel::setIsSelectable(bool selectable) {
    if (auto label = textField()) label->setSelectable(selectable);
    fitTextFieldHeight();
}

std::string VXScrollableLabel::stringValue() const {
    auto label = textField();
    return label ? label->stringValue() : std::string();
}

void VXScrollableLabel::setStringValue(std::string value) {
    if (auto label = textField()) label->setStringValue(std::move(value));
    fitTextFieldHeight();
}

platform::FontPtr VXScrollableLabel::font() const {
    auto label = textField();
    return label ? label->font() : nullptr;
}

void VXScrollableLabel::setFont(platform::FontPtr font) {
    if (auto label = textField()) label->setFont(std::move(font));
    fitTextFieldHeight();
}

platform::ColorPtr VXScrollableLabel::textColor() const {
    auto label = textField();
    return label ? label->textColor() : nullptr;
}

void VXScrollableLabel::setTextColor(platform::ColorPtr color) {
    if (auto label = textField()) label->setTextColor(std::move(color));
    fitTextFieldHeight();
}

platform::ColorPtr VXScrollableLabel::backgroundColor() const {
    auto label = textField();
    return label ? label->backgroundColor() : nullptr;
}

void VXScrollableLabel::setBackgroundColor(platform::ColorPtr color) {
    if (auto label = textField()) label->setBackgroundColor(std::move(color));
    fitTextFieldHeight();
}

bool VXScrollableLabel::drawsBackground() const {
    auto label = textField();
    return label && label->drawsBackground();
}

void VXScrollableLabel::setDrawsBackground(bool value) {
    if (auto label = textField()) label->setDrawsBackground(value);
    fitTextFieldHeight();
}
