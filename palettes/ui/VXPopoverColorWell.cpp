/*
 * Shows the colour panel's controller in a popover beside the well and hands picked colours to the
 * well and its delegate. A list shared by all wells records those placed in a view, and activate()
 * walks it to deactivate them before it opens its own popover. The well hears of colours as the
 * controller's delegate, a link that activate() makes last and deactivate() clears first.
 */
#include <OrvexSDKKit/palettes/ui/VXPopoverColorWell.h>

#include <algorithm>

using platform::ColorPanel;

namespace {

// Weak, so that a well that goes away without leaving its superview first
// leaves nothing dangling.
std::vector<std::weak_ptr<VXPopoverColorWell>>& wellList() {
    // Allocated once and not freed, so a well destroyed during process exit still finds the list
    // in its destructor.
    static auto& wells = *new std::vector<std::weak_ptr<VXPopoverColorWell>>;
    return wells;
}

// A live well is found by its pointer. One under destruction no longer locks, so it goes with the
// expired entries.
void removeFromList(const VXPopoverColorWell* well) {
    std::erase_if(wellList(), [well](const std::weak_ptr<VXPopoverColorWell>& entry) {
        auto locked = entry.lock();
        return !locked || locked.get() == well;
    });
}

}  // namespace

VXPopoverColorWell::VXPopoverColorWell(platform::Rect frame) : ColorWell(frame) {}

VXPopoverColorWell::~VXPopoverColorWell() {
    removeFromList(this);
    // The controller is shared and may outlive the well.
    colorPanelViewController_->setDelegate(nullptr);
}

// Hands out strong references in a copy, so the list may change while a caller walks the result.
std::vector<std::shared_ptr<VXPopoverColorWell>> VXPopoverColorWell::placedWells() {
    std::vector<std::shared_ptr<VXPopoverColorWell>> wells;
    for (const auto& entry : wellList())
        if (auto well = entry.lock()) wells.push_back(well);
    return wells;
}

void VXPopoverColorWell::viewDidMoveToSuperview() {
    ColorWell::viewDidMoveToSuperview();
    if (superview())
        wellList().push_back(std::static_pointer_cast<VXPopoverColorWell>(shared_from_this()));
    else
        removeFromList(this);
}

void VXPopoverColorWell::activate(bool) {
    auto anchor = superview();
    if (!anchor) return;
    auto self = std::static_pointer_cast<VXPopoverColorWell>(shared_from_this());
    colorPanelViewController_->setDelegate(nullptr);
    ColorWell::deactivateAllColorWells();
    // Includes this well when it is listed, which is why its own set-up follows only afterwards.
    for (const auto& well : placedWells()) well->deactivate();
    // Asking first avoids creating the shared panel merely to hide it.
    if (ColorPanel::sharedColorPanelExists()) ColorPanel::shared()->orderOut();
    colorPanelViewController_->setDelegate(nullptr);
    // A popover of an earlier activation would share the controller with
    // the new one and take the content view away when it closes later.
    if (popover_ && popover_->isShown()) popover_->close();
    popover_ = std::make_shared<platform::Popover>();
    popover_->setDelegate(std::static_pointer_cast<platform::PopoverDelegate>(self));
    popover_->setBehavior(platform::Popover::Behavior::semitransient);
    popover_->setContentViewController(colorPanelViewController_);
    // frame() is in the superview's coordinates, hence the superview as anchor.
    popover_->show(frame(), anchor, platform::RectEdge::maxX);
    // The delegate is still clear, so this assignment reaches nobody.
    ColorPanel::shared()->setColor(color());
    colorPanelViewController_->setDelegate(std::static_pointer_cast<VXColorPanelViewControllerDelegate>(self));
}

void VXPopoverColorWell::deactivate() {
    // Cleared before detach(), so nothing that detaching sets off reaches the well.
    colorPanelViewController_->setDelegate(nullptr);
    colorPanelViewController_->detach();
    ColorWell::deactivate();
}

void VXPopoverColorWell::popoverWillClose(platform::Popover&) { deactivate(); }

void VXPopoverColorWell::colorPanelViewControllerDidChangeColor(VXColorPanelViewController&,
                                                                const platform::ColorPtr& color) {
    // Set before the delegate is told, so that a host reading color() in the callback finds the
    // new colour.
    setColor(color);
    if (auto delegate = this->delegate()) delegate->colorWellDidChangeColor(*this, color);
}
