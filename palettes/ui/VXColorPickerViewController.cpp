/*
 * Maps the index paths of a collection view to colour choices and back. Section 0 holds the
 * automatic and inherit entries, sections 1 to n the n palettes, and section n + 1 the custom
 * entry. The interface file supplies the list, the first layout pass connects it to the
 * controller, and a delayed reload then ends the start-up phase. A pick comes in as a selection
 * callback, a click on the custom entry or a changeColor call, and leaves through tellDelegate.
 * Setting the selection from code goes through highlight instead and does not use tellDelegate.
 */
#include <OrvexSDKKit/palettes/ui/VXColorPickerViewController.h>

#include <mutex>
#include <string_view>
#include <utility>

#include <OrvexSDKKit/palettes/ui/VXPalettesArchiveClasses.h>
#include <OrvexSDKKit/palettes/ui/detail/ColorPickerInterfaceFiles.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerUtils.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerViewItem.h>
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/panels/ColorPanel.h>
#include <OrvexSDKKit/platform/ui/controls/ColorWell.h>
#include <OrvexSDKKit/platform/ui/views/InterfaceFile.h>
#include <OrvexSDKKit/platform/ui/views/ScrollView.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/values/NotFound.h>

using platform::ColorPanel;
using platform::IndexPath;
using platform::notFound;
using Selection = VXColorPickerSelection;
using Type = VXColorPickerSelectionType;

namespace {

// An index path outside the data source's own counts is a broken
// invariant of the list, not a user error.
[[noreturn]] void stop(std::string_view text) { platform::fatal("Fatal error: " + std::string(text)); }

// Turns away negative numbers and notFound, so that setSelection can check a lookup result before
// it adds 1 to get the section.
bool isIndex(std::int64_t value) { return value >= 0 && value != notFound; }

// How long viewWillLayout waits before it ends the start-up phase. Until then labelled entries are
// made workaroundWidth narrower than their row.
constexpr double workaroundDelay = 0.15;
constexpr double workaroundWidth = 16;
constexpr double labeledItemHeight = 20;
// Used for a disabled entry, and for the header of section 0 when both entries are off. It is tiny
// but above zero on both sides.
constexpr platform::Size hiddenSize{0.1, 0.1};

}  // namespace

// A null argument is replaced by an empty collection, so colorPalettes_ is never null and the
// other methods use it without a check.
VXColorPickerViewController::VXColorPickerViewController(VXColorPaletteCollectionPtr colorPalettes)
    : ViewController("VXColorPickerView", platform::Bundle::framework()),
      colorPalettes_(colorPalettes ? std::move(colorPalettes) : std::make_shared<VXColorPaletteCollection>()) {
    vx_registerPalettesArchiveClasses();
    // Until this callback has run, or setCollectionView is called, collectionView_ is null. That
    // is why the setters and selection methods test it first.
    platform::InterfaceFile::registerOutlet<platform::CollectionView>(*this, "collectionView",
                                                                      [this](auto view) { setCollectionView(view); });
}

// The list is shared and may outlive the controller, so its links back are cut here. The colour
// panel is shared by the whole program and is released in the same way.
VXColorPickerViewController::~VXColorPickerViewController() {
    if (collectionView_) {
        collectionView_->setDataSource(nullptr);
        collectionView_->setDelegate(nullptr);
    }
    letGoOfColorPanel();
}

// This work cannot be done in the constructor: shared_from_this needs a shared_ptr that already
// owns the object.
void VXColorPickerViewController::setUp() {
    std::weak_ptr<VXColorPickerViewController> weak = std::static_pointer_cast<VXColorPickerViewController>(
        shared_from_this());
    // The weak capture keeps the registered handler from holding the controller alive. A message
    // that arrives after its end does nothing and returns an empty std::any.
    registerSelector("changeColor:", [weak](const platform::Arguments& arguments) -> std::any {
        if (auto self = weak.lock()) self->changeColor(platform::objectArgument<platform::Object>(arguments));
        return {};
    });
}

// With 3 palettes they take sections 1 to 3 and this gives 4. It is worked out on each call, so it
// follows the number of palettes.
std::int64_t VXColorPickerViewController::customSection() const {
    return colorPalettes_->numberOfUserInterfaceColorPalettes() + 1;
}

