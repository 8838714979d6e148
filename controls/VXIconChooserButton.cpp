/*
 * Takes images from the library, a drop, the file browser, on-device generation or a name, and
 * passes them to applyImage. There the delegate decides whether the icon is stored and shown or
 * the warning appears. setUp must run before clicks and drops work, since it installs the action
 * and the drag types. The delegate is held weakly and fetched again for each operation; without
 * one, applyImage changes nothing. The delayed close and the file sheet hold the button weakly
 * too, so it may be released before they finish.
 */
#include <OrvexSDKKit/controls/VXIconChooserButton.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <OrvexSDKKit/controls/VXOpenPanel.h>
#include <OrvexSDKKit/controls/VXTextFieldAccessoryButtonCell.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/panels/Alert.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/pasteboard/DraggingInfo.h>
#include <OrvexSDKKit/platform/ui/panels/ImageGenerationController.h>
#include <OrvexSDKKit/platform/ui/pasteboard/PasteboardImage.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/runtime/VXSDKServices.h>
#include <OrvexSDKKit/runtime/localization/VXBundleLocalizer.h>
#include <OrvexSDKKit/runtime/services/VXSDKLocalizationService.h>
#include <OrvexSDKKit/runtime/services/VXSDKUIService.h>

namespace {

// Seconds the library stays open after a pick. Resetting, browsing and generating close it at once
// instead.
constexpr double selectionCloseDelay = 0.2;
const std::string chooseSquareImage = "Please choose a square image that is at least 16x16 pixels in size.";

std::string lowercased(std::string text) {
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Removes one slash only: "/star" becomes "star" and "//star" becomes "/star".
std::string withoutLeadingSlash(const std::string& name) { return name.starts_with('/') ? name.substr(1) : name; }

}  // namespace

const std::vector<std::string>& VXIconChooserButton::supportedImageFileExtensions() {
    static const auto& extensions = *new std::vector<std::string>{"png",  "jpg",  "jpeg", "gif", "bmp", "tif",
                                                                  "tiff", "icns", "ico",  "psd", "pdf"};
    return extensions;
}

const std::vector<VXFilePanel::FileTypePtr>& VXIconChooserButton::supportedImageFileTypes() {
    // Built once from the extension list, so the panel's filter and the check in useChosenFile
    // work from the same entries.
    static const auto& types = *[] {
        auto* made = new std::vector<VXFilePanel::FileTypePtr>;
        for (const auto& extension : supportedImageFileExtensions())
            made->push_back(std::make_shared<const VXFilePanel::FileType>(extension, std::nullopt));
        return made;
    }();
    return types;
}

VXIconChooserButton::VXIconChooserButton(platform::Rect frame, std::shared_ptr<VXLocalizer> localizer)
    : platform::Button(frame), localizer_(std::move(localizer)) {}

VXIconChooserButton::VXIconChooserButton(platform::Rect frame)
    : VXIconChooserButton(frame, VXSDKServices::shared()->localizationService()->localizer()) {}

VXIconChooserButton::VXIconChooserButton(platform::ArchiveDecoder& decoder, std::shared_ptr<VXLocalizer> localizer)
    : platform::Button(decoder), localizer_(std::move(localizer)) {}

VXIconChooserButton::VXIconChooserButton(platform::ArchiveDecoder& decoder)
    : VXIconChooserButton(decoder, VXBundleLocalizer::main()) {}

VXIconChooserButton::~VXIconChooserButton() {
    unregisterDraggedTypes();
    setTarget(nullptr);
    setAction({});
    // The view controller can be held elsewhere and outlive the button, so it must not go on
    // naming the button as its delegate.
    if (namedImageCollectionViewController_) namedImageCollectionViewController_->setDelegate(nullptr);
}

std::string VXIconChooserButton::localized(const std::string& text) const {
    // A host whose service gives no localizer still gets readable texts.
    return localizer_ ? localizer_->localize(text) : text;
}

// Needs a shared_ptr that already owns the button, so it cannot be used in the constructors or the
// destructor. That is why wiring that needs it waits for setUp or later.
std::shared_ptr<VXIconChooserButton> VXIconChooserButton::self() {
    return std::static_pointer_cast<VXIconChooserButton>(shared_from_this());
}

void VXIconChooserButton::setUp() {
    platform::Button::setUp();
    // There are three cases: without a button cell a new accessory cell is made, another kind of
    // button cell is replaced by an accessory cell built from it, and an accessory cell already in
    // place is kept.
    auto current = std::dynamic_pointer_cast<platform::ButtonCell>(cell());
    if (!current)
        setCell(std::make_shared<VXTextFieldAccessoryButtonCell>());
    else if (!std::dynamic_pointer_cast<VXTextFieldAccessoryButtonCell>(current))
        setCell(std::make_shared<VXTextFieldAccessoryButtonCell>(*current));

    // The button is its own target, so a click comes back here by selector name and opens the
    // library.
    registerSelector(buttonAction, [this](const platform::Arguments&) -> std::any {
        showIconLibrary();
        return {};
    });
    setTarget(shared_from_this());
    setAction(buttonAction);

    // File URLs cover dragged image files; the other types cover image data dragged directly.
    std::vector<platform::PasteboardType> dragged{platform::Pasteboard::fileURLType};
    for (const auto& type : platform::imageReadablePasteboardTypes()) dragged.push_back(type);
    registerForDraggedTypes(dragged);

    // The ellipsis is added after the lookup, so the text to translate is just "Icon".
    setToolTip(localized("Icon") + "\u2026");
    // The icon state is cleared here, so an owner has to set its icons after setUp has run.
    setHasCustomIcon(false);
    setCurrentIcon(nullptr);
    defaultIcon_ = nullptr;
}

void VXIconChooserButton::viewDidMoveToSuperview() {
    platform::Button::viewDidMoveToSuperview();
    if (didConfigureDefaultDelegate_) return;
    // Set on the first call whatever the outcome, so the host's delegate is looked up once. One
    // the owner set earlier is kept, and one cleared later is not replaced.
    didConfigureDefaultDelegate_ = true;
    // The button keeps only a weak pointer, so something else, such as the service, must own this
    // delegate.
    if (!delegate()) setDelegate(VXSDKServices::shared()->uiService()->iconChooserButtonDelegate());
}

void VXIconChooserButton::setCurrentIcon(platform::ImagePtr icon) {
    currentIcon_ = icon;
    setImage(std::move(icon));
}

void VXIconChooserButton::setDefaultIcon(platform::ImagePtr icon) {
    defaultIcon_ = icon;
    // With a custom icon in place the new default is only stored; resetIcon shows it later.
    if (!hasCustomIcon()) setImage(std::move(icon));
}

void VXIconChooserButton::setCurrentIconName(std::optional<std::string> name) {
    // No name stays nullopt, which is distinct from the empty name that resetIcon stores.
    currentIconName_ = name ? std::optional<std::string>(withoutLeadingSlash(*name)) : std::nullopt;
}

void VXIconChooserButton::showIconLibrary() {
    auto delegate = this->delegate();
    if (!namedImageCollectionViewController_) {
        // Styles and images are asked for once, when the controller is made, so the delegate
        // should be in place before the first click.
        auto styleNames = delegate ? delegate->iconChooserButtonStyleNames(*this) : std::vector<std::string>{};
        auto namedImages = delegate ? delegate->iconChooserButtonNamedImages(*this) : std::vector<VXNamedImagePtr>{};
        namedImageCollectionViewController_ = std::make_shared<VXNamedImageCollectionViewController>(
            localizer_, std::move(styleNames), std::move(namedImages));
    }
    auto& library = *namedImageCollectionViewController_;
    library.setDelegate(self());
    if (!popoverLibrary_) {
        popoverLibrary_ = platform::create<platform::Popover>();
        popoverLibrary_->setContentViewController(namedImageCollectionViewController_);
        popoverLibrary_->setBehavior(platform::Popover::Behavior::semitransient);
    }
    VXNamedImagePtr current;
    const auto& currentName = currentIconName();
    for (const auto& namedImage : library.namedImages()) {
        const bool isCurrent = currentName && *currentName == namedImage->name();
        // Marks are worked out again on each opening, because a drop, a reset or the owner may
        // have changed the icon since. If two images share the current name, both are marked and
        // the last becomes current.
        namedImage->setIsSelected(isCurrent);
        if (isCurrent) current = namedImage;
    }
    popoverLibrary_->show({}, self(), platform::RectEdge::maxX);
    library.updateNamedImages();
    // Only the first opening moves to the current icon and may clear filters; later ones leave the
    // user's search and scroll position alone here.
    if (!iconLibraryWasShown_) {
        library.selectNamedImageAndClearFiltersIfNecessary(current);
        library.scrollToSelected();
        iconLibraryWasShown_ = true;
    }
}

void VXIconChooserButton::closeIconLibrary(double afterSeconds) {
    if (afterSeconds <= 0) {
        if (popoverLibrary_) popoverLibrary_->close();
        return;
    }
    // If the button is released during the delay, the scheduled call does nothing.
    std::weak_ptr<VXIconChooserButton> weakSelf = self();
    platform::RunLoop::main().schedule(afterSeconds, [weakSelf] {
        if (auto button = weakSelf.lock()) button->closeIconLibrary(0);
    });
}

void VXIconChooserButton::applyImage(const platform::ImagePtr& image, const std::string& name) {
    auto delegate = this->delegate();
    // A missing image or delegate ends quietly without an alert, so callers that want a warning
    // for unreadable data call showRefusal themselves.
    if (!image || !delegate) return;
    // This overload, given an image, answers whether it may be used; the one given a name returns
    // the image. Nothing is stored before the answer, so a refusal leaves the old icon and name
    // intact.
    if (!delegate->iconChooserButton(*this, image)) {
        showRefusal();
        return;
    }
    setHasCustomIcon(true);
    setCurrentIcon(image);
    setCurrentIconName(name);
    // An empty name means the image did not come from the library, so no library icon may stay
    // selected. If the view is not loaded this is skipped, and showIconLibrary sets the marks at
    // the next opening.
    if (currentIconName().value_or("").empty() && namedImageCollectionViewController_ &&
        namedImageCollectionViewController_->isViewLoaded())
        namedImageCollectionViewController_->clearSelection();
    setNeedsDisplay(true);
}

void VXIconChooserButton::showRefusal() {
    auto alert = std::make_shared<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::warning);
    alert->setMessageText(localized("Warning"));
    // The two sentences are looked up separately and then joined, so each needs its own
    // translation.
    alert->setInformativeText(localized("The image you selected cannot be used by Orvex Tolvy.") + " " +
                              localized(chooseSquareImage));
    alert->addButtonWithTitle(localized("OK"));
    if (auto window = this->window()) {
        // The sheet keeps its alert until it ends; nothing else happens then.
        alert->beginSheetModalForWindow(window, [alert](platform::ModalResponse) {});
    } else {
        alert->runModal();
    }
}

