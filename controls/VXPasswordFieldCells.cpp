/*
 * Gives the secure and the plain cell the same two hooks into the password field that owns them:
 * the field adjusts the drawing rect, and it paints its strength before the base class paints the
 * text. In any other control both cells behave like their base classes.
 */
#include <OrvexSDKKit/controls/VXPasswordFieldCells.h>

#include <OrvexSDKKit/controls/VXPasswordField.h>

namespace {

// Both cells behave alike; they differ only in what they derive from.
const VXPasswordField* passwordFieldOf(const platform::Cell& cell) {
    // A cell with no control view, or one in another kind of control, yields null here, because
    // dynamic_cast of a null pointer is null.
    auto view = cell.controlView();
    return dynamic_cast<const VXPasswordField*>(view.get());
}

}  // namespace

platform::CellPtr VXPasswordSecureTextFieldCell::copy() const {
    return std::make_shared<VXPasswordSecureTextFieldCell>(*this);
}

platform::Rect VXPasswordSecureTextFieldCell::drawingRectForBounds(platform::Rect bounds) const {
    // The field adjusts the base class's result, not the raw bounds.
    auto rect = SecureTextFieldCell::drawingRectForBounds(bounds);
    if (auto field = passwordFieldOf(*this)) return field->adjustedDrawingRect(rect);
    return rect;
}

void VXPasswordSecureTextFieldCell::drawInteriorWithFrame(platform::Rect frame, platform::View& view) {
    if (auto field = dynamic_cast<VXPasswordField*>(&view)) field->drawStrength(frame);
    SecureTextFieldCell::drawInteriorWithFrame(frame, view);
}

platform::CellPtr VXPasswordTextFieldCell::copy() const { return std::make_shared<VXPasswordTextFieldCell>(*this); }

platform::Rect VXPasswordTextFieldCell::drawingRectForBounds(platform::Rect bounds) const {
    auto rect = TextFieldCell::drawingRectForBounds(bounds);
    if (auto field = passwordFieldOf(*this)) return field->adjustedDrawingRect(rect);
    return rect;
}

void VXPasswordTextFieldCell::drawInteriorWithFrame(platform::Rect frame, platform::View& view) {
    // The strength has to come first, or it would cover the text.
    if (auto field = dynamic_cast<VXPasswordField*>(&view)) field->drawStrength(frame);
    TextFieldCell::drawInteriorWithFrame(frame, view);
}