// --- settings

void VXColorPickerViewController::enablingChanged() {
    // The two flags decide the item class, the item size and the header size of section 0, so the
    // whole list is reloaded and not just one item.
    if (collectionView_) collectionView_->reloadData();
    recomputePreferredContentSize();
}

void VXColorPickerViewController::setIsAutomaticColorEnabled(bool value) {
    isAutomaticColorEnabled_ = value;
    enablingChanged();
}

void VXColorPickerViewController::setIsInheritedColorEnabled(bool value) {
    isInheritedColorEnabled_ = value;
    enablingChanged();
}

void VXColorPickerViewController::setAutomaticColor(platform::ColorPtr color) {
    automaticColor_ = std::move(color);
    // Item 0 of section 0 is the automatic entry and item 1 the inherit entry. One swatch holds
    // both the light and the dark colour, so both setters of a pair reload the same item.
    reloadItem({0, 0});
}

void VXColorPickerViewController::setAutomaticDarkColor(platform::ColorPtr color) {
    automaticDarkColor_ = std::move(color);
    reloadItem({0, 0});
}

void VXColorPickerViewController::setInheritedColor(platform::ColorPtr color) {
    inheritedColor_ = std::move(color);
    reloadItem({0, 1});
}

void VXColorPickerViewController::setInheritedDarkColor(platform::ColorPtr color) {
    inheritedDarkColor_ = std::move(color);
    reloadItem({0, 1});
}

void VXColorPickerViewController::setCustomColor(platform::ColorPtr color) {
    customColor_ = std::move(color);
    reloadItem({customSection(), 0});
}

void VXColorPickerViewController::reloadItem(const IndexPath& indexPath) {
    if (!collectionView_) return;
    // Read before the reload, which may drop the highlight. It is put back afterwards without
    // scrolling, so a mere colour change does not move the list.
    const bool highlighted = collectionView_->selectionIndexPaths().count(indexPath) != 0;
    collectionView_->reloadItemsAtIndexPaths({indexPath});
    if (highlighted)
        collectionView_->selectItemsAtIndexPaths({indexPath}, platform::CollectionView::ScrollPosition::none);
    recomputePreferredContentSize();
}

void VXColorPickerViewController::recomputePreferredContentSize() {
    if (collectionView_)
        if (auto layout = collectionView_->collectionViewLayout()) {
            // The content size depends on the item and header sizes, which is why reloads of items
            // and changes of the flags end in this method.
            auto size = layout->collectionViewContentSize();
            setPreferredContentSize({size.width, size.height + 2});
            return;
        }
    // With no list or no layout the size starts at 225 high and loses 20 for each disabled entry:
    // 205 with one off, 185 with both off.
    double height = viewFullHeight_;
    if (!isAutomaticColorEnabled_) height -= labeledItemViewHeight_;
    if (!isInheritedColorEnabled_) height -= labeledItemViewHeight_;
    setPreferredContentSize({viewWidth_, height});
}

// --- selection

VXColorPickerSelectionPtr VXColorPickerViewController::paletteSelection(const IndexPath& indexPath) const {
    // Section 1 is palette 0, hence the minus 1. A palette or colour that is not found gives null,
    // which selection() passes on and tellDelegate drops.
    auto palette = colorPalettes_->userInterfaceColorPaletteAtIndex(indexPath.section - 1);
    auto color = palette ? palette->colorAtIndex(indexPath.item) : nullptr;
    if (!palette || !color) return nullptr;
    return Selection::selectionWithColor(color, palette);
}

VXColorPickerSelectionPtr VXColorPickerViewController::selection() const {
    if (!collectionView_ || collectionView_->selectionIndexPaths().size() != 1) return nullptr;
    // The size test above guarantees one path here, so begin() can be dereferenced.
    const IndexPath path = *collectionView_->selectionIndexPaths().begin();
    if (!isIndex(path.section) || !isIndex(path.item)) return nullptr;
    // Section 0 has just the items 0 and 1, so whatever is not 0 is the inherit entry. A disabled
    // entry still exists as an item and could be highlighted, so its flag is checked and gives
    // null.
    if (path.section == 0) {
        if (path.item == 0) return isAutomaticColorEnabled_ ? Selection::automaticColorSelection() : nullptr;
        return isInheritedColorEnabled_ ? Selection::inheritColorSelection() : nullptr;
    }
    // The colour is taken from customColor_ and not from the item, so the result follows the
    // latest setCustomColor.
    if (path.section == customSection()) return Selection::selectionWithCustomColor(customColor_);
    return paletteSelection(path);
}

