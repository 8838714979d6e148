/*
 * Forwards a control's values to its cell and marks the view for redisplay after each change made
 * here. Every constructor and setCell() put a plain cell in place of a null one, so the other
 * methods use the cell unchecked. Drawing and sizing also go through the cell, while actions go to
 * a target or along the responder chain.
 */
#include <OrvexSDKKit/platform/ui/controls/Control.h>

#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace platform {

Control::Control() : cell_(std::make_shared<Cell>()) {}

Control::Control(Rect frame) : View(frame), cell_(std::make_shared<Cell>()) {}

Control::Control(Rect frame, CellPtr cell) : View(frame), cell_(cell ? std::move(cell) : std::make_shared<Cell>()) {}

Control::Control(ArchiveDecoder& decoder, CellPtr cell)
    : View(decoder), cell_(cell ? std::move(cell) : std::make_shared<Cell>()) {
    // Runs after the fallback cell is in place, so archived values land over that cell's defaults.
    cell_->decodeCellState(decoder);
}

void Control::setCell(CellPtr cell) {
    cell_ = cell ? std::move(cell) : std::make_shared<Cell>();
    // The lock yields null while no shared pointer owns the control, as during construction;
    // draw() sets the view later in that case.
    if (auto self = std::dynamic_pointer_cast<View>(weak_from_this().lock())) cell_->setControlView(self);
    setNeedsDisplay(true);
}

void Control::setStringValue(std::string value) {
    cell_->setStringValue(std::move(value));
    setNeedsDisplay(true);
}

void Control::setObjectValue(std::any value) {
    cell_->setObjectValue(std::move(value));
    setNeedsDisplay(true);
}

void Control::setAttributedStringValue(AttributedStringPtr value) {
    cell_->setAttributedStringValue(std::move(value));
    setNeedsDisplay(true);
}

void Control::setIntegerValue(std::int64_t value) {
    cell_->setIntegerValue(value);
    setNeedsDisplay(true);
}

void Control::setDoubleValue(double value) {
    cell_->setDoubleValue(value);
    setNeedsDisplay(true);
}

void Control::setEnabled(bool enabled) {
    cell_->setEnabled(enabled);
    setNeedsDisplay(true);
}

void Control::setFont(FontPtr font) {
    cell_->setFont(std::move(font));
    setNeedsDisplay(true);
}

bool Control::sendAction() { return sendAction(cell_->action(), cell_->target()); }

bool Control::sendAction(const Selector& action, const std::shared_ptr<Object>& target) {
    if (!isEnabled() || action.empty()) return false;
    auto self = shared_from_this();
    if (target) {
        // A live target that does not respond ends the search; the responder chain is not tried.
        if (!target->respondsTo(action)) return false;
        target->perform(action, {self});
        return true;
    }
    // A target that was set and is gone: its message goes to nobody else.
    if (cell_->hasTarget() && action == cell_->action()) return false;
    auto window = this->window();
    return window && window->firstResponder()->tryToPerform(action, self);
}

Size Control::intrinsicContentSize() const { return cell_->cellSize(); }

void Control::sizeToFit() { setFrameSize(cell_->cellSize()); }

void Control::draw(Rect, GraphicsContext&) {
    // Set before every draw, so the cell knows its view even if none was set earlier.
    // shared_from_this() needs the control to be owned by a shared pointer.
    cell_->setControlView(std::static_pointer_cast<View>(shared_from_this()));
    cell_->drawWithFrame(bounds(), *this);
}

}  // namespace platform
