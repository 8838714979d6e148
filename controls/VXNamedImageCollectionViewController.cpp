/*
 * Fills a grid with the host's icons, narrowed by search text and style, and passes choices and
 * menu actions on to a delegate. The constructor binds outlets and selectors, viewDidLoad() wires
 * the grid and the menu, and updateNamedImages() renews the filtered list and the grid's content
 * together. Grid indexes are positions in that filtered list, so selecting relies on the two
 * staying in step. A changed search text or style shows only after updateNamedImages() has run,
 * and viewDidLoad() does not call it.
 */
#include <OrvexSDKKit/controls/VXNamedImageCollectionViewController.h>

#include <algorithm>

#include <OrvexSDKKit/controls/VXControlsArchiveClasses.h>
#include <OrvexSDKKit/controls/VXNamedImageCollectionView.h>
#include <OrvexSDKKit/extensions/StringExtensions.h>
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/panels/ImageGenerationController.h>
#include <OrvexSDKKit/platform/ui/views/ScrollView.h>
#include <OrvexSDKKit/platform/ui/controls/SymbolImage.h>
#include <OrvexSDKKit/platform/ui/views/InterfaceFile.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

using Controller = VXNamedImageCollectionViewController;

namespace {

constexpr const char* ellipsis = "\u2026";

// An object that holds no string gives an empty one, which as a style name means every style.
std::string stringOf(const std::any& object) {
    auto* text = std::any_cast<std::string>(&object);
    return text ? *text : std::string();
}

// any_cast matches the exact type, so the sender must be stored as a pointer to platform::Object;
// a stored MenuItem pointer would give none here.
std::shared_ptr<platform::MenuItem> senderItem(const platform::Arguments& arguments) {
    if (arguments.empty()) return nullptr;
    auto* object = std::any_cast<std::shared_ptr<platform::Object>>(&arguments[0]);
    return object ? std::dynamic_pointer_cast<platform::MenuItem>(*object) : nullptr;
}

bool imageGenerationAvailable() {
    return platform::Application::shared()->isSystemVersionAtLeast(15, 4) &&
           platform::ImageGenerationController::isAvailable();
}

}  // namespace

Controller::VXNamedImageCollectionViewController(std::shared_ptr<VXLocalizer> localizer,
                                                 std::vector<std::string> styleNames,
                                                 std::vector<VXNamedImagePtr> namedImages)
    : platform::ViewController(interfaceName, platform::Bundle::framework()),
      collectionViewItem_(std::make_shared<VXNamedImageCollectionViewItem>()),
      localizer_(std::move(localizer)),
      styleNames_(std::move(styleNames)),
      namedImages_(std::move(namedImages)) {
    vx_registerControlsArchiveClasses();
    using platform::InterfaceFile;
    // The handlers capture the bare this because shared_from_this() cannot be used before
    // construction has finished.
    InterfaceFile::registerOutlet<platform::SearchField>(*this, "searchField",
                                                         [this](auto field) { setSearchField(field); });
    InterfaceFile::registerOutlet<platform::PopUpButton>(*this, "popupButtonActions",
                                                         [this](auto button) { setPopupButtonActions(button); });
    InterfaceFile::registerOutlet<platform::CollectionView>(*this, "collectionView",
                                                            [this](auto view) { setCollectionView(view); });
    registerSelector(searchFieldAction, [this](const platform::Arguments&) -> std::any {
        updateNamedImages();
        return {};
    });
    registerSelector(styleAction, [this](const platform::Arguments& arguments) -> std::any {
        resetActionsPopUp();
        auto item = senderItem(arguments);
        // The style must be set before the filtering below, which reads it. A sender that is
        // missing or no menu item falls back to every style.
        setSelectedStyleName(item ? stringOf(item->representedObject()) : std::string());
        updateNamedImages();
        if (auto grid = collectionView()) grid->scrollRectToVisible({});
        return {};
    });
    registerSelector(browseFileSystemAction, [this](const platform::Arguments&) -> std::any {
        resetActionsPopUp();
        if (auto delegate = this->delegate()) delegate->namedImageCollectionViewControllerBrowseFileSystem(*this);
        return {};
    });
    registerSelector(generateImageAction, [this](const platform::Arguments&) -> std::any {
        resetActionsPopUp();
        if (auto delegate = this->delegate()) delegate->namedImageCollectionViewControllerGenerateImage(*this);
        return {};
    });
    // Reset clears the grid's selection but leaves the search text and the style filter as they
    // are.
    registerSelector(resetAction, [this](const platform::Arguments&) -> std::any {
        resetActionsPopUp();
        if (auto grid = collectionView()) {
            grid->setSelectionIndexes({});
            grid->scrollRectToVisible({});
        }
        if (auto delegate = this->delegate()) delegate->namedImageCollectionViewControllerResetImage(*this);
        return {};
    });
    registerSelector(VXNamedImageCollectionView::performFindPanelAction,
                     [this](const platform::Arguments&) -> std::any {
                         if (auto field = searchField())
                             if (auto window = field->window()) window->makeFirstResponder(field);
                         return {};
                     });
    registerSelector(VXNamedImageCollectionViewItem::didSelectNamedImageAction,
                     [this](const platform::Arguments& arguments) -> std::any {
                         // The argument must hold exactly a VXNamedImagePtr; anything else, or a
                         // null pointer, is ignored, so didSelectNamedImage() gets a real icon.
                         auto* image = arguments.empty() ? nullptr : std::any_cast<VXNamedImagePtr>(&arguments[0]);
                         if (image && *image) didSelectNamedImage(*image);
                         return {};
                     });
}

