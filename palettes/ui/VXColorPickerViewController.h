/*
 * Joins a colour list, its settings and the reporting of picks in one controller, which acts as
 * the list's data source, its delegate and the source of its item sizes. The settings can be
 * changed before the list exists; they are then used when the items are made. The controller has
 * to be owned by a shared_ptr, because setUp and viewWillLayout call shared_from_this. Whoever
 * sets the delegate must keep it alive, since just a weak reference is stored.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/palettes/VXColorPaletteCollection.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerCollectionView.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerSelection.h>
#include <OrvexSDKKit/platform/ui/lists/CollectionView.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>

// Needed ahead of the delegate, whose callback takes the controller by reference.
class VXColorPickerViewController;

// Hears of the user's picks in the colour picker list.
class ORVEXSDKKIT_EXPORT VXColorPickerViewControllerDelegate {
public:
    virtual ~VXColorPickerViewControllerDelegate() = default;
    // The selection is not null. For the custom colour this is called when a click opens the panel
    // and again for each colour that changeColor receives.
    virtual void colorPickerViewControllerDidChangeSelection(VXColorPickerViewController& controller,
                                                             const VXColorPickerSelectionPtr& selection) = 0;
};

// The list of the colour picker popover: the automatic and inherit entries,
// one section of swatches per user-interface palette, and the custom colour
// entry that opens the colour panel. It turns the highlighted item into a
// selection and back, and reports every pick to its delegate.
class ORVEXSDKKIT_EXPORT VXColorPickerViewController : public platform::ViewController,
                                                       public platform::CollectionViewDataSource,
                                                       public platform::CollectionViewDelegate,
                                                       public platform::CollectionViewDelegateFlowLayout,
                                                       public VXColorPickerCollectionViewDelegate {
public:
    // None is a new, empty collection.
    explicit VXColorPickerViewController(VXColorPaletteCollectionPtr colorPalettes = nullptr);
    ~VXColorPickerViewController() override;
    // Has to run once a shared_ptr owns the controller. Without it the changeColor: message has no
    // handler here.
    void setUp() override;

    // Not null, even if the constructor was given null.
    const VXColorPaletteCollectionPtr& colorPalettes() const { return colorPalettes_; }

    bool isAutomaticColorEnabled() const { return isAutomaticColorEnabled_; }
    // Reloads the whole list, as does the setter for the inherited colour. The other entries keep
    // their index paths.
    void setIsAutomaticColorEnabled(bool value);
    bool isInheritedColorEnabled() const { return isInheritedColorEnabled_; }
    void setIsInheritedColorEnabled(bool value);
    const platform::ColorPtr& automaticColor() const { return automaticColor_; }
    // If there is a list, this setter and the other colour setters reload the entry concerned at
    // once and keep its highlight.
    void setAutomaticColor(platform::ColorPtr color);
    const platform::ColorPtr& automaticDarkColor() const { return automaticDarkColor_; }
    void setAutomaticDarkColor(platform::ColorPtr color);
    const platform::ColorPtr& inheritedColor() const { return inheritedColor_; }
    void setInheritedColor(platform::ColorPtr color);
    const platform::ColorPtr& inheritedDarkColor() const { return inheritedDarkColor_; }
    void setInheritedDarkColor(platform::ColorPtr color);
    const platform::ColorPtr& customColor() const { return customColor_; }
    // Does not tell the delegate, so code can set the colour without causing a pick to be
    // reported.
    void setCustomColor(platform::ColorPtr color);
    const std::string& localizedTextAutomatic() const { return localizedTextAutomatic_; }
    // The text setters just store the string. An entry or header that is already shown keeps its
    // old text until it is made again, for instance by a reload.
    void setLocalizedTextAutomatic(std::string text) { localizedTextAutomatic_ = std::move(text); }
    const std::string& localizedTextInheritColor() const { return localizedTextInheritColor_; }
    void setLocalizedTextInheritColor(std::string text) { localizedTextInheritColor_ = std::move(text); }
    const std::string& localizedTextCustomColor() const { return localizedTextCustomColor_; }
    void setLocalizedTextCustomColor(std::string text) { localizedTextCustomColor_ = std::move(text); }
    const std::string& localizedTextSelectCustomColor() const { return localizedTextSelectCustomColor_; }
    void setLocalizedTextSelectCustomColor(std::string text) { localizedTextSelectCustomColor_ = std::move(text); }

    // Null when no delegate was set or when it has gone. The returned pointer keeps the delegate
    // alive while the caller uses it.
    std::shared_ptr<VXColorPickerViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VXColorPickerViewControllerDelegate>& delegate) { delegate_ = delegate; }

    bool colorPanelWasShown() const { return colorPanelWasShown_; }
    // True until the delayed block of viewWillLayout has run. During that time labelled entries
    // are 16 narrower and each new highlight is also remembered.
    bool enableWorkaroundForAutolayoutBug() const { return enableWorkaroundForAutolayoutBug_; }
    // The path that the delayed block will highlight. A later highlight replaces it, and setting a
    // null selection empties it.
    const std::optional<platform::IndexPath>& indexPathToSelectAfterLoadingView() const { return pendingHighlight_; }
    // This width and the two heights below count just while there is no layout to ask for its
    // content size.
    double viewWidth() const { return viewWidth_; }
    double viewFullHeight() const { return viewFullHeight_; }
    double labeledItemViewHeight() const { return labeledItemViewHeight_; }
    // The list, set by the interface file.
    std::shared_ptr<platform::CollectionView> collectionView() const { return collectionView_; }
    // Stores the list and nothing more. It should be set before the first layout pass, which is
    // when the list gets its data source and delegate.
    void setCollectionView(std::shared_ptr<platform::CollectionView> view) { collectionView_ = std::move(view); }

    // The highlighted choice: none unless exactly one item is highlighted.
    // Setting it highlights the matching item (nothing for a disabled entry
    // or a colour the palettes do not hold); none clears the highlight.
    VXColorPickerSelectionPtr selection() const;
    // Setting a custom selection also replaces customColor(). The method does not report the
    // change to the delegate itself.
    void setSelection(const VXColorPickerSelectionPtr& selection);

    // The layout's content size (2 points more in height), or the defaults
    // less the disabled entries while there is no list.
    void recomputePreferredContentSize();

    std::int64_t numberOfSectionsInCollectionView(platform::CollectionView&) override;
    std::int64_t collectionViewNumberOfItemsInSection(platform::CollectionView&, std::int64_t section) override;
    platform::CollectionViewItemPtr collectionViewItemForRepresentedObjectAtIndexPath(
        platform::CollectionView& collectionView, const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::View> collectionViewViewForSupplementaryElementOfKind(
        platform::CollectionView& collectionView, const std::string& kind,
        const platform::IndexPath& indexPath) override;
    // Handles picks of the automatic, inherit and palette items; a pick of the custom entry is
    // handled by the click callback below.
    void collectionViewDidSelectItemsAtIndexPaths(platform::CollectionView&,
                                                  const std::set<platform::IndexPath>& indexPaths) override;
    std::optional<platform::Size> collectionViewLayoutSizeForItemAtIndexPath(
        platform::CollectionView& collectionView, platform::CollectionViewLayout& layout,
        const platform::IndexPath& indexPath) override;
    std::optional<platform::Size> collectionViewLayoutReferenceSizeForHeaderInSection(
        platform::CollectionView& collectionView, platform::CollectionViewLayout& layout,
        std::int64_t section) override;
    // Works on clicks and not on changes of selection, so the custom entry can open the panel
    // again while it is already highlighted.
    void colorPickerCollectionViewDidClickItemAt(VXColorPickerCollectionView& collectionView,
                                                 const platform::IndexPath& indexPath) override;
    // The colour panel's changes, through the responder chain.
    void changeColor(const std::shared_ptr<platform::Object>& sender);

    void viewDidLoad() override;
    void viewWillLayout() override;
    void viewWillDisappear() override;

    std::string className() const override { return "VXColorPickerViewController"; }

private:
    std::int64_t customSection() const;
    void highlight(const platform::IndexPath& indexPath);
    // Without a list this does nothing, not even to the preferred size.
    void reloadItem(const platform::IndexPath& indexPath);
    void enablingChanged();
    void letGoOfColorPanel();
    void tellDelegate(const VXColorPickerSelectionPtr& selection);
    VXColorPickerSelectionPtr paletteSelection(const platform::IndexPath& indexPath) const;

    VXColorPaletteCollectionPtr colorPalettes_;
    bool isAutomaticColorEnabled_ = true;
    bool isInheritedColorEnabled_ = true;
    platform::ColorPtr automaticColor_ = platform::Color::black();
    platform::ColorPtr automaticDarkColor_ = platform::Color::white();
    platform::ColorPtr inheritedColor_ = platform::Color::black();
    platform::ColorPtr inheritedDarkColor_ = platform::Color::white();
    platform::ColorPtr customColor_ = platform::Color::black();
    std::string localizedTextAutomatic_ = "Automatic";
    std::string localizedTextInheritColor_ = "Use Color from Parent Folder";
    std::string localizedTextCustomColor_ = "Custom Color";
    std::string localizedTextSelectCustomColor_ = "Select Custom Color";
    // Weak, so that a delegate which owns this controller does not form an ownership cycle with
    // it.
    std::weak_ptr<VXColorPickerViewControllerDelegate> delegate_;
    // This flag and the next let viewDidLoad and viewWillLayout do their one-time work once,
    // however often they are called.
    bool didLoad_ = false;
    bool afterWillLayoutConfigurationDone_ = false;
    bool colorPanelWasShown_ = false;
    bool enableWorkaroundForAutolayoutBug_ = true;
    // Holds one path at most, so the latest request wins.
    std::optional<platform::IndexPath> pendingHighlight_;
    double viewWidth_ = 230.0;
    double viewFullHeight_ = 225.0;
    double labeledItemViewHeight_ = 20.0;
    // Shared with the view hierarchy, which is why the destructor clears the list's links to the
    // controller.
    std::shared_ptr<platform::CollectionView> collectionView_;
};

using VXColorPickerViewControllerPtr = std::shared_ptr<VXColorPickerViewController>;
