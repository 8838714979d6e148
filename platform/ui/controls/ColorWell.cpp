/*
 * Tracks the active wells of the process in one shared list and passes a well's colour to the
 * shared colour panel. Activation adds a well to the list and deactivation removes it. Drawing
 * fills the inset bounds with the current colour.
 */
#include <OrvexSDKKit/platform/ui/controls/ColorWell.h>

#include <algorithm>

#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>
#include <OrvexSDKKit/platform/ui/panels/ColorPanel.h>

namespace platform {

namespace {
// The list is never destroyed, so it stays usable during static destruction; its weak entries keep
// no well alive.
std::vector<std::weak_ptr<ColorWell>>& activeWells() {
    static auto& wells = *new std::vector<std::weak_ptr<ColorWell>>;
    return wells;
}
}  // namespace

void ColorWell::setColor(ColorPtr color) {
    if (!color) return;
    color_ = std::move(color);
    setNeedsDisplay(true);
}

void ColorWell::activate(bool exclusive) {
    // Must precede the push below, or this well would be deactivated too.
    if (exclusive) deactivateAllColorWells();
    active_ = true;
    activeWells().push_back(std::static_pointer_cast<ColorWell>(shared_from_this()));
    auto panel = ColorPanel::shared();
    panel->setColor(color_);
    panel->orderFront();
}

void ColorWell::deactivate() {
    active_ = false;
    std::erase_if(activeWells(), [this](const std::weak_ptr<ColorWell>& well) {
        auto locked = well.lock();
        return !locked || locked.get() == this;
    });
}

void ColorWell::deactivateAllColorWells() {
    // Iterates a copy, since deactivate() erases from the shared list.
    auto wells = activeWells();
    for (const auto& well : wells)
        if (auto locked = well.lock()) locked->deactivate();
    activeWells().clear();
}

void ColorWell::draw(Rect, GraphicsContext& context) {
    const Rect inner = bounds().insetBy(4, 4);
    if (color_ && context.setFillColor(*color_)) context.fill(BezierPath::rect(inner));
}

}  // namespace platform
