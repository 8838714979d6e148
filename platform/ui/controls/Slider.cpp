/*
 * Holds a number inside a range, moves it for the user and draws track, marks and knob. Setting
 * the value, directly or through a change of either limit, passes through clamped; slideTo also
 * snaps to a tick mark when asked and then sends the action.
 */
#include <OrvexSDKKit/platform/ui/controls/Slider.h>

#include <algorithm>
#include <cmath>

#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>

namespace platform {

Slider::Slider(ArchiveDecoder& decoder) : Control(decoder) {
    // The limits come before the value: with the initial range of 0 to 1, a value of 50 read first
    // would be cut to 1.
    if (auto value = decoder.decodeIfPresent<double>("minValue")) setMinValue(*value);
    if (auto value = decoder.decodeIfPresent<double>("maxValue")) setMaxValue(*value);
    if (auto value = decoder.decodeIfPresent<double>("doubleValue")) setDoubleValue(*value);
}

std::shared_ptr<Slider> Slider::sliderWithValue(double value, double minValue, double maxValue,
                                                const std::shared_ptr<Object>& target, Selector action) {
    auto slider = std::make_shared<Slider>(Rect{0, 0, 100, 21});
    slider->setMinValue(minValue);
    slider->setMaxValue(maxValue);
    slider->setDoubleValue(value);
    slider->setTarget(target);
    slider->setAction(std::move(action));
    return slider;
}

double Slider::clamped(double value) const {
    // NaN compares false with everything, so std::clamp would let it through.
    if (std::isnan(value)) return minValue_;
    // std::clamp needs its low bound first, and the limits can be the wrong way round for a while:
    // a new minimum of 5 is set while the maximum is still 1.
    return std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
}

void Slider::setMinValue(double value) {
    minValue_ = value;
    // Setting the value again pulls it into the new range.
    setDoubleValue(doubleValue());
}

void Slider::setMaxValue(double value) {
    maxValue_ = value;
    setDoubleValue(doubleValue());
}

// The qualified call reaches the base setter; an unqualified one would call this method again
// without end.
void Slider::setDoubleValue(double value) { Control::setDoubleValue(clamped(value)); }

double Slider::tickMarkValueAtIndex(std::int64_t index) const {
    if (tickMarks_ <= 1) return minValue_ + (maxValue_ - minValue_) / 2;
    index = std::clamp<std::int64_t>(index, 0, tickMarks_ - 1);
    // The first and last marks sit on the limits: five marks from 0 to 1 put index 3 at 0.75.
    return minValue_ + (maxValue_ - minValue_) * double(index) / double(tickMarks_ - 1);
}

double Slider::closestTickMarkValueToValue(double value) const {
    if (tickMarks_ == 0) return value;
    if (tickMarks_ == 1) return tickMarkValueAtIndex(0);
    const double step = (maxValue_ - minValue_) / double(tickMarks_ - 1);
    // Equal limits give a zero step, which must not reach the division below.
    if (step == 0) return minValue_;
    // For 0 to 10 with five marks the step is 2.5, so 6 lies 2.4 steps in, rounds to mark 2 and
    // gives 5.
    return tickMarkValueAtIndex(static_cast<std::int64_t>(std::llround((clamped(value) - minValue_) / step)));
}

void Slider::slideTo(double value) {
    if (!isEnabled()) return;
    value = clamped(value);
    if (tickValuesOnly_) value = closestTickMarkValueToValue(value);
    setDoubleValue(value);
    sendAction();
}

void Slider::draw(Rect, GraphicsContext&) {
    Appearance::performAsCurrentDrawing(effectiveAppearance(), [&] {
        const Rect b = bounds();
        const double span = maxValue_ - minValue_;
        const double fraction = span != 0 ? (doubleValue() - minValue_) / span : 0;
        const double knob = std::min(b.height(), 18.0);
        // The track stops half a knob short of each edge so the knob stays inside: width 100 and
        // knob 18 leave a track of 82.
        const double trackStart = b.minX() + knob / 2, trackLength = std::max(0.0, b.width() - knob);
        Rect track{trackStart, b.midY() - 2, trackLength, 4};
        drawing::fillPath(BezierPath::roundedRect(track, 2, 2), *Color::separator());
        Rect filled{trackStart, track.minY(), trackLength * fraction, 4};
        drawing::fillPath(BezierPath::roundedRect(filled, 2, 2),
                          isEnabled() ? *Color::controlAccent() : *Color::tertiaryLabel());
        for (std::int64_t i = 0; i < tickMarks_; ++i) {
            const double x = trackStart +
                             (tickMarks_ > 1 ? trackLength * double(i) / double(tickMarks_ - 1) : trackLength / 2);
            drawing::fillRect({x - 0.5, b.minY(), 1, 3}, *Color::secondaryLabel());
        }
        Rect knobRect{trackStart + trackLength * fraction - knob / 2, b.midY() - knob / 2, knob, knob};
        drawing::fillPath(BezierPath::ovalInRect(knobRect), *Color::white());
        drawing::strokePath(BezierPath::ovalInRect(knobRect.insetBy(0.5, 0.5)), *Color::separator(), 1);
    });
}

}  // namespace platform
