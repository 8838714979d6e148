/*
 * Fills the dirty rectangle with one flat colour chosen by the material alone: popover, menu,
 * contentBackground and toolTip take the control background, the others the window background.
 */
#include <OrvexSDKKit/platform/ui/views/VisualEffectView.h>

#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>
#include <OrvexSDKKit/platform/ui/controls/Cell.h>

namespace platform {

void VisualEffectView::draw(Rect dirtyRect, GraphicsContext&) {
    const bool lighter = material_ == Material::popover || material_ == Material::menu ||
                         material_ == Material::contentBackground || material_ == Material::toolTip;
    drawing::fillRect(dirtyRect, lighter ? *Color::controlBackground() : *Color::windowBackground());
}

}  // namespace platform