platform::DragOperation VXIconChooserButton::draggingEntered(const platform::DraggingInfo& info) {
    if (!platform::canReadImageFromPasteboard(*info.draggingPasteboard())) return platform::DragOperations::none;
    // Only copying is offered: a source allowing copy and move gives copy, and one allowing only
    // move gives no operation.
    return info.draggingSourceOperationMask() & platform::DragOperations::copy;
}

bool VXIconChooserButton::prepareForDragOperation(const platform::DraggingInfo& info) {
    return platform::canReadImageFromPasteboard(*info.draggingPasteboard());
}

bool VXIconChooserButton::performDragOperation(const platform::DraggingInfo& info) {
    // Refuses a drag that began on this button. The cast picks the Object base, as the button has
    // several bases whose addresses may differ.
    if (info.draggingSource().get() == static_cast<platform::Object*>(this)) return false;
    const auto& pasteboard = *info.draggingPasteboard();
    if (!platform::canReadImageFromPasteboard(pasteboard)) return false;
    auto image = platform::imageFromPasteboard(pasteboard);
    if (!image) {
        // What claims to be an image but is none, or is larger than images
        // may be, is refused as any unusable image is.
        showRefusal();
        return false;
    }
    applyImage(image, "");
    // True means that an image was read from the drop; the delegate may still have refused it in
    // applyImage.
    return true;
}

