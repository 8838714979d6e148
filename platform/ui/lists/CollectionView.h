#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <memory>
#include <set>
#include <vector>

#include <OrvexSDKKit/platform/ui/controls/ImageView.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>

namespace platform {

class CollectionView;
class CollectionViewLayout;

// An item's place in a sectioned collection view.
struct ORVEXSDKKIT_EXPORT IndexPath {
    std::int64_t section = 0;
    std::int64_t item = 0;
    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

// One item of a collection view: a view controller for one represented
// object, with the image view and text field outlets the platform's items
// have, and whether it is selected.
class ORVEXSDKKIT_EXPORT CollectionViewItem : public ViewController {
public:
    using ViewController::ViewController;
    // From an archive: the view controller's keys ("view" among them), then
    // the "textField" outlet.
    void didDecode(ArchiveDecoder& decoder) override;

    std::shared_ptr<ImageView> imageView() const { return imageView_.lock(); }
    void setImageView(const std::shared_ptr<ImageView>& view) { imageView_ = view; }
    std::shared_ptr<TextField> textField() const { return textField_.lock(); }
    void setTextField(const std::shared_ptr<TextField>& field) { textField_ = field; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    // How the item shows a selection change under way, with the
    // platform's raw values.
    enum class HighlightState : std::int64_t { none = 0, forSelection = 1, forDeselection = 2, asDropTarget = 3 };
    HighlightState highlightState() const { return highlightState_; }
    virtual void setHighlightState(HighlightState state) { highlightState_ = state; }
    // Before an item is used again for another object.
    virtual void prepareForReuse() {}
    std::string className() const override { return "CollectionViewItem"; }

private:
    HighlightState highlightState_ = HighlightState::none;
    std::weak_ptr<ImageView> imageView_;
    std::weak_ptr<TextField> textField_;
    bool selected_ = false;
};

using CollectionViewItemPtr = std::shared_ptr<CollectionViewItem>;

// Hears of selection changes; every member is optional. A sectioned view
// (one with a data source) names the items by index path.
class ORVEXSDKKIT_EXPORT CollectionViewDelegate {
public:
    virtual ~CollectionViewDelegate() = default;
    virtual void collectionViewDidSelectItemsAtIndexes(CollectionView&, const std::set<std::int64_t>&) {}
    virtual void collectionViewDidDeselectItemsAtIndexes(CollectionView&, const std::set<std::int64_t>&) {}
    virtual void collectionViewDidSelectItemsAtIndexPaths(CollectionView&, const std::set<IndexPath>&) {}
    virtual void collectionViewDidDeselectItemsAtIndexPaths(CollectionView&, const std::set<IndexPath>&) {}
};

// What a sectioned collection view shows: its sections, their items and the
// views beside them (headers).
class ORVEXSDKKIT_EXPORT CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual std::int64_t numberOfSectionsInCollectionView(CollectionView&) { return 1; }
    virtual std::int64_t collectionViewNumberOfItemsInSection(CollectionView&, std::int64_t section) = 0;
    virtual CollectionViewItemPtr collectionViewItemForRepresentedObjectAtIndexPath(CollectionView&,
                                                                                    const IndexPath& indexPath) = 0;
    // None: the section has no such view.
    virtual std::shared_ptr<View> collectionViewViewForSupplementaryElementOfKind(CollectionView&, const std::string&,
                                                                                  const IndexPath&) {
        return nullptr;
    }
};

// The sizes a flow layout asks its collection view's delegate for; nothing
// takes the layout's own size.
class ORVEXSDKKIT_EXPORT CollectionViewDelegateFlowLayout {
public:
    virtual ~CollectionViewDelegateFlowLayout() = default;
    virtual std::optional<Size> collectionViewLayoutSizeForItemAtIndexPath(CollectionView&, CollectionViewLayout&,
                                                                           const IndexPath&) {
        return std::nullopt;
    }
    virtual std::optional<Size> collectionViewLayoutReferenceSizeForHeaderInSection(CollectionView&,
                                                                                    CollectionViewLayout&,
                                                                                    std::int64_t) {
        return std::nullopt;
    }
};

// How a sectioned collection view places its items and headers.
class ORVEXSDKKIT_EXPORT CollectionViewLayout : public Object {
public:
    // The size of everything laid out, as of the last layout.
    Size collectionViewContentSize() const { return contentSize_; }
    std::string className() const override { return "CollectionViewLayout"; }

protected:
    friend class CollectionView;
    Size contentSize_{};
};

// Sections one below the other, each a header over rows of items that wrap
// at the collection view's width, with the insets and spacings below. Sizes
// come from the delegate where it gives them.
class ORVEXSDKKIT_EXPORT CollectionViewFlowLayout : public CollectionViewLayout {
public:
    CollectionViewFlowLayout() = default;
    // From an archive: "itemWidth", "itemHeight", "headerReferenceWidth",
    // "headerReferenceHeight", "sectionInsetTop", "sectionInsetLeft",
    // "sectionInsetBottom", "sectionInsetRight", "minimumInteritemSpacing"
    // and "minimumLineSpacing"; an absent key keeps what code gives.
    explicit CollectionViewFlowLayout(ArchiveDecoder& decoder);

