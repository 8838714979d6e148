#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/controls/VXFilePanel.h>
#include <OrvexSDKKit/controls/VXIconChooserButtonDelegate.h>
#include <OrvexSDKKit/controls/VXImagePlaygroundPopoverController.h>
#include <OrvexSDKKit/controls/VXNamedImageCollectionViewController.h>
#include <OrvexSDKKit/core/VXLocalizer.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/pasteboard/DraggingInfo.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>

// The button with which a user picks the icon of a document object. It
// shows the owner's default icon, or the custom icon the user chose: from
// the host's library (a click opens it), by dropping an image on it, by
// browsing the file system or by on-device generation. The host's
// delegate decides whether an image may be used; a refused image gives a
// warning alert and changes nothing. Made with platform::create.
class ORVEXSDKKIT_EXPORT VXIconChooserButton : public platform::Button,
                                               public VXNamedImageCollectionViewControllerDelegate,
                                               public VXImagePlaygroundPopoverControllerDelegate {
public:
    static inline const platform::Selector buttonAction = "buttonAction:";

    // The extensions the file browser offers and accepts (compared without
    // regard to case), and the same as file types.
    static const std::vector<std::string>& supportedImageFileExtensions();
    static const std::vector<VXFilePanel::FileTypePtr>& supportedImageFileTypes();

    VXIconChooserButton(platform::Rect frame, std::shared_ptr<VXLocalizer> localizer);
    // With the host's localizer from the published service registry, which
    // must be there.
    explicit VXIconChooserButton(platform::Rect frame);
    // From an archive: the button's keys, with the given localizer, or
    // with VXBundleLocalizer::main() (the main bundle's texts) without one.
    VXIconChooserButton(platform::ArchiveDecoder& decoder, std::shared_ptr<VXLocalizer> localizer);
    explicit VXIconChooserButton(platform::ArchiveDecoder& decoder);
    ~VXIconChooserButton() override;
    void setUp() override;

    virtual const std::shared_ptr<VXLocalizer>& localizer() const { return localizer_; }
    virtual void setLocalizer(std::shared_ptr<VXLocalizer> localizer) { localizer_ = std::move(localizer); }
    // Held weakly. Without one, the button takes the host's from the
    // service registry when it first enters a view.
    virtual std::shared_ptr<VXIconChooserButtonDelegate> delegate() const { return delegate_.lock(); }
    virtual void setDelegate(const std::shared_ptr<VXIconChooserButtonDelegate>& delegate) { delegate_ = delegate; }
    // Written without any check; the owner sets them as it loads an object.
    virtual bool hasCustomIcon() const { return hasCustomIcon_; }
    virtual void setHasCustomIcon(bool value) { hasCustomIcon_ = value; }
    virtual platform::ImagePtr currentIcon() const { return currentIcon_; }
    // Shown at once, whatever hasCustomIcon says.
    virtual void setCurrentIcon(platform::ImagePtr icon);
    // The library icon's name; empty for a free image. One leading "/" is
    // dropped as the name is stored.
    virtual const std::optional<std::string>& currentIconName() const { return currentIconName_; }
    virtual void setCurrentIconName(std::optional<std::string> name);
    virtual platform::ImagePtr defaultIcon() const { return defaultIcon_; }
    // Shown while there is no custom icon.
    virtual void setDefaultIcon(platform::ImagePtr icon);

    // The library icon of the name, when the delegate gives one and accepts it.
    virtual void setCustomImageNamed(const std::string& name);
    // Back to the default icon; the library's filters and selection are cleared.
    virtual void resetIcon();

    // The library: made on the first click, then reused.
    const platform::PopoverPtr& popoverLibrary() const { return popoverLibrary_; }
    const VXNamedImageCollectionViewControllerPtr& namedImageCollectionViewController() const {
        return namedImageCollectionViewController_;
    }
    const std::shared_ptr<VXImagePlaygroundPopoverController>& imagePlaygroundPopoverController() const {
        return imagePlaygroundPopoverController_;
    }

    bool acceptsFirstResponder() const override { return false; }
    platform::DragOperation draggingEntered(const platform::DraggingInfo& info) override;
    bool prepareForDragOperation(const platform::DraggingInfo& info) override;
    bool performDragOperation(const platform::DraggingInfo& info) override;

    void namedImageCollectionViewController(VXNamedImageCollectionViewController& controller,
                                            const VXNamedImagePtr& didSelectNamedImage) override;
    void namedImageCollectionViewControllerResetImage(VXNamedImageCollectionViewController& controller) override;
    void namedImageCollectionViewControllerBrowseFileSystem(VXNamedImageCollectionViewController& controller) override;
    void namedImageCollectionViewControllerGenerateImage(VXNamedImageCollectionViewController& controller) override;
    bool namedImageCollectionViewController(VXNamedImageCollectionViewController& controller,
                                            const VXNamedImagePtr& namedImage,
                                            const std::string& matchesSearchString) override;
    void imagePlaygroundPopoverController(VXImagePlaygroundPopoverController& controller,
                                          const platform::ImagePtr& didCreateImage) override;

    std::string className() const override { return "VXIconChooserButton"; }

protected:
    void viewDidMoveToSuperview() override;

private:
    std::shared_ptr<VXIconChooserButton> self();
    void showIconLibrary();
    void closeIconLibrary(double afterSeconds);
    void applyImage(const platform::ImagePtr& image, const std::string& name);
    void showRefusal();
    void browseFileSystem();
    void useChosenFile(const VXFilePanel::ResultPtr& result);
    void generateImage();
    std::string localized(const std::string& text) const;

    platform::PopoverPtr popoverLibrary_;
    VXNamedImageCollectionViewControllerPtr namedImageCollectionViewController_;
    std::shared_ptr<VXImagePlaygroundPopoverController> imagePlaygroundPopoverController_ =
        std::make_shared<VXImagePlaygroundPopoverController>(platform::Size{32, 32},
                                                             VXImagePlaygroundPopoverController::Style::icon);
    bool didConfigureDefaultDelegate_ = false;
    bool iconLibraryWasShown_ = false;
    std::shared_ptr<VXLocalizer> localizer_;
    std::weak_ptr<VXIconChooserButtonDelegate> delegate_;
    bool hasCustomIcon_ = false;
    platform::ImagePtr currentIcon_;
    std::optional<std::string> currentIconName_;
    platform::ImagePtr defaultIcon_;
};

using VXIconChooserButtonPtr = std::shared_ptr<VXIconChooserButton>;
