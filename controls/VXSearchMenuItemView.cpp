/*
 * Passes each window change of the view on to its delegate, if one is alive.
 */
#include <OrvexSDKKit/controls/VXSearchMenuItemView.h>

void VXSearchMenuItemView::viewDidMoveToWindow() {
    if (auto delegate = this->delegate()) delegate->viewDidMoveToWindow(*this);
}