    Size itemSize() const { return itemSize_; }
    void setItemSize(Size size) { itemSize_ = size; }
    Size headerReferenceSize() const { return headerReferenceSize_; }
    void setHeaderReferenceSize(Size size) { headerReferenceSize_ = size; }
    EdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(EdgeInsets insets) { sectionInset_ = insets; }
    double minimumLineSpacing() const { return lineSpacing_; }
    void setMinimumLineSpacing(double spacing) { lineSpacing_ = spacing; }
    double minimumInteritemSpacing() const { return interitemSpacing_; }
    void setMinimumInteritemSpacing(double spacing) { interitemSpacing_ = spacing; }
    std::string className() const override { return "CollectionViewFlowLayout"; }

private:
    Size itemSize_{50, 50};
    Size headerReferenceSize_{};
    EdgeInsets sectionInset_{};
    double lineSpacing_ = 10;
    double interitemSpacing_ = 10;
};

using CollectionViewFlowLayoutPtr = std::shared_ptr<CollectionViewFlowLayout>;

// Items made for represented objects and laid out in rows that wrap at the
// view's width (a flow layout of fixed item size and spacing). Selection is
// a set of indexes; a user's click on an item selects it (adds it with the
// command key when several may be selected).
class ORVEXSDKKIT_EXPORT CollectionView : public View {
public:
    using ItemMaker = std::function<CollectionViewItemPtr()>;

    using View::View;
    // From an archive, the view's keys and then "itemWidth", "itemHeight",
    // "minimumInteritemSpacing", "minimumLineSpacing", "sectionInsetTop",
    // "sectionInsetLeft", "sectionInsetBottom", "sectionInsetRight",
    // "selectable", "allowsMultipleSelection" and "allowsEmptySelection",
    // and the sectioned layout under "collectionViewLayout". Items come
    // from the maker or the item files that the owner registers in code.
    void didDecode(ArchiveDecoder& decoder) override;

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
    // A sectioned view places its items again with the delegate's sizes.
    void setDelegate(const std::shared_ptr<CollectionViewDelegate>& delegate);

    // What the user does: clicks an item (with the command key held to
    // add or remove it from a multiple selection), clicks between items.
    void userClicksItem(std::int64_t index, bool commandKey = false);
    void userClicksBackground();

    // Sectioned use: with a data source, reloadData() asks it for sections
    // and items, made from the item files registered by identifier, and
    // lays them out with the layout. A flat content list is not used then.
    static inline const std::string elementKindSectionHeader = "UICollectionElementKindSectionHeader";
    enum class ScrollPosition : std::uint64_t { none = 0, nearestHorizontalEdge = 512 };
    using SupplementaryMaker = std::function<std::shared_ptr<View>()>;

    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    // Loads the sections from the new data source.
    void setDataSource(const std::shared_ptr<CollectionViewDataSource>& dataSource);
    std::shared_ptr<CollectionViewLayout> collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout);
    void registerItem(ItemMaker maker, const std::string& identifier);
    void registerSupplementaryView(SupplementaryMaker maker, const std::string& kind, const std::string& identifier);
    // None for an identifier nobody registered.
    CollectionViewItemPtr makeItem(const std::string& identifier, const IndexPath& indexPath);
    std::shared_ptr<View> makeSupplementaryView(const std::string& kind, const std::string& identifier,
                                                const IndexPath& indexPath);
    std::int64_t numberOfSections() const { return static_cast<std::int64_t>(sections_.size()); }
    std::int64_t numberOfItemsInSection(std::int64_t section) const;
    CollectionViewItemPtr itemAtIndexPath(const IndexPath& indexPath) const;
    std::shared_ptr<View> headerViewInSection(std::int64_t section) const;
    Rect frameForItemAtIndexPath(const IndexPath& indexPath) const;
    // The item under the point (in the view's coordinates), if any.
    std::optional<IndexPath> indexPathForItemAtPoint(Point point) const;
    const std::set<IndexPath>& selectionIndexPaths() const { return selectedPaths_; }
    // Selects the items as code does (no delegate call); without multiple
    // selection they replace the selection.
    void selectItemsAtIndexPaths(const std::set<IndexPath>& indexPaths, ScrollPosition position);
    void deselectAll();
    // Makes the items again; a reloaded item is no longer selected.
    void reloadItemsAtIndexPaths(const std::set<IndexPath>& indexPaths);
    // How often the whole list was made again.
    std::size_t reloadCount() const { return reloadCount_; }

    // A press on an item of a sectioned view selects it as the user's
    // choice (the delegate hears of it).
    void mouseDown(const Event& event) override;
    void mouseUp(const Event& event) override;

    bool isFlipped() const override { return true; }
    void setFrameSize(Size size) override;
    std::string className() const override { return "CollectionView"; }

private:
    struct Section {
        std::shared_ptr<View> header;
        Rect headerFrame;
        std::vector<CollectionViewItemPtr> items;
        std::vector<Rect> frames;
    };
    void reloadSections();
    CollectionViewItemPtr makeItemFromDataSource(const IndexPath& indexPath);
    void layoutSections();
    void changePathSelection(std::set<IndexPath> selection);
    bool isValid(const IndexPath& indexPath) const;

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
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::shared_ptr<CollectionViewLayout> layout_ = std::make_shared<CollectionViewFlowLayout>();
    std::map<std::string, ItemMaker> itemMakers_;
    std::map<std::string, SupplementaryMaker> supplementaryMakers_;
    std::vector<Section> sections_;
    std::set<IndexPath> selectedPaths_;
    std::size_t reloadCount_ = 0;
};

using CollectionViewPtr = std::shared_ptr<CollectionView>;

}  // namespace platform
