#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>

#include <OrvexSDKKit/platform/ui/controls/Control.h>

namespace platform {

// A value between a minimum and a maximum, set by dragging a knob; with
// tick marks, optionally only the marks' values. A user's drag is
// slideTo(value): the value is kept in range (and on a mark) and the action
// goes out.
class ORVEXSDKKIT_EXPORT Slider : public Control {
public:
    using Control::Control;
    // From an archive: the control's keys, then "minValue", "maxValue" and
    // "doubleValue".
    explicit Slider(ArchiveDecoder& decoder);
    static std::shared_ptr<Slider> sliderWithValue(double value, double minValue, double maxValue,
                                                   const std::shared_ptr<Object>& target, Selector action);

    double minValue() const { return minValue_; }
    void setMinValue(double value);
    double maxValue() const { return maxValue_; }
    void setMaxValue(double value);
    // Kept within the range.
    void setDoubleValue(double value);
    void setIntegerValue(std::int64_t value) { setDoubleValue(static_cast<double>(value)); }
    std::int64_t numberOfTickMarks() const { return tickMarks_; }
    void setNumberOfTickMarks(std::int64_t count) { tickMarks_ = count < 0 ? 0 : count; }
    bool allowsTickMarkValuesOnly() const { return tickValuesOnly_; }
    void setAllowsTickMarkValuesOnly(bool value) { tickValuesOnly_ = value; }
    double tickMarkValueAtIndex(std::int64_t index) const;
    double closestTickMarkValueToValue(double value) const;
    bool isVertical() const { return bounds().height() > bounds().width(); }

    void slideTo(double value);
    void draw(Rect dirtyRect, GraphicsContext& context) override;
    Size intrinsicContentSize() const override { return {noIntrinsicMetric, 21}; }
    std::string className() const override { return "Slider"; }

private:
    double clamped(double value) const;

    double minValue_ = 0;
    double maxValue_ = 1;
    std::int64_t tickMarks_ = 0;
    bool tickValuesOnly_ = false;
};

using SliderPtr = std::shared_ptr<Slider>;

}  // namespace platform