void VXColorPickerViewController::highlight(const IndexPath& indexPath) {
    if (!collectionView_) {
        // With no list yet the path waits here, and a later call replaces it. The delayed block in
        // viewWillLayout applies what is left.
        pendingHighlight_ = indexPath;
        return;
    }
    collectionView_->selectItemsAtIndexPaths({indexPath},
                                             platform::CollectionView::ScrollPosition::nearestHorizontalEdge);
    // The delayed reload after the first layout would drop it otherwise.
    if (enableWorkaroundForAutolayoutBug_) pendingHighlight_ = indexPath;
}

void VXColorPickerViewController::setSelection(const VXColorPickerSelectionPtr& selection) {
    if (!selection) {
        if (collectionView_) collectionView_->deselectAll();
        // A waiting highlight must go too, or the delayed block would bring it back after the
        // caller had cleared the selection.
        pendingHighlight_.reset();
        return;
    }
    switch (selection->selectionType()) {
        case Type::automatic:
            // A disabled entry is ignored: the present highlight and any waiting one stay as they
            // are.
            if (!isAutomaticColorEnabled_) return;
            highlight({0, 0});
            // Comes after highlight, so that reloadItem finds the path among the selected ones and
            // selects it again after its reload.
            reloadItem({0, 0});
            return;
        case Type::inherit:
            if (!isInheritedColorEnabled_) return;
            highlight({0, 1});
            reloadItem({0, 1});
            return;
        case Type::paletteColor: {
            if (!selection->colorPaletteColor() || !selection->colorPalette()) return;
            // For the third palette and its first colour the lookups give 2 and 0, and the path
            // becomes {3, 0}. Both results are checked before the 1 is added, and a miss leaves
            // the old highlight in place.
            const auto palette = colorPalettes_->indexOfUserInterfaceColorPalette(selection->colorPalette());
            const auto item = selection->colorPalette()->indexOfColor(selection->colorPaletteColor());
            if (!isIndex(palette) || !isIndex(item)) return;
            highlight({palette + 1, item});
            return;
        }
        case Type::custom:
            if (!selection->customColor()) return;
            highlight({customSection(), 0});
            // A custom selection also replaces the stored custom colour. The entry is highlighted
            // first, so the reload inside this setter can restore the highlight.
            setCustomColor(selection->customColor());
            return;
    }
    // Each case above returns, so this is reached just by a value outside the enumerators, such as
    // one made by a cast.
    stop("unknown VXColorPickerSelectionType");
}

// --- data source

std::int64_t VXColorPickerViewController::numberOfSectionsInCollectionView(platform::CollectionView&) {
    // Section 0 and the custom section are added to the palettes, so the total has to stay
    // customSection() + 1. With no palettes it is 2.
    return colorPalettes_->numberOfUserInterfaceColorPalettes() + 2;
}

std::int64_t VXColorPickerViewController::collectionViewNumberOfItemsInSection(platform::CollectionView&,
                                                                               std::int64_t section) {
    if (!isIndex(section)) return 0;
    // Stays 2 when an entry is disabled. The inherit entry therefore keeps item index 1, and the
    // fixed paths used by the setters and by setSelection stay right.
    if (section == 0) return 2;
    if (section == customSection()) return 1;
    auto palette = colorPalettes_->userInterfaceColorPaletteAtIndex(section - 1);
    return palette ? palette->numberOfColors() : 0;
}

