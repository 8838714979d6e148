#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <string>

#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/ui/application/Screen.h>

// The display identifier of the device description's "NSScreenNumber"; 0
// when the entry is missing or no number.
ORVEXSDKKIT_EXPORT std::uint32_t vx_screenNumber(const platform::Screen& screen);
ORVEXSDKKIT_EXPORT std::string vx_screenName(const platform::Screen& screen);
// The frame less the safe-area insets.
ORVEXSDKKIT_EXPORT platform::Rect vx_safeFrame(const platform::Screen& screen);
// The frame in coordinates with the origin at the top left of the primary
// screen, y growing downward. The top edge comes from the visible frame
// (without menu bar and Dock), the size from the full frame; the primary
// screen's frame is answered as it is, and a screen not in the list gives
// the zero rectangle.
ORVEXSDKKIT_EXPORT platform::Rect vx_topLeftFrame(const platform::Screen& screen);

// Class operations over the list of screens.
namespace VXNSScreen {

// True when all screens share one backing scale factor; false without screens.
ORVEXSDKKIT_EXPORT bool vx_allScreensHaveSameBackingScaleFactor();
// The union of all frames, from the main screen's (the zero rectangle
// without one).
ORVEXSDKKIT_EXPORT platform::Rect vx_frameOfAllScreens();
// The chosen screen, the first in the list on a tie; none without screens.
ORVEXSDKKIT_EXPORT platform::ScreenPtr vx_leftMostScreen();
ORVEXSDKKIT_EXPORT platform::ScreenPtr vx_screenAtTopPosition();  // smallest top-left y
ORVEXSDKKIT_EXPORT platform::ScreenPtr vx_highestScreen();        // tallest frame
ORVEXSDKKIT_EXPORT platform::ScreenPtr vx_lowestScreen();         // shortest frame
// The first screen with that display identifier, or none.
ORVEXSDKKIT_EXPORT platform::ScreenPtr vx_screenWithDisplayID(std::uint32_t displayID);

}  // namespace VXNSScreen
