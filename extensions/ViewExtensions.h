#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

namespace VXNSAutoresizingMaskOptions {

// Both horizontal margins, width, both vertical margins and height.
inline constexpr unsigned all = platform::View::minXMargin | platform::View::widthSizable | platform::View::maxXMargin |
                                platform::View::minYMargin | platform::View::heightSizable | platform::View::maxYMargin;

}  // namespace VXNSAutoresizingMaskOptions

// Whether the view's effective appearance is dark.
ORVEXSDKKIT_EXPORT bool vx_hasDarkEffectiveAppearance(const platform::View& view);
// The separator line colour for the view's appearance: a dark grey in dark
// appearances, a lighter grey otherwise (asked through the view's
// "vx_hasDarkEffectiveAppearance", which a view may answer itself).
ORVEXSDKKIT_EXPORT platform::ColorPtr vx_activeLineColor(platform::View& view);
// The same colour as the active one (through "vx_activeLineColor").
ORVEXSDKKIT_EXPORT platform::ColorPtr vx_inactiveLineColor(platform::View& view);

// Whether the window's first responder is this view or one of its descendants.
ORVEXSDKKIT_EXPORT bool vx_isViewOrDescendantFirstResponder(const platform::View& view);

// Pins the view's four edges to its superview's (top, right, bottom, left).
ORVEXSDKKIT_EXPORT void vx_anchorToSuperview(platform::View& view);
// The same, with the top edge pinned to the window's content layout guide
// instead (no top constraint outside a window), and the superview's own
// constraints removed first when asked. Nothing happens without a superview.
ORVEXSDKKIT_EXPORT void vx_anchorToSuperview(platform::View& view, bool useTopContentLayoutGuideAnchor,
                                             bool removeAllConstraintsFromSuperview);

// An image of the view's bounds as the view displays them, at the main
// screen's scale, with that bitmap as its one representation; nothing when
// no bitmap can be made (empty bounds, or too large).
ORVEXSDKKIT_EXPORT platform::ImagePtr vx_screenshot(platform::View& view);

// The direct subviews; with recursion, the direct subviews first and then
// each one's own recursive list in order (asked through each subview's
// "vx_subviewsRecursive:").
ORVEXSDKKIT_EXPORT std::vector<std::shared_ptr<platform::View>> vx_subviews(platform::View& view, bool recursive);
