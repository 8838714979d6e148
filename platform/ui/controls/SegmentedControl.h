#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/controls/Control.h>

namespace platform {

// A row of segments, each with a picture or a label; in select-one mode
// the user's click selects one segment and sends the action.
class ORVEXSDKKIT_EXPORT SegmentedControl : public Control {
public:
    enum class TrackingMode : std::int64_t { selectOne = 0, selectAny = 1, momentary = 2 };

    struct Segment {
        ImagePtr image;
        std::string label;
        std::string toolTip;
        std::int64_t alignment = 0;
    };

    using Control::Control;

    // The platform's maker: one segment per image.
    static std::shared_ptr<SegmentedControl> withImages(const std::vector<ImagePtr>& images, TrackingMode mode,
                                                        const std::shared_ptr<Object>& target, Selector action);

    const std::vector<Segment>& segments() const { return segments_; }
    std::int64_t segmentCount() const { return static_cast<std::int64_t>(segments_.size()); }
    void addSegment(Segment segment);
    TrackingMode trackingMode() const { return mode_; }
    void setTrackingMode(TrackingMode mode) { mode_ = mode; }
    // -1 when none is selected; an index outside the segments selects none.
    std::int64_t selectedSegment() const { return selected_; }
    void setSelectedSegment(std::int64_t index);
    void setToolTip(std::string toolTip, std::int64_t segment);
    void setAlignment(std::int64_t alignment, std::int64_t segment);

    // The user clicks the segment: it is selected and the action is sent.
    void userClicksSegment(std::int64_t index);

    // 32 points a segment, 22 high.
    Size intrinsicContentSize() const override;
    void draw(Rect dirtyRect, GraphicsContext& context) override;
    std::string className() const override { return "SegmentedControl"; }

private:
    std::vector<Segment> segments_;
    TrackingMode mode_ = TrackingMode::selectOne;
    std::int64_t selected_ = -1;
};

using SegmentedControlPtr = std::shared_ptr<SegmentedControl>;

}  // namespace platform