void VXIconChooserButton::setCustomImageNamed(const std::string& name) {
    // Asking for the current name again does nothing, so the delegate is not asked twice for the
    // same icon.
    if (name.empty() || (currentIconName() && *currentIconName() == name)) return;
    auto delegate = this->delegate();
    if (!delegate) return;
    // If the delegate has no image for the name, applyImage returns without an alert and the icon
    // stays.
    applyImage(delegate->iconChooserButton(*this, name), name);
}

// Does not ask the delegate, since the default icon comes from the owner and not from the user's
// choice.
void VXIconChooserButton::resetIcon() {
    setHasCustomIcon(false);
    setCurrentIcon(defaultIcon());
    setCurrentIconName(std::string());
    // The library exists only after a first click, so before that there are no filters or
    // selection to clear.
    if (auto& library = namedImageCollectionViewController_) {
        library->clearSelection();
        if (auto field = library->searchField()) field->setStringValue("");
        library->setSelectedStyleName("");
    }
    setNeedsDisplay(true);
}

void VXIconChooserButton::namedImageCollectionViewController(VXNamedImageCollectionViewController&,
                                                             const VXNamedImagePtr& didSelectNamedImage) {
    if (!didSelectNamedImage) return;
    const auto& name = didSelectNamedImage->name();
    // Picking the current icon again returns before the close, so the library stays open.
    if (name.empty() || (currentIconName() && *currentIconName() == name)) return;
    auto delegate = this->delegate();
    if (!delegate) return;
    auto image = delegate->iconChooserButton(*this, name);
    // The close is scheduled before the image is judged, so the library goes away even if the icon
    // is refused or missing.
    closeIconLibrary(selectionCloseDelay);
    applyImage(image, name);
}

