#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <OrvexSDKKit/platform/ui/ImageView.h>
#include <OrvexSDKKit/platform/ui/TextField.h>
#include <OrvexSDKKit/platform/ui/ViewController.h>

namespace platform {

class CollectionView;

// One item of a collection view: a view controller for one represented
// object, with the image view and text field outlets the platform's items
// have, and whether it is selected.
class ORVEXSDKKIT_EXPORT CollectionViewItem : public ViewController {
public:
    using ViewController::ViewController;

    std::shared_ptr<ImageView> imageView() const { return imageView_.lock(); }
    void setImageView(const std::shared_ptr<ImageView>& view) { imageView_ = view; }
    std::shared_ptr<TextField> textField() const { return textField_.lock(); }
    void setTextField(const std::shared_ptr<TextField>& field) { textField_ = field; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    std::string className() const override { return "CollectionViewItem"; }

private:
    std::weak_ptr<ImageView> imageView_;
    std::weak_ptr<TextField> textField_;
    bool selected_ = false;
};

using CollectionViewItemPtr = std::shared_ptr<CollectionViewItem>;

// Hears of selection changes; every member is optional.
class ORVEXSDKKIT_EXPORT CollectionViewDelegate {
public:
    virtual ~CollectionViewDelegate() = default;
    virtual void collectionViewDidSelectItemsAtIndexes(CollectionView&, const std::set<std::int64_t>&) {}
    virtual void collectionViewDidDeselectItemsAtIndexes(CollectionView&, const std::set<std::int64_t>&) {}
};

// Items made for represented objects and laid out in rows that wrap at the
// view's width (a flow layout of fixed item size and spacing). Selection is
// a set of indexes; a user's click on an item selects it (adds it with the
// command key when several may be selected).
class ORVEXSDKKIT_EXPORT CollectionView : public View {
public:
    using ItemMaker = std::function<CollectionViewItemPtr()>;

    using View::View;

    // Makes the items; without one, plain items with an empty view.
    void setItemMaker(ItemMaker maker) { maker_ = std::move(maker); }
    const std::vector<std::any>& content() const { return content_; }
    // Makes an item for each object (its represented object) and lays them
    // out; the selection starts empty.
    void setContent(std::vector<std::any> content);
    void reloadData();
    std::int64_t numberOfItems() const { return static_cast<std::int64_t>(items_.size()); }
    CollectionViewItemPtr itemAtIndex(std::int64_t index) const;
    // -1 for an item not here.
    std::int64_t indexOfItem(const CollectionViewItemPtr& item) const;

    Size itemSize() const { return itemSize_; }
    void setItemSize(Size size);
    double minimumInteritemSpacing() const { return interitemSpacing_; }
    void setMinimumInteritemSpacing(double spacing);
    double minimumLineSpacing() const { return lineSpacing_; }
    void setMinimumLineSpacing(double spacing);
    EdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(EdgeInsets insets);
    Rect frameForItemAtIndex(std::int64_t index) const;

    // Drawn behind the items; none draws nothing.
    const std::vector<ColorPtr>& backgroundColors() const { return backgroundColors_; }
    void setBackgroundColors(std::vector<ColorPtr> colors) { backgroundColors_ = std::move(colors); }
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool value) { selectable_ = value; }
    bool allowsMultipleSelection() const { return multiple_; }
    void setAllowsMultipleSelection(bool value) { multiple_ = value; }
    bool allowsEmptySelection() const { return allowsEmpty_; }
    void setAllowsEmptySelection(bool value) { allowsEmpty_ = value; }
    const std::set<std::int64_t>& selectionIndexes() const { return selection_; }
    // Indexes past the items are dropped.
    void setSelectionIndexes(std::set<std::int64_t> indexes);
    std::shared_ptr<CollectionViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<CollectionViewDelegate>& delegate) { delegate_ = delegate; }

    // What the user does: clicks an item (with the command key held to
    // add or remove it from a multiple selection), clicks between items.
    void userClicksItem(std::int64_t index, bool commandKey = false);
    void userClicksBackground();

    bool isFlipped() const override { return true; }
    void setFrameSize(Size size) override;
    std::string className() const override { return "CollectionView"; }

private:
    void tile();
    void updateItemSelection();
    void changeSelection(std::set<std::int64_t> selection);
    std::int64_t columnsPerRow() const;

    ItemMaker maker_;
    std::vector<std::any> content_;
    std::vector<CollectionViewItemPtr> items_;
    Size itemSize_{50, 50};
    double interitemSpacing_ = 10;
    double lineSpacing_ = 10;
    EdgeInsets sectionInset_{};
    bool selectable_ = false;
    bool multiple_ = false;
    bool allowsEmpty_ = true;
    std::set<std::int64_t> selection_;
    std::vector<ColorPtr> backgroundColors_;
    std::weak_ptr<CollectionViewDelegate> delegate_;
};

using CollectionViewPtr = std::shared_ptr<CollectionView>;

}  // namespace platform