Controller::~VXNamedImageCollectionViewController() {
    // The grid is held weakly and may outlive the controller, so it is told to forget its
    // delegate.
    if (auto grid = collectionView()) grid->setDelegate(nullptr);
    filteredNamedImages_.clear();
}

std::shared_ptr<Controller> Controller::self() { return std::static_pointer_cast<Controller>(shared_from_this()); }

// Without a grid nothing is set up, the menu included; a grid without the actions button is fatal.
// self() needs the controller to be held by a shared pointer by now.
void Controller::viewDidLoad() {
    auto grid = collectionView();
    if (!grid) return;
    grid->setItemMaker([] {
        auto item = std::make_shared<VXNamedImageCollectionViewItem>();
        item->loadViewIfNeeded();
        return item;
    });
    grid->setBackgroundColors({platform::Color::clear()});
    grid->setDelegate(self());
    auto actions = popupButtonActions();
    if (!actions) platform::fatal("The actions pop-up button of the " + interfaceName + " interface is not connected");
    actions->setToolTip(localizer_->localize("Actions"));
    // Being the menu's delegate is what brings menuNeedsUpdate() into play, which builds the
    // items.
    actions->menu()->setDelegate(self());
}

void Controller::clearFilters() {
    if (auto field = searchField()) field->setStringValue("");
    setSelectedStyleName("");
}

void Controller::updateNamedImages() {
    auto grid = collectionView();
    if (!grid) return;
    // Without a search field this stays unset, which the filter treats like blank text.
    std::optional<std::string> search;
    if (auto field = searchField()) search = field->stringValue();
    filteredNamedImages_ = filterNamedImages(namedImages_, search, selectedStyleName());
    // Each element wraps a VXNamedImagePtr, in the same order as the filtered list, so index n
    // means the same icon in both.
    std::vector<std::any> content(filteredNamedImages_.begin(), filteredNamedImages_.end());
    grid->setContent(std::move(content));
    grid->setNeedsDisplay(true);
}

// With the style "Bold" and the search "arrow", a "Thin" icon is dropped by its style and the
// delegate is asked only about "Bold" ones. The order of the input is kept. Without a delegate, a
// search that is not blank matches nothing.
std::vector<VXNamedImagePtr> Controller::filterNamedImages(const std::vector<VXNamedImagePtr>& namedImages,
                                                           const std::optional<std::string>& searchString,
                                                           const std::optional<std::string>& styleName) {
    const bool blankSearch = vx_isNilOrEmptyOrWhitespace(searchString);
    if (blankSearch && vx_isNilOrEmptyOrWhitespace(styleName)) return namedImages;
    auto delegate = this->delegate();
    std::vector<VXNamedImagePtr> result;
    for (const auto& image : namedImages) {
        // The style is compared as given: a style of spaces only filters
        // once a search is under way too.
        const bool styleMatches = !styleName || styleName->empty() || image->styleName() == *styleName;
        if (!styleMatches) continue;
        // The blank test comes first, so an unset search string is not dereferenced and the
        // delegate is not asked about blank text.
        const bool searchMatches = blankSearch || (delegate && delegate->namedImageCollectionViewController(
                                                                   *this, image, *searchString));
        if (searchMatches) result.push_back(image);
    }
    return result;
}

void Controller::setSelectedNamedImage(const VXNamedImagePtr& namedImage) {
    auto grid = collectionView();
    if (!namedImage) {
        if (grid) grid->setSelectionIndexes({});
        return;
    }
    // Icons are compared by pointer. One that the filters hide leaves the grid's present selection
    // alone; the third icon shown is selected as index 2.
    auto found = std::find(filteredNamedImages_.begin(), filteredNamedImages_.end(), namedImage);
    if (found == filteredNamedImages_.end() || !grid) return;
    grid->setSelectionIndexes({found - filteredNamedImages_.begin()});
}

