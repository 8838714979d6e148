/*
 * Makes the veil blend with what lies behind the window, using dimmingMaterial.
 */
#include <OrvexSDKKit/controls/VXAlertDimmingViewBigSur.h>

VXAlertDimmingViewBigSur::VXAlertDimmingViewBigSur(platform::Rect frame) : VisualEffectView(frame) {
    setBlendingMode(BlendingMode::behindWindow);
    setMaterial(static_cast<Material>(dimmingMaterial));
}
