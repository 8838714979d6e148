#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/ui/views/View.h>

// Hears from a search item view (the search field at the top of a menu)
// that the view has moved into a window or out of one, as it does when its
// menu opens and closes.
class ORVEXSDKKIT_EXPORT VXSearchMenuItemViewDelegate {
public:
    virtual ~VXSearchMenuItemViewDelegate() = default;
    // viewDidMoveToWindow:
    virtual void viewDidMoveToWindow(platform::View& view) = 0;
};
