/*
 * Runs a colour button that edits its colour through a popover and takes part in drag and drop. A
 * click travels from mouseDown() through the button's action to buttonDidClick(), which shows the
 * shared colour panel's content in a new popover. Colours picked there come back through
 * colorPanelViewControllerDidChangeColor() and go on to the host's delegate. The view controller's
 * delegate doubles as a switch: it is cleared whenever the button itself assigns the panel's
 * colour, so that only other changes are reported.
 */
#include <OrvexSDKKit/palettes/ui/VXColorPanelButton.h>

#include <cmath>
#include <optional>

#include <OrvexSDKKit/extensions/ImageExtensions.h>
#include <OrvexSDKKit/platform/ui/controls/ColorWell.h>
#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>

using platform::ColorPanel;
using platform::Event;

namespace {
// Measured on each axis by itself: an offset of 4 by 4 starts no drag, although the straight
// distance is about 5.7.
constexpr double dragThreshold = 5;
constexpr platform::Size dragImageSize{16, 16};
constexpr double dragImageCornerRadius = 4;
}  // namespace

VXColorPanelButton::VXColorPanelButton(platform::Rect frame) : VXColorButton(frame) { registerActions(); }

VXColorPanelButton::VXColorPanelButton(platform::ArchiveDecoder& decoder) : VXColorButton(decoder) {
    registerActions();
}

void VXColorPanelButton::registerActions() {
    // Captures this because shared_from_this() cannot be used yet while a constructor is running.
    registerSelector("buttonDidClick:", [this](const platform::Arguments& arguments) -> std::any {
        buttonDidClick(platform::objectArgument<platform::Object>(arguments));
        return {};
    });
}

// The delegates are cleared before close(), so that closing does not call back into a button that
// is being destroyed.
VXColorPanelButton::~VXColorPanelButton() {
    colorPanelViewController_->setDelegate(nullptr);
    if (colorPanelPopover_) {
        colorPanelPopover_->setDelegate(nullptr);
        colorPanelPopover_->close();
    }
}

void VXColorPanelButton::commonAfterInit() {
    // The base has the same guard, but its early return would not stop the registrations below
    // from running a second time.
    if (commonAfterInitDone()) return;
    VXColorButton::commonAfterInit();
    registerForDraggedTypes({pasteboardType_});
    // Needs the button to be owned by a shared_ptr already, which is why this belongs to the
    // set-up and not to the constructors.
    setTarget(shared_from_this());
    setAction("buttonDidClick:");
}

void VXColorPanelButton::setColor(platform::ColorPtr color) {
    // Ignoring null keeps color_ usable at all times, which startColorDrag() relies on.
    if (!color) return;
    color_ = std::move(color);
    if (colorPanelPopover_ && colorPanelPopover_->isShown()) {
        // The panel reports every assignment; this one is the button's own.
        auto delegate = colorPanelViewController_->delegate();
        colorPanelViewController_->setDelegate(nullptr);
        ColorPanel::shared()->setColor(color_);
        colorPanelViewController_->setDelegate(delegate);
    }
    if (colorView()) colorView()->setColor(color_);
}

// Opens a fresh popover at the sender, replacing one that may still be open. The view controller
// is reused for each popover, so its delegate stays cleared from the first step until the panel
// holds the button's colour.
void VXColorPanelButton::buttonDidClick(const std::shared_ptr<platform::Object>& sender) {
    auto anchor = std::dynamic_pointer_cast<platform::View>(sender);
    if (!anchor) return;
    colorPanelViewController_->setDelegate(nullptr);
    platform::ColorWell::deactivateAllColorWells();
    if (ColorPanel::sharedColorPanelExists()) ColorPanel::shared()->orderOut();
    // The selection survives the closing of an old popover below, since that popover has lost its
    // delegate and popoverWillClose() is not called for it.
    if (colorView()) colorView()->setIsSelected(true);
    if (colorPanelPopover_) {
        // The replaced popover must not take the content view away later.
        colorPanelPopover_->setDelegate(nullptr);
        colorPanelPopover_->close();
    }
    auto self = std::static_pointer_cast<VXColorPanelButton>(shared_from_this());
    colorPanelPopover_ = std::make_shared<platform::Popover>();
    colorPanelPopover_->setDelegate(std::static_pointer_cast<platform::PopoverDelegate>(self));
    colorPanelPopover_->setBehavior(platform::Popover::Behavior::semitransient);
    colorPanelPopover_->setContentViewController(colorPanelViewController_);
    colorPanelPopover_->show({}, anchor, preferredPopoverEdge());
    // Comes before the delegate is put back, so that loading the button's present colour into the
    // panel is not reported as a pick.
    ColorPanel::shared()->setColor(color());
    colorPanelViewController_->setDelegate(std::static_pointer_cast<VXColorPanelViewControllerDelegate>(self));
}

