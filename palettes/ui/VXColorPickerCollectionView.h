#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>

#include <OrvexSDKKit/platform/ui/lists/CollectionView.h>

class VXColorPickerCollectionView;

// Told of a click: a press and a release on the same item. Found on the
// collection view's ordinary delegate.
class ORVEXSDKKIT_EXPORT VXColorPickerCollectionViewDelegate {
public:
    virtual ~VXColorPickerCollectionViewDelegate() = default;
    virtual void colorPickerCollectionViewDidClickItemAt(VXColorPickerCollectionView& collectionView,
                                                         const platform::IndexPath& indexPath) = 0;
};

// The colour picker's list: a collection view that recognises a click on an
// item, and that draws itself again in a new appearance without losing its
// highlight.
class ORVEXSDKKIT_EXPORT VXColorPickerCollectionView : public platform::CollectionView {
public:
    using CollectionView::CollectionView;

    const std::optional<platform::IndexPath>& indexPathWhenMouseWentDown() const { return pressed_; }

    void mouseDown(const platform::Event& event) override;
    void mouseUp(const platform::Event& event) override;
    void viewDidChangeEffectiveAppearance() override;
    std::string className() const override { return "VXColorPickerCollectionView"; }

private:
    std::optional<platform::IndexPath> pressed_;
};

using VXColorPickerCollectionViewPtr = std::shared_ptr<VXColorPickerCollectionView>;