void VXIconChooserButton::namedImageCollectionViewControllerResetImage(VXNamedImageCollectionViewController&) {
    closeIconLibrary(0);
    resetIcon();
}

void VXIconChooserButton::namedImageCollectionViewControllerBrowseFileSystem(VXNamedImageCollectionViewController&) {
    browseFileSystem();
}

void VXIconChooserButton::namedImageCollectionViewControllerGenerateImage(VXNamedImageCollectionViewController&) {
    generateImage();
}

bool VXIconChooserButton::namedImageCollectionViewController(VXNamedImageCollectionViewController&,
                                                             const VXNamedImagePtr& namedImage,
                                                             const std::string& matchesSearchString) {
    auto delegate = this->delegate();
    // Without a delegate no image matches the search.
    return delegate && delegate->iconChooserButton(*this, namedImage, matchesSearchString);
}

void VXIconChooserButton::imagePlaygroundPopoverController(VXImagePlaygroundPopoverController&,
                                                           const platform::ImagePtr& didCreateImage) {
    // A generated image has no library name, so it is stored with an empty one, as dropped and
    // browsed images are.
    applyImage(didCreateImage, "");
}

void VXIconChooserButton::browseFileSystem() {
    closeIconLibrary(0);
    auto configuration = std::make_shared<VXOpenPanel::Configuration>();
    configuration->setAllowedFileTypes(supportedImageFileTypes());
    configuration->setMessage(localized(chooseSquareImage));
    // With a window the result arrives later through the callback, by which time the button may be
    // gone. Without one the panel blocks here and the result is used directly.
    if (auto window = this->window()) {
        std::weak_ptr<VXIconChooserButton> weakSelf = self();
        VXOpenPanel::beginSheetModal(configuration, window, [weakSelf](VXFilePanel::ResultPtr result) {
            if (auto button = weakSelf.lock()) button->useChosenFile(result);
        });
    } else {
        useChosenFile(platform::create<VXOpenPanel>(configuration)->runModal());
    }
}

void VXIconChooserButton::useChosenFile(const VXFilePanel::ResultPtr& result) {
    // A cancelled panel or an empty selection changes nothing and shows no alert.
    if (!result || result->selectedPaths().empty()) return;
    const auto& path = result->selectedPaths().front();
    // "Logo.PNG" gives ".PNG", then "PNG", then "png", which is accepted. "README" has no
    // extension and is dropped without an alert.
    std::string extension = std::filesystem::path(path).extension().string();
    if (extension.starts_with('.')) extension.erase(0, 1);
    extension = lowercased(extension);
    const auto& supported = supportedImageFileExtensions();
    if (extension.empty() || std::find(supported.begin(), supported.end(), extension) == supported.end()) return;
    // The extension proves nothing about the content: a text file renamed to end in ".png" gets
    // this far and fails to load.
    auto image = platform::Image::contentsOfFile(path);
    if (!image) {
        // A file the user picked that is no image, or too large to read,
        // gets the same answer as an image the host refuses.
        showRefusal();
        return;
    }
    applyImage(image, "");
}

void VXIconChooserButton::generateImage() {
    closeIconLibrary(0);
    // The version is tested first, so isAvailable is asked only on systems from 15.4 on. The
    // library has already closed by then, even when generation cannot start.
    if (!platform::Application::shared()->isSystemVersionAtLeast(15, 4) ||
        !platform::ImageGenerationController::isAvailable())
        return;
    // Set here because self() does not work during construction. The finished image comes back
    // through imagePlaygroundPopoverController.
    imagePlaygroundPopoverController_->setDelegate(self());
    imagePlaygroundPopoverController_->show({}, self(), platform::RectEdge::maxY);
}
