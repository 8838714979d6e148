#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/palettes/ui/VXColorView.h>
#include <OrvexSDKKit/platform/ui/lists/CollectionView.h>

// A swatch of the colour picker list: a round colour that shows hover and,
// as a ring around it, selection.
class ORVEXSDKKIT_EXPORT VXColorPickerViewItem : public platform::CollectionViewItem {
public:
    explicit VXColorPickerViewItem(std::string nibName = "VXColorPickerViewItem");

    VXColorViewPtr colorView() const { return colorView_.lock(); }
    void setColorView(const VXColorViewPtr& view) { colorView_ = view; }
    bool didLoad() const { return didLoad_; }

    void viewDidLoad() override;
    void setSelected(bool selected) override;
    void setHighlightState(HighlightState state) override;
    void prepareForReuse() override;
    std::string className() const override { return "VXColorPickerViewItem"; }

protected:
    // The look set up when the view first loads.
    virtual void configureFirstTime();

private:
    std::weak_ptr<VXColorView> colorView_;
    bool didLoad_ = false;
};

// An entry with a swatch and a text (automatic, inherit, custom colour).
class ORVEXSDKKIT_EXPORT VXColorPickerLabeledViewItem : public VXColorPickerViewItem {
public:
    VXColorPickerLabeledViewItem() : VXColorPickerViewItem("VXColorPickerLabeledViewItem") {}
    std::string className() const override { return "VXColorPickerLabeledViewItem"; }

protected:
    void configureFirstTime() override;
};

// The stand-in of a disabled automatic or inherit entry.
class ORVEXSDKKIT_EXPORT VXColorPickerHiddenViewItem : public platform::CollectionViewItem {
public:
    VXColorPickerHiddenViewItem() : CollectionViewItem("VXColorPickerHiddenViewItem") {}
    std::string className() const override { return "VXColorPickerHiddenViewItem"; }
};
