#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

// Views in a row or a column: spacing between them (or a custom spacing
// after one), edge insets around them, and an alignment across the axis.
// Hidden views take no room while it detaches them. Layout is the simple
// model the panels rely on: each view takes its fitting size along the
// axis; in the fill distribution the room left over goes to the view that
// hugs least (the first of them), in fill-equally all share it.
class ORVEXSDKKIT_EXPORT StackView : public View {
public:
    enum class Orientation : std::int64_t { horizontal = 0, vertical = 1 };
    enum class Distribution : std::int64_t {
        gravityAreas = -1,
        fill = 0,
        fillEqually = 1,
        fillProportionally = 2,
        equalSpacing = 3,
        equalCentering = 4,
    };
    // Across the axis: the leading (left or top) edge, the centre, the
    // trailing edge, or the whole width or height; in a row, the first
    // baselines of the views on one line (a column takes it as leading).
    enum class Alignment { leading, center, trailing, fill, firstBaseline };

    using View::View;
    static std::shared_ptr<StackView> stackViewWithViews(const std::vector<std::shared_ptr<View>>& views);

    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation orientation);
    Distribution distribution() const { return distribution_; }
    void setDistribution(Distribution distribution);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);
    double spacing() const { return spacing_; }
    void setSpacing(double spacing);
    EdgeInsets edgeInsets() const { return edgeInsets_; }
    void setEdgeInsets(EdgeInsets insets);
    bool detachesHiddenViews() const { return detachesHiddenViews_; }
    void setDetachesHiddenViews(bool value);
    // The spacing after the view; the stack's spacing unless set.
    double customSpacingAfterView(const std::shared_ptr<View>& view) const;
    void setCustomSpacing(double spacing, const std::shared_ptr<View>& afterView);

    const std::vector<std::shared_ptr<View>>& arrangedSubviews() const { return arranged_; }
    void addArrangedSubview(const std::shared_ptr<View>& view);
    void insertArrangedSubview(const std::shared_ptr<View>& view, std::size_t index);
    // The view stays a subview, as on the platform.
    void removeArrangedSubview(const std::shared_ptr<View>& view);
    // The arranged views that take room now.
    std::vector<std::shared_ptr<View>> visibleArrangedSubviews() const;

    Size fittingSize() const override;
    Size intrinsicContentSize() const override { return fittingSize(); }
    // Places the arranged views in the bounds, from the top for a column.
    void layout() override;
    // The first visible arranged view's baseline where the stack places it.
    double firstBaselineOffsetFromTop() const override;
    bool isFlipped() const override { return true; }
    std::string className() const override { return "StackView"; }

protected:
    // An arranged view that leaves the stack is no longer arranged.
    void willRemoveSubview(View& subview) override;

private:
    // The lowest first baseline of the views of a row aligned on them.
    double sharedBaseline(const std::vector<std::shared_ptr<View>>& views) const;
    // Where a view of `breadth` starts across the axis in `crossRoom`.
    double crossOffset(const View& view, double breadth, double crossRoom, double baseline) const;

    Orientation orientation_ = Orientation::horizontal;
    Distribution distribution_ = Distribution::gravityAreas;
    Alignment alignment_ = Alignment::center;
    double spacing_ = 8;
    EdgeInsets edgeInsets_{};
    bool detachesHiddenViews_ = true;
    std::vector<std::shared_ptr<View>> arranged_;
    std::vector<std::pair<std::weak_ptr<View>, double>> customSpacing_;
};

using StackViewPtr = std::shared_ptr<StackView>;

}  // namespace platform
