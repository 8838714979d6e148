#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

// The round colour swatch of the colour buttons and the picker list. Every
// visual is a property of its layer: the colour as background, and hover,
// selection or the colour's shadow as the border.
class ORVEXSDKKIT_EXPORT VXColorView : public platform::View {
public:
    explicit VXColorView(platform::Rect frame = {});
    // From an archive: the view's keys, then the same layer set-up.
    explicit VXColorView(platform::ArchiveDecoder& decoder);
    ~VXColorView() override;

    const platform::ColorPtr& color() const { return color_; }
    void setColor(platform::ColorPtr color);
    const platform::ColorPtr& darkColor() const { return darkColor_; }
    void setDarkColor(platform::ColorPtr color);
    bool enableHighlighting() const { return enableHighlighting_; }
    // Takes effect on hover tracking at the next rebuild of the tracking areas.
    void setEnableHighlighting(bool value);
    bool enableSelectionHighlighting() const { return enableSelectionHighlighting_; }
    void setEnableSelectionHighlighting(bool value);
    bool isSelected() const { return isSelected_; }
    void setIsSelected(bool value);
    bool isEnabled() const { return isEnabled_; }
    // A disabled swatch has no border.
    void setIsEnabled(bool value);
    bool isMouseInside() const { return isMouseInside_; }
    const platform::TrackingAreaPtr& trackingArea() const { return trackingArea_; }

    // Forgets hover and selection, as a reused item's swatch must.
    void prepareForReuse();

    // The colour shown now: the dark colour in a dark appearance when there
    // is one, the colour otherwise.
    platform::ColorPtr shownColor() const;

    void setFrameSize(platform::Size size) override;
    void updateTrackingAreas() override;
    void viewDidChangeEffectiveAppearance() override;
    void mouseEntered(const platform::Event& event) override;
    void mouseExited(const platform::Event& event) override;
    std::string className() const override { return "VXColorView"; }

private:
    void setUpLayer();
    // Background and border, for one reading of the appearance.
    void refresh();
    void refreshBorder();
    void refreshBorder(platform::Layer& layer, bool dark);
    bool isDark() const;
    const platform::ColorPtr& shownColor(bool dark) const;
    const platform::ColorPtr& shadowOf(const platform::ColorPtr& shown);

    platform::TrackingAreaPtr trackingArea_;
    bool isMouseInside_ = false;
    platform::ColorPtr color_ = platform::Color::red();
    platform::ColorPtr darkColor_;
    bool enableHighlighting_ = false;
    bool enableSelectionHighlighting_ = false;
    bool isSelected_ = false;
    bool isEnabled_ = true;
    // The border's shadow and the colour it was made from.
    platform::ColorPtr shadowSource_;
    platform::ColorPtr shadow_;
};

using VXColorViewPtr = std::shared_ptr<VXColorView>;