void Controller::selectNamedImageAndClearFiltersIfNecessary(const VXNamedImagePtr& namedImage) {
    if (!namedImage) {
        setSelectedNamedImage(nullptr);
        return;
    }
    // An icon already on show is selected with the filters kept.
    if (std::find(filteredNamedImages_.begin(), filteredNamedImages_.end(), namedImage) != filteredNamedImages_.end()) {
        setSelectedNamedImage(namedImage);
        return;
    }
    // An icon that is not in the library returns here, before the filters are touched.
    if (std::find(namedImages_.begin(), namedImages_.end(), namedImage) == namedImages_.end()) return;
    if (auto field = searchField()) field->setStringValue("");
    setSelectedStyleName("");
    // Must come before the selection, which looks the icon up in the filtered list that this call
    // renews.
    updateNamedImages();
    setSelectedNamedImage(namedImage);
}

void Controller::scrollToSelected() {
    auto grid = collectionView();
    if (!grid || grid->selectionIndexes().empty()) return;
    // With several icons selected, only the first index of the selection is scrolled to.
    grid->scrollRectToVisible(grid->frameForItemAtIndex(*grid->selectionIndexes().begin()));
}

void Controller::clearSelection() {
    if (auto grid = collectionView()) grid->setSelectionIndexes({});
}

// Item 0 is the face item that menuNeedsUpdate() adds first; choosing it again keeps the picked
// action from staying selected.
void Controller::resetActionsPopUp() {
    if (auto actions = popupButtonActions()) actions->selectItemAtIndex(0);
}

// The controller is the target, so the action reaches the selectors registered in the constructor.
std::shared_ptr<platform::MenuItem> Controller::actionItem(const std::string& title, const platform::Selector& action) {
    auto item = std::make_shared<platform::MenuItem>(title, action);
    item->setTarget(shared_from_this());
    return item;
}

// Rebuilds the whole menu, so check marks and availability are current. For the styles "Thin" and
// "Bold" it has nine items: face, "Styles" header, "All", "Thin", "Bold", separator, browse,
// generate and reset. Another menu is left untouched.
void Controller::menuNeedsUpdate(platform::Menu& menu) {
    auto actions = popupButtonActions();
    if (!actions || actions->menu().get() != &menu) return;
    menu.removeAllItems();

    // A pull-down button shows its first item as its face.
    auto face = std::make_shared<platform::MenuItem>(localizer_->localize("Actions"), "");
    face->setImage(platform::SymbolImage::systemSymbol(platform::SymbolImage::listViewTemplateName));
    face->setHidden(true);
    menu.addItem(face);

    auto header = std::make_shared<platform::MenuItem>(localizer_->localize("Styles"), "");
    header->setEnabled(false);
    menu.addItem(header);

    auto all = actionItem(localizer_->localize("All"), styleAction);
    // The empty string returns through styleAction and switches the style filter off.
    all->setRepresentedObject(std::string());
    all->setState(selectedStyleName().empty() ? platform::MenuItem::State::on : platform::MenuItem::State::off);
    menu.addItem(all);
    // Style names are shown as the host gave them, not localized. The same text is the represented
    // object, so it must equal the icons' styleName() for the filter to find them.
    for (const auto& styleName : styleNames_) {
        auto style = actionItem(styleName, styleAction);
        style->setRepresentedObject(styleName);
        style->setState(styleName == selectedStyleName() ? platform::MenuItem::State::on
                                                         : platform::MenuItem::State::off);
        menu.addItem(style);
    }
    menu.addItem(platform::MenuItem::separatorItem());

    menu.addItem(actionItem(localizer_->localize("Browse File System") + ellipsis, browseFileSystemAction));

    auto generate = actionItem(localizer_->localize("Generate Icon") + ellipsis, generateImageAction);
    generate->setImage(platform::SymbolImage::systemSymbol("apple.intelligence", "AI"));
    // The item stays in the menu but disabled where generation is unavailable.
    generate->setEnabled(imageGenerationAvailable());
    if (platform::Application::shared()->isSystemVersionAtLeast(27)) generate->setPreferredImageVisibility(1);
    menu.addItem(generate);

    menu.addItem(actionItem(localizer_->localize("Reset"), resetAction));
}

// Clears the other icons' flags, then the grid's selection and items, and tells the delegate last,
// when the grid is up to date. The chosen icon's own flag is not set here.
void Controller::didSelectNamedImage(const VXNamedImagePtr& namedImage) {
    // Walks the whole library rather than the filtered list, so icons hidden by the filters lose
    // their selected flag too.
    for (const auto& image : namedImages_)
        if (image != namedImage) image->setIsSelected(false);
    setSelectedNamedImage(namedImage);
    if (auto grid = collectionView()) {
        for (std::size_t index = 0; index < filteredNamedImages_.size(); ++index)
            if (filteredNamedImages_[index] != namedImage)
                if (auto item = grid->itemAtIndex(std::int64_t(index))) item->setSelected(false);
    }
    if (auto delegate = this->delegate()) delegate->namedImageCollectionViewController(*this, namedImage);
}
