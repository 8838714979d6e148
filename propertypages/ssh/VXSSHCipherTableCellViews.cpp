/*
 * Tracks presses on a check box with its own event loop, so that a short press toggles it while a
 * longer drag goes to the cell view, and resets the controls held by two kinds of table cells. In
 * both cells the setter, loading from a nib and reuse all run through awakeFromNib, so a control
 * is cleared whichever way it arrives. Decoding lets the base class read its keys first and then
 * ends in the same setter.
 */
#include <OrvexSDKKit/propertypages/ssh/VXSSHCipherTableCellViews.h>

#include <cmath>

#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace {

// How far the pointer may wander from where the drag began and still click.
constexpr double dragThreshold = 5;

void clearTargetAndAction(platform::Button& button) {
    button.setTarget(nullptr);
    button.setAction({});
}

}  // namespace

VXSSHCipherDraggableCheckbox::VXSSHCipherDraggableCheckbox() { setButtonType(platform::ButtonType::switch_); }

VXSSHCipherDraggableCheckbox::VXSSHCipherDraggableCheckbox(platform::ArchiveDecoder& decoder) : Button(decoder) {
    // Only a missing key gets the default, so a type stored in the archive is not overwritten.
    if (!decoder.containsValueForKey("buttonType")) setButtonType(platform::ButtonType::switch_);
}

void VXSSHCipherDraggableCheckbox::mouseDown(const platform::Event& event) {
    if (!isEnabled()) return;
    auto window = this->window();
    if (!window) return;
    using Type = platform::Event::Type;
    const auto mask = platform::Event::leftMouseUpMask | platform::Event::leftMouseDraggedMask;
    std::optional<platform::Point> dragOrigin;
    // The loop takes events straight from the window, and the caller regains control only after
    // the button goes up or the drag is handed over.
    for (;;) {
        auto next = window->nextEventMatchingMask(mask);
        const auto point = convertPointFromView(next->locationInWindow(), nullptr);
        if (next->type() == Type::leftMouseDragged) {
            // The first drag event only fixes the origin, so distance is measured from there and
            // not from the press. With an origin at x = 10, a move to 15 can still end as a click,
            // while 16 hands the press over. Each axis is tested alone, so a move of 4 on both
            // stays within the limit.
            if (!dragOrigin) {
                dragOrigin = point;
                continue;
            }
            if (std::abs(point.x - dragOrigin->x) > dragThreshold ||
                std::abs(point.y - dragOrigin->y) > dragThreshold) {
                // The row moves instead: its cell view (and the outline above
                // it) sees the press and the drag.
                if (auto cell = superview()) {
                    // The cell has to see the press before the drag, so the original event is
                    // replayed first. Returning afterwards leaves the check box state untouched.
                    cell->mouseDown(event);
                    cell->mouseDragged(*next);
                }
                return;
            }
            continue;
        }
        // The button went up.
        if (bounds().contains(point) && isEnabled()) {
            setState(state() == platform::controlStateOn ? platform::controlStateOff : platform::controlStateOn);
            // The state has changed by now, so the receiver of the action reads the new value.
            // Without a target or an action the box still toggles, but tells nobody.
            if (target() && !action().empty()) sendAction(action(), target());
        }
        return;
    }
}

void VXSSHCipherCategoryTableCellView::setButtonReset(const std::shared_ptr<platform::Button>& button) {
    buttonReset_ = button;
    // The button must be stored first, because awakeFromNib reads it back through the weak
    // reference.
    awakeFromNib();
}

void VXSSHCipherCategoryTableCellView::awakeFromNib() {
    if (auto button = buttonReset()) clearTargetAndAction(*button);
}

void VXSSHCipherCategoryTableCellView::prepareForReuse() { awakeFromNib(); }

void VXSSHCipherCategoryTableCellView::didDecode(platform::ArchiveDecoder& decoder) {
    TableCellView::didDecode(decoder);
    if (auto button = decoder.decodeObjectIfPresent<platform::Button>("buttonReset")) setButtonReset(button);
}

void VXSSHCipherTableCellView::setCheckBox(const std::shared_ptr<platform::Button>& checkBox) {
    checkBox_ = checkBox;
    awakeFromNib();
}

void VXSSHCipherTableCellView::awakeFromNib() {
    if (auto box = checkBox()) {
        clearTargetAndAction(*box);
        // A reused cell would otherwise keep the tick of the row it showed before.
        box->setState(platform::controlStateOff);
    }
}

void VXSSHCipherTableCellView::prepareForReuse() { awakeFromNib(); }

void VXSSHCipherTableCellView::didDecode(platform::ArchiveDecoder& decoder) {
    TableCellView::didDecode(decoder);
    if (auto box = decoder.decodeObjectIfPresent<platform::Button>("checkBox")) setCheckBox(box);
}
