#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <string>

#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

// A progress indicator: a spinning wheel of unknown progress, or a bar.
// While animating the wheel is drawn; stopped, it shows only when asked to.
class ORVEXSDKKIT_EXPORT ProgressIndicator : public View {
public:
    // The platform's raw values.
    enum class Style : std::uint64_t { bar = 0, spinning = 1 };

    using View::View;
    // From an archive: the view's keys, then "style" (raw value),
    // "indeterminate" and "displayedWhenStopped".
    explicit ProgressIndicator(ArchiveDecoder& decoder);

    Style style() const { return style_; }
    void setStyle(Style style) { style_ = style; }
    bool isIndeterminate() const { return indeterminate_; }
    void setIndeterminate(bool value) { indeterminate_ = value; }
    bool isDisplayedWhenStopped() const { return displayedWhenStopped_; }
    void setDisplayedWhenStopped(bool value) { displayedWhenStopped_ = value; }
    bool isAnimating() const { return animating_; }
    void startAnimation(const std::shared_ptr<Object>& sender);
    void stopAnimation(const std::shared_ptr<Object>& sender);

    void draw(Rect dirtyRect, GraphicsContext& context) override;
    std::string className() const override { return "ProgressIndicator"; }

private:
    Style style_ = Style::bar;
    bool indeterminate_ = true;
    bool displayedWhenStopped_ = true;
    bool animating_ = false;
};

using ProgressIndicatorPtr = std::shared_ptr<ProgressIndicator>;

}  // namespace platform
