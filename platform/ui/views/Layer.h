#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>

namespace platform {

class Color;

// What a layer-backed view's layer shows around and behind its content:
// rounded corners, a border, a background and a shadow. The display pass
// draws the background and the border; the shadow is kept as state.
class ORVEXSDKKIT_EXPORT Layer : public Object {
public:
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { cornerRadius_ = radius; }
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width) { borderWidth_ = width; }
    std::shared_ptr<Color> borderColor() const { return borderColor_; }
    void setBorderColor(std::shared_ptr<Color> color) { borderColor_ = std::move(color); }
    std::shared_ptr<Color> backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::shared_ptr<Color> color) { backgroundColor_ = std::move(color); }

    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset) { shadowOffset_ = offset; }
    std::shared_ptr<Color> shadowColor() const { return shadowColor_; }
    void setShadowColor(std::shared_ptr<Color> color) { shadowColor_ = std::move(color); }
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double opacity) { shadowOpacity_ = opacity; }
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double radius) { shadowRadius_ = radius; }

    std::string className() const override { return "Layer"; }

private:
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    std::shared_ptr<Color> borderColor_;
    std::shared_ptr<Color> backgroundColor_;
    Size shadowOffset_{0, -3};
    std::shared_ptr<Color> shadowColor_;
    double shadowOpacity_ = 0;
    double shadowRadius_ = 3;
};

using LayerPtr = std::shared_ptr<Layer>;

}  // namespace platform