platform::CollectionViewItemPtr VXColorPickerViewController::collectionViewItemForRepresentedObjectAtIndexPath(
    platform::CollectionView& collectionView, const IndexPath& indexPath) {
    // Serves the automatic, inherit and custom entries. A wrong item class stops the program,
    // while a missing text field or swatch is merely skipped.
    auto labeled = [&](const std::string& text, const platform::ColorPtr& dark, const platform::ColorPtr& color) {
        auto item = std::dynamic_pointer_cast<VXColorPickerLabeledViewItem>(
            collectionView.makeItem(VXColorPickerUtils::colorPickerLabeledViewItemIdentifier(), indexPath));
        if (!item) stop("collectionView.makeItem did return nil or not an item of type VXColorPickerLabeledViewItem");
        if (auto field = item->textField()) field->setStringValue(text);
        if (auto swatch = item->colorView()) {
            swatch->setDarkColor(dark);
            swatch->setColor(color);
        }
        return platform::CollectionViewItemPtr(item);
    };
    if (indexPath.section == 0) {
        if (indexPath.item != 0 && indexPath.item != 1)
            stop(
                "collectionView:itemForRepresentedObjectAt: asked for item index != 0 or 1 in section 0 which "
                "should not exist");
        const bool automatic = indexPath.item == 0;
        if (automatic ? isAutomaticColorEnabled_ : isInheritedColorEnabled_) {
            return automatic ? labeled(localizedTextAutomatic_, automaticDarkColor_, automaticColor_)
                             : labeled(localizedTextInheritColor_, inheritedDarkColor_, inheritedColor_);
        }
        // The section count still includes a disabled entry, so the list has to be given some item
        // for it.
        auto hidden = std::dynamic_pointer_cast<VXColorPickerHiddenViewItem>(
            collectionView.makeItem(VXColorPickerUtils::colorPickerHiddenViewItemIdentifier(), indexPath));
        if (!hidden) stop("collectionView.makeItem did return nil or not an item of type VXColorPickerHiddenViewItem");
        return hidden;
    }
    // The custom entry has one colour for both appearances, so null is passed as its dark colour.
    if (indexPath.section == customSection()) return labeled(localizedTextSelectCustomColor_, nullptr, customColor_);

    // Section 0 and the custom section have returned by now. A negative section gives a negative
    // palette index and stops below.
    const auto paletteIndex = indexPath.section - 1;
    if (!isIndex(paletteIndex))
        stop("makeColorPaletteColorCollectionViewItem was asked for color palette item index which does not exist");
    if (!isIndex(indexPath.item))
        stop(
            "makeColorPaletteColorCollectionViewItem was asked for color palette color item index which does not "
            "exist");
    auto palette = colorPalettes_->userInterfaceColorPaletteAtIndex(paletteIndex);
    if (!palette) stop("makeColorPaletteColorCollectionViewItem was asked for color palette which does not exist");
    auto color = palette->colorAtIndex(indexPath.item);
    if (!color) stop("makeColorPaletteColorCollectionViewItem was asked for color palette color which does not exist");
    auto item = std::dynamic_pointer_cast<VXColorPickerViewItem>(
        collectionView.makeItem(VXColorPickerUtils::colorPickerViewItemIdentifier(), indexPath));
    if (!item) stop("collectionView.makeItem did return nil or not an item of type VXColorPickerViewItem");
    item->view()->setToolTip(color->name());
    // The represented object is a text made of both names, as in "Basic.Red". The palette name
    // comes from the colour's own palette; a colour without one gives ".Red".
    auto owner = color->colorPalette();
    item->setRepresentedObject((owner ? owner->name() : std::string()) + "." + color->name());
    if (auto swatch = item->colorView()) {
        swatch->setDarkColor(color->darkColor());
        swatch->setColor(color->color());
    }
    return item;
}

std::shared_ptr<platform::View> VXColorPickerViewController::collectionViewViewForSupplementaryElementOfKind(
    platform::CollectionView& collectionView, const std::string& kind, const IndexPath& indexPath) {
    if (kind != platform::CollectionView::elementKindSectionHeader)
        stop("collectionView:viewForSupplementaryElementOfKind:at: asked for unsupported kind");
    auto header = collectionView.makeSupplementaryView(kind, VXColorPickerUtils::colorPickerHeaderViewIdentifier(),
                                                       indexPath);
    // A header with no subviews, or whose first subview is not a text field, is returned as it was
    // made, without a title.
    if (!header || header->subviews().empty()) return header;
    auto field = std::dynamic_pointer_cast<platform::TextField>(header->subviews().front());
    if (!field) return header;
    if (indexPath.section == 0) {
        // Written even though it is empty: a header view that is handed out again could still show
        // the title of another section.
        field->setStringValue("");
    } else if (indexPath.section == customSection()) {
        field->setStringValue(localizedTextCustomColor_);
    } else {
        const auto paletteIndex = indexPath.section - 1;
        if (!isIndex(paletteIndex))
            stop("collectionView.makeSupplementaryView asked for color palette index which does not exist");
        auto palette = colorPalettes_->userInterfaceColorPaletteAtIndex(paletteIndex);
        if (!palette) stop("collectionView.makeSupplementaryView asked for color palette which does not exist");
        field->setStringValue(palette->name());
    }
    return header;
}

