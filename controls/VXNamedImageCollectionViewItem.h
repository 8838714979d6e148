#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <memory>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/lists/CollectionView.h>

// One cell of the named-image library: the icon with its title as tool
// tip, a rounded accent border while selected. Selecting it (by a click,
// by the grid, or because its icon is marked selected) tells the grid's
// delegate through "didSelectNamedImage:".
class ORVEXSDKKIT_EXPORT VXNamedImageCollectionViewItem : public platform::CollectionViewItem {
public:
    static inline const platform::Selector didSelectNamedImageAction = "didSelectNamedImage:";

    VXNamedImageCollectionViewItem();

    const platform::ColorPtr& selectedItemBorderColor() const { return selectedItemBorderColor_; }
    double selectedItemBorderWidth() const { return selectedItemBorderWidth_; }
    double selectedItemCornerRadius() const { return selectedItemCornerRadius_; }

    // A view with the image view, the size of the grid's items.
    void loadView() override;
    void setRepresentedObject(std::any object) override;
    void setSelected(bool selected) override;
    std::string className() const override { return "VXNamedImageCollectionViewItem"; }

private:
    void notifyDelegateOfSelection();

    platform::ColorPtr selectedItemBorderColor_;
    double selectedItemBorderWidth_ = 2.0;
    double selectedItemCornerRadius_ = 4.0;
};
