#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>

#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

// A translucent backdrop for its subviews (a panel's or a popover's
// background). The model keeps its settings and draws it as a flat fill of
// the window background colour, a little lighter for the light materials.
class ORVEXSDKKIT_EXPORT VisualEffectView : public View {
public:
    // The platform's raw values.
    enum class Material : std::int64_t {
        titlebar = 3,
        selection = 4,
        menu = 5,
        popover = 6,
        sidebar = 7,
        headerView = 10,
        sheet = 11,
        windowBackground = 12,
        hudWindow = 13,
        fullScreenUI = 15,
        toolTip = 17,
        contentBackground = 18,
        underWindowBackground = 21,
        underPageBackground = 22,
    };
    enum class BlendingMode : std::int64_t { behindWindow = 0, withinWindow = 1 };
    enum class State : std::int64_t { followsWindowActiveState = 0, active = 1, inactive = 2 };

    using View::View;

    Material material() const { return material_; }
    void setMaterial(Material material) { material_ = material; }
    BlendingMode blendingMode() const { return blendingMode_; }
    void setBlendingMode(BlendingMode mode) { blendingMode_ = mode; }
    State state() const { return state_; }
    void setState(State state) { state_ = state; }
    bool isEmphasized() const { return emphasized_; }
    void setEmphasized(bool value) { emphasized_ = value; }

    void draw(Rect dirtyRect, GraphicsContext& context) override;
    std::string className() const override { return "VisualEffectView"; }

private:
    Material material_ = Material::windowBackground;
    BlendingMode blendingMode_ = BlendingMode::behindWindow;
    State state_ = State::followsWindowActiveState;
    bool emphasized_ = false;
};

}  // namespace platform