// --- sizes

std::optional<platform::Size> VXColorPickerViewController::collectionViewLayoutReferenceSizeForHeaderInSection(
    platform::CollectionView&, platform::CollectionViewLayout& layout, std::int64_t section) {
    // The sizes below are read from a flow layout. With another kind of layout there is nothing to
    // read, so the answer is zero.
    auto flow = dynamic_cast<platform::CollectionViewFlowLayout*>(&layout);
    if (!flow) return platform::Size{0, 0};
    if (section != 0) return flow->headerReferenceSize();
    // Section 0 has no title to show, so its header is just a strip 5 high, as long as at least
    // one of its entries is on.
    if (isAutomaticColorEnabled_ || isInheritedColorEnabled_) return platform::Size{1, 5};
    return hiddenSize;
}

std::optional<platform::Size> VXColorPickerViewController::collectionViewLayoutSizeForItemAtIndexPath(
    platform::CollectionView& collectionView, platform::CollectionViewLayout& layout, const IndexPath& indexPath) {
    auto flow = dynamic_cast<platform::CollectionViewFlowLayout*>(&layout);
    if (!flow) return platform::Size{0, 0};
    const bool entry = indexPath.section == 0 || indexPath.section == customSection();
    // Palette swatches all take the layout's item size; the rest of this method deals with the
    // labelled entries.
    if (!entry) return flow->itemSize();
    if (indexPath.section == 0 && !(indexPath.item == 0 ? isAutomaticColorEnabled_ : isInheritedColorEnabled_))
        return hiddenSize;
    auto scrollView = collectionView.enclosingScrollView();
    if (!scrollView) return platform::Size{0, 0};
    // A labelled entry fills its row. With bounds 230 wide, content insets of 10 and section
    // insets of 5 on each side, the width is 230 - 20 - 10 = 200, or 184 during the start-up
    // phase.
    double width = collectionView.bounds().width() - scrollView->contentInsets().left -
                   scrollView->contentInsets().right - flow->sectionInset().left - flow->sectionInset().right;
    if (enableWorkaroundForAutolayoutBug_) width -= workaroundWidth;
    return platform::Size{width, labeledItemHeight};
}

// --- the user's picks

void VXColorPickerViewController::tellDelegate(const VXColorPickerSelectionPtr& selection) {
    // Keeps null from reaching the delegate, for instance when a path leads to no palette colour.
    if (!selection) return;
    if (auto delegate = this->delegate()) delegate->colorPickerViewControllerDidChangeSelection(*this, selection);
}

void VXColorPickerViewController::collectionViewDidSelectItemsAtIndexPaths(platform::CollectionView&,
                                                                           const std::set<IndexPath>& indexPaths) {
    if (indexPaths.empty()) return;
    // One pick is reported even if several paths come in: the first in the set's order.
    const IndexPath path = *indexPaths.begin();
    // The custom entry is left to the click handler. Reporting it here as well could tell the
    // delegate twice about one click.
    if (path.section == customSection()) return;
    // Another entry was picked, so the panel's target and action are cleared, though it stays on
    // screen. Its existence is tested first, so that shared() is not called for a panel that was
    // never made.
    if (colorPanelWasShown_ && ColorPanel::sharedColorPanelExists()) {
        ColorPanel::shared()->setTarget(nullptr);
        ColorPanel::shared()->setAction("");
    }
    if (path.section == 0) {
        if (path.item == 0) tellDelegate(Selection::automaticColorSelection());
        if (path.item == 1) tellDelegate(Selection::inheritColorSelection());
        return;
    }
    if (isIndex(path.section) && isIndex(path.item)) tellDelegate(paletteSelection(path));
}

