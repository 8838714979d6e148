#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>

namespace platform {

class Screen;
using ScreenPtr = std::shared_ptr<Screen>;

// A display. Frames are in global coordinates: the origin at the bottom
// left of the primary screen, y growing upward. The list of screens is a
// setting (a headless machine has none until a test or host sets them);
// the first is the primary screen.
class ORVEXSDKKIT_EXPORT Screen : public Object {
public:
    // The device description's entry of the display identifier.
    static inline const std::string screenNumberKey = "NSScreenNumber";

    Screen(Rect frame, Rect visibleFrame, double backingScaleFactor, std::string localizedName,
           std::map<std::string, std::any> deviceDescription = {}, EdgeInsets safeAreaInsets = {});

    static std::vector<ScreenPtr> screens();
    // Also makes the main screen's scale the one bitmaps are made at.
    static void setScreens(std::vector<ScreenPtr> screens);
    // The screen that holds most of the key window, else the first; none
    // without screens.
    static ScreenPtr mainScreen();

    Rect frame() const { return frame_; }
    // The frame without the menu bar and the Dock.
    Rect visibleFrame() const { return visibleFrame_; }
    double backingScaleFactor() const { return backingScaleFactor_; }
    const std::string& localizedName() const { return localizedName_; }
    // Entries about the device; "NSScreenNumber" holds its identifier as a
    // platform::Number.
    const std::map<std::string, std::any>& deviceDescription() const { return deviceDescription_; }
    // Distances from the edges that the hardware covers (a camera housing).
    EdgeInsets safeAreaInsets() const { return safeAreaInsets_; }

    std::string className() const override { return "Screen"; }

private:
    Rect frame_;
    Rect visibleFrame_;
    double backingScaleFactor_;
    std::string localizedName_;
    std::map<std::string, std::any> deviceDescription_;
    EdgeInsets safeAreaInsets_;
};

}  // namespace platform