void VXColorPanelButton::colorPanelViewControllerDidChangeColor(VXColorPanelViewController&,
                                                                const platform::ColorPtr& color) {
    if (!color) return;
    // Sets the field directly, because setColor() would assign the colour to the panel again while
    // the popover is open.
    color_ = color;
    if (colorView()) colorView()->setColor(color);
    if (auto delegate = this->delegate()) delegate->colorPanelButtonDidChangeColor(*this, color);
}

void VXColorPanelButton::popoverWillClose(platform::Popover&) {
    // The delegate goes first, so nothing that happens while the panel's content is handed back
    // reaches the button.
    colorPanelViewController_->setDelegate(nullptr);
    colorPanelViewController_->detach();
    if (colorView()) colorView()->setIsSelected(false);
}

void VXColorPanelButton::viewDidHide() {
    VXColorButton::viewDidHide();
    if (colorPanelPopover_) colorPanelPopover_->close();
}

// Takes events from the window in a loop of its own until the press ends as a click, a drag or a
// release outside. The first drag event only fixes the starting point, and later ones are measured
// from it: with a start at x = 10, x = 15 is still no drag, while x = 16 is one.
void VXColorPanelButton::mouseDown(const Event&) {
    if (!isEnabled()) return;
    auto window = this->window();
    if (!window) return;
    std::optional<platform::Point> start;
    for (;;) {
        auto event = window->nextEventMatchingMask(Event::leftMouseUpMask | Event::leftMouseDraggedMask);
        const platform::Point location = convertPointFromView(event->locationInWindow(), nullptr);
        if (event->type() == Event::Type::leftMouseUp) {
            // The enabled state is tested again because it may have changed while the loop was
            // waiting for events.
            if (!bounds().contains(location) || !isEnabled()) return;
            setState(state() == platform::controlStateOn ? platform::controlStateOff : platform::controlStateOn);
            if (auto target = this->target(); target && !action().empty()) sendAction(action(), target);
            return;
        }
        if (event->type() != Event::Type::leftMouseDragged) continue;
        if (!start) {
            start = location;
            continue;
        }
        if (std::abs(location.x - start->x) > dragThreshold || std::abs(location.y - start->y) > dragThreshold) {
            startColorDrag(*event);
            return;
        }
    }
}

void VXColorPanelButton::startColorDrag(const Event& event) {
    if (!isEnabled()) return;
    auto list = color_->pasteboardPropertyList();
    if (!list) return;
    auto writer = std::make_shared<platform::PasteboardItem>();
    if (!writer->setData(*list, pasteboardType_)) return;
    auto item = std::make_shared<platform::DraggingItem>(writer);
    // The image is drawn from this copy of the pointer, so a later change of color_ does not alter
    // which colour the drag shows.
    auto colour = color_;
    item->setDraggingFrame({0, 0, dragImageSize.width, dragImageSize.height},
                           [colour] { return vx_imageWithColor(colour, dragImageSize, dragImageCornerRadius); });
    beginDraggingSession({item}, event, shared_from_this());
}

std::uint64_t VXColorPanelButton::draggingEntered(const platform::DraggingInfo& info) {
    const auto& pasteboard = info.draggingPasteboard();
    return isEnabled() && pasteboard && pasteboard->canReadColor() ? platform::DragOperations::generic
                                                                   : platform::DragOperations::none;
}

// Reads the colour again, as draggingEntered() only asked whether one could be read; a failed read
// refuses the drop. The colour goes through setColor(), so an open popover shows it as well.
bool VXColorPanelButton::performDragOperation(const platform::DraggingInfo& info) {
    const auto& pasteboard = info.draggingPasteboard();
    auto colour = pasteboard ? pasteboard->readColor() : nullptr;
    if (!colour) return false;
    setColor(colour);
    return true;
}
