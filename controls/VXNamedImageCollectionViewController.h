#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/controls/VXNamedImage.h>
#include <OrvexSDKKit/controls/VXNamedImageCollectionViewItem.h>
#include <OrvexSDKKit/core/VXLocalizer.h>
#include <OrvexSDKKit/platform/ui/lists/CollectionView.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>
#include <OrvexSDKKit/platform/ui/menus/PopUpButton.h>
#include <OrvexSDKKit/platform/ui/controls/SearchField.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>

class VXNamedImageCollectionViewController;

// Hears every choice and action of the named-image library; the library
// never decides what a choice means.
class ORVEXSDKKIT_EXPORT VXNamedImageCollectionViewControllerDelegate {
public:
    virtual ~VXNamedImageCollectionViewControllerDelegate() = default;
    virtual void namedImageCollectionViewController(VXNamedImageCollectionViewController& controller,
                                                    const VXNamedImagePtr& didSelectNamedImage) = 0;
    virtual void namedImageCollectionViewControllerResetImage(VXNamedImageCollectionViewController& controller) = 0;
    virtual void namedImageCollectionViewControllerBrowseFileSystem(
        VXNamedImageCollectionViewController& controller) = 0;
    virtual void namedImageCollectionViewControllerGenerateImage(VXNamedImageCollectionViewController& controller) = 0;
    // Whether the icon matches the search text (as the user typed it).
    virtual bool namedImageCollectionViewController(VXNamedImageCollectionViewController& controller,
                                                    const VXNamedImagePtr& namedImage,
                                                    const std::string& matchesSearchString) = 0;
};

// The library of the host's named icons: a grid filtered by style (from
// the actions menu) and by search text (the delegate decides what
// matches), with browse, generate and reset in the actions menu. Its view
// comes from the "VXNamedImageCollectionView" interface.
class ORVEXSDKKIT_EXPORT VXNamedImageCollectionViewController : public platform::ViewController,
                                                                public platform::MenuDelegate,
                                                                public platform::CollectionViewDelegate {
public:
    static inline const std::string interfaceName = "VXNamedImageCollectionView";
    static inline const platform::Selector searchFieldAction = "searchField_action:";
    static inline const platform::Selector styleAction = "menuItemActionsStyle_action:";
    static inline const platform::Selector browseFileSystemAction = "menuItemActionsBrowseFileSystem_action:";
    static inline const platform::Selector generateImageAction = "menuItemActionsGenerateImage_action:";
    static inline const platform::Selector resetAction = "menuItemActionsReset_action:";

    VXNamedImageCollectionViewController(std::shared_ptr<VXLocalizer> localizer, std::vector<std::string> styleNames,
                                         std::vector<VXNamedImagePtr> namedImages);
    ~VXNamedImageCollectionViewController() override;

    // Outlets, set by the interface.
    std::shared_ptr<platform::CollectionView> collectionView() const { return collectionView_.lock(); }
    virtual void setCollectionView(const std::shared_ptr<platform::CollectionView>& view) { collectionView_ = view; }
    std::shared_ptr<platform::PopUpButton> popupButtonActions() const { return popupButtonActions_.lock(); }
    virtual void setPopupButtonActions(const std::shared_ptr<platform::PopUpButton>& button) {
        popupButtonActions_ = button;
    }
    std::shared_ptr<platform::SearchField> searchField() const { return searchField_.lock(); }
    virtual void setSearchField(const std::shared_ptr<platform::SearchField>& field) { searchField_ = field; }

    const std::shared_ptr<VXNamedImageCollectionViewItem>& collectionViewItem() const { return collectionViewItem_; }
    // Selects the icon in the grid when the filters show it; none clears the
    // grid's selection.
    virtual void setSelectedNamedImage(const VXNamedImagePtr& namedImage);
    std::shared_ptr<VXNamedImageCollectionViewControllerDelegate> delegate() const { return delegate_.lock(); }
    virtual void setDelegate(const std::shared_ptr<VXNamedImageCollectionViewControllerDelegate>& delegate) {
        delegate_ = delegate;
    }
    // Empty is every style ("All").
    virtual const std::string& selectedStyleName() const { return selectedStyleName_; }
    virtual void setSelectedStyleName(std::string name) { selectedStyleName_ = std::move(name); }

    const std::shared_ptr<VXLocalizer>& localizer() const { return localizer_; }
    const std::vector<std::string>& styleNames() const { return styleNames_; }
    const std::vector<VXNamedImagePtr>& namedImages() const { return namedImages_; }
    // What the grid shows: the icons that pass the filters, in order.
    const std::vector<VXNamedImagePtr>& filteredNamedImages() const { return filteredNamedImages_; }

    // Empties the search field and the style filter without filtering anew.
    void clearFilters();
    // Filters the icons anew and shows them; nothing before the view loaded.
    void updateNamedImages();
    // Selects the icon, clearing the filters first when they hide it.
    void selectNamedImageAndClearFiltersIfNecessary(const VXNamedImagePtr& namedImage);
    void scrollToSelected();
    virtual void clearSelection();

    // Blank search text and blank style pass everything; otherwise an icon
    // stays when its style is the given one (or none is given) and the
    // delegate says it matches a search that is not blank.
    std::vector<VXNamedImagePtr> filterNamedImages(const std::vector<VXNamedImagePtr>& namedImages,
                                                   const std::optional<std::string>& searchString,
                                                   const std::optional<std::string>& styleName);

    void viewDidLoad() override;
    // Rebuilds the actions menu as it opens.
    void menuNeedsUpdate(platform::Menu& menu) override;
    std::string className() const override { return "VXNamedImageCollectionViewController"; }

private:
    std::shared_ptr<VXNamedImageCollectionViewController> self();
    std::shared_ptr<platform::MenuItem> actionItem(const std::string& title, const platform::Selector& action);
    void resetActionsPopUp();
    void didSelectNamedImage(const VXNamedImagePtr& namedImage);

    std::weak_ptr<platform::CollectionView> collectionView_;
    std::weak_ptr<platform::PopUpButton> popupButtonActions_;
    std::weak_ptr<platform::SearchField> searchField_;
    std::shared_ptr<VXNamedImageCollectionViewItem> collectionViewItem_;
    std::vector<VXNamedImagePtr> filteredNamedImages_;
    std::shared_ptr<VXLocalizer> localizer_;
    std::vector<std::string> styleNames_;
    std::vector<VXNamedImagePtr> namedImages_;
    std::weak_ptr<VXNamedImageCollectionViewControllerDelegate> delegate_;
    std::string selectedStyleName_;
};

using VXNamedImageCollectionViewControllerPtr = std::shared_ptr<VXNamedImageCollectionViewController>;
