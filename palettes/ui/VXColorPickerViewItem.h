#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/palettes/ui/VXColorView.h>
#include <OrvexSDKKit/platform/ui/lists/CollectionView.h>

// A swatch of the colour picker list: a round colour that shows hover and,
// as a ring around it, selection.
//
// The list makes its items from the interface files "VXColorPickerViewItem",
// "VXColorPickerLabeledViewItem" and "VXColorPickerHiddenViewItem", each of
// which holds the item with its view.
class ORVEXSDKKIT_EXPORT VXColorPickerViewItem : public platform::CollectionViewItem {
public:
    VXColorPickerViewItem() = default;
    // From an archive: the item's keys, then the "colorView" outlet.
    explicit VXColorPickerViewItem(platform::ArchiveDecoder& decoder) : CollectionViewItem(decoder) {}
    void didDecode(platform::ArchiveDecoder& decoder) override;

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
    using VXColorPickerViewItem::VXColorPickerViewItem;
    std::string className() const override { return "VXColorPickerLabeledViewItem"; }

protected:
    void configureFirstTime() override;
};

// The stand-in of a disabled automatic or inherit entry.
class ORVEXSDKKIT_EXPORT VXColorPickerHiddenViewItem : public platform::CollectionViewItem {
public:
    using CollectionViewItem::CollectionViewItem;
    std::string className() const override { return "VXColorPickerHiddenViewItem"; }
};
