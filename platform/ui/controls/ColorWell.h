#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/controls/Control.h>

namespace platform {

// A control that shows a colour. An active well is the one the shared
// colour panel edits; activating one exclusively deactivates the others.
class ORVEXSDKKIT_EXPORT ColorWell : public Control {
public:
    using Control::Control;

    ColorPtr color() const { return color_; }
    virtual void setColor(ColorPtr color);
    bool isActive() const { return active_; }
    // Makes the well the panel's: the panel shows the well's colour and is
    // ordered front.
    virtual void activate(bool exclusive);
    virtual void deactivate();
    // Every active well of the process is deactivated.
    static void deactivateAllColorWells();

    void draw(Rect dirtyRect, GraphicsContext& context) override;
    std::string className() const override { return "ColorWell"; }

private:
    ColorPtr color_ = Color::white();
    bool active_ = false;
};

using ColorWellPtr = std::shared_ptr<ColorWell>;

}  // namespace platform