void VXColorPickerViewController::colorPickerCollectionViewDidClickItemAt(VXColorPickerCollectionView&,
                                                                          const IndexPath& indexPath) {
    if (indexPath.section != customSection() || indexPath.item != 0) return;
    // A panel that is already on screen keeps its mode and colour, and the delegate hears nothing
    // of the click. Further colours come through changeColor.
    if (ColorPanel::sharedColorPanelExists() && ColorPanel::shared()->isVisible()) return;
    auto panel = ColorPanel::shared();
    panel->setShowsAlpha(false);
    panel->setMode(ColorPanel::Mode::wheel);
    panel->setColor(customColor_);
    // Remembers that this controller opened the panel. Without this flag letGoOfColorPanel would
    // also close a panel that was opened elsewhere.
    colorPanelWasShown_ = true;
    panel->orderFront();
    // The click itself counts as a pick of the present custom colour, before the user has changed
    // anything in the panel.
    tellDelegate(Selection::selectionWithCustomColor(customColor_));
}

void VXColorPickerViewController::changeColor(const std::shared_ptr<platform::Object>& sender) {
    platform::ColorPtr color;
    // The sender may be a colour panel or a colour well. Null or an object of another class leaves
    // color null, and the call ends without effect.
    if (auto panel = std::dynamic_pointer_cast<ColorPanel>(sender)) color = panel->color();
    if (auto well = std::dynamic_pointer_cast<platform::ColorWell>(sender)) color = well->color();
    if (!color) return;
    // Stored before the delegate is told, so a delegate that asks for customColor() during the
    // call gets the new one.
    setCustomColor(color);
    tellDelegate(Selection::selectionWithCustomColor(color));
}

// --- life cycle

void VXColorPickerViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    if (didLoad_) return;
    didLoad_ = true;
    if (!collectionView_) return;
    // The item files have to be registered before the list is asked to make an item. The data
    // source is connected later, in viewWillLayout, so that order holds.
    ColorPickerInterfaceFiles::registerItemFiles(*collectionView_);
    collectionView_->setBackgroundColors({platform::Color::clear()});
}

void VXColorPickerViewController::viewWillLayout() {
    ViewController::viewWillLayout();
    // Layout can happen many times, but connecting the list and scheduling the reload must happen
    // once.
    if (afterWillLayoutConfigurationDone_) return;
    afterWillLayoutConfigurationDone_ = true;
    auto self = std::static_pointer_cast<VXColorPickerViewController>(shared_from_this());
    if (collectionView_) {
        collectionView_->setDelegate(self);
        collectionView_->setDataSource(self);
    }
    std::weak_ptr<VXColorPickerViewController> weak = self;
    // The weak pointer lets the controller go away during the delay; the block then does nothing.
    platform::RunLoop::main().schedule(workaroundDelay, [weak] {
        auto controller = weak.lock();
        if (!controller) return;
        // Switched off before the reload, so that the sizes asked for from then on use the full
        // row width.
        controller->enableWorkaroundForAutolayoutBug_ = false;
        // Taken and cleared in one step, so a waiting highlight is applied at most once. It is
        // selected after reloadData, which would otherwise drop it.
        auto pending = std::exchange(controller->pendingHighlight_, std::nullopt);
        if (!controller->collectionView_) return;
        controller->collectionView_->reloadData();
        if (pending)
            controller->collectionView_->selectItemsAtIndexPaths(
                {*pending}, platform::CollectionView::ScrollPosition::nearestHorizontalEdge);
    });
    recomputePreferredContentSize();
}

void VXColorPickerViewController::letGoOfColorPanel() {
    // Does nothing unless this controller opened the panel. Both viewWillDisappear and the
    // destructor call this, and a second run merely hides and detaches the panel again.
    if (!colorPanelWasShown_ || !ColorPanel::sharedColorPanelExists()) return;
    auto panel = ColorPanel::shared();
    panel->orderOut();
    panel->setTarget(nullptr);
    panel->setAction("");
}

void VXColorPickerViewController::viewWillDisappear() {
    ViewController::viewWillDisappear();
    letGoOfColorPanel();
}
