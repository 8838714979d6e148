#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/ui/text/Font.h>

class VXFontPanelPopover;

// Hears the fonts the user picks in a font panel popover.
class ORVEXSDKKIT_EXPORT VXFontPanelPopoverDelegate {
public:
    virtual ~VXFontPanelPopoverDelegate() = default;
    // fontPanelPopover:didChangeFont:
    virtual void fontPanelPopover(VXFontPanelPopover& popover, const platform::FontPtr& didChangeFont) = 0;
};
