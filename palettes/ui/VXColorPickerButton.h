#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/palettes/VXColorContext.h>
#include <OrvexSDKKit/palettes/VXColorPaletteCollection.h>
#include <OrvexSDKKit/palettes/ui/VXColorButton.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerSelection.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerViewController.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>

class VXColorPickerButton;

// Implemented by the host: hears of the user's picks (never of selections
// set by code).
class ORVEXSDKKIT_EXPORT VXColorPickerButtonDelegate {
public:
    virtual ~VXColorPickerButtonDelegate() = default;
    virtual void colorPickerButtonDidChangeSelection(VXColorPickerButton& button,
                                                     const VXColorPickerSelectionPtr& selection) = 0;
};

// The small round swatch with which a user gives an object a colour: its
// click opens a popover list of the automatic and inherit entries, the
// user-interface palettes of its collection and a custom colour. The button
// gives automatic and inherit no meaning of its own; it shows the colours
// its owner configured for them. Made with platform::create<>().
class ORVEXSDKKIT_EXPORT VXColorPickerButton : public VXColorButton, public VXColorPickerViewControllerDelegate {
public:
    explicit VXColorPickerButton(platform::Rect frame = {}, VXColorPaletteCollectionPtr colorPalettes = nullptr);
    // From an archive: the colour button's keys; an empty palette collection.
    explicit VXColorPickerButton(platform::ArchiveDecoder& decoder);
    ~VXColorPickerButton() override;

    virtual VXColorPaletteCollectionPtr colorPalettes() const { return colorPalettes_; }
    virtual void setColorPalettes(VXColorPaletteCollectionPtr palettes) { colorPalettes_ = std::move(palettes); }
    virtual std::shared_ptr<VXColorPickerButtonDelegate> delegate() const { return delegate_.lock(); }
    virtual void setDelegate(const std::shared_ptr<VXColorPickerButtonDelegate>& delegate) { delegate_ = delegate; }
    virtual platform::RectEdge preferredPopoverEdge() const { return preferredPopoverEdge_; }
    virtual void setPreferredPopoverEdge(platform::RectEdge edge) { preferredPopoverEdge_ = edge; }
    // Made at the first click and kept.
    const VXColorPickerViewControllerPtr& colorPickerViewController() const { return colorPickerViewController_; }
    const platform::PopoverPtr& colorPickerPopover() const { return colorPickerPopover_; }

    // Mirrored on the picker list once it exists: read from it, written to both.
    bool isAutomaticColorEnabled() const;
    void setIsAutomaticColorEnabled(bool value);
    bool isInheritedColorEnabled() const;
    void setIsInheritedColorEnabled(bool value);
    platform::ColorPtr automaticColor() const;
    void setAutomaticColor(platform::ColorPtr color);
    platform::ColorPtr automaticDarkColor() const;
    void setAutomaticDarkColor(platform::ColorPtr color);
    platform::ColorPtr inheritedColor() const;
    void setInheritedColor(platform::ColorPtr color);
    platform::ColorPtr inheritedDarkColor() const;
    void setInheritedDarkColor(platform::ColorPtr color);
    platform::ColorPtr customColor() const;
    void setCustomColor(platform::ColorPtr color);
    std::string localizedTextAutomatic() const;
    void setLocalizedTextAutomatic(std::string text);
    std::string localizedTextInheritColor() const;
    void setLocalizedTextInheritColor(std::string text);
    std::string localizedTextCustomColor() const;
    void setLocalizedTextCustomColor(std::string text);
    std::string localizedTextSelectCustomColor() const;
    void setLocalizedTextSelectCustomColor(std::string text);

    // The list's highlighted choice once there is one, else the stored one.
    virtual VXColorPickerSelectionPtr selection() const;
    // Shows the choice in the swatch and the list; the delegate is not told.
    virtual void setSelection(VXColorPickerSelectionPtr selection);
    // Selects the first palette colour that matches (in the context, or as
    // any of its variants without one) across all palettes, else a custom
    // colour when falling back. Returns whether a selection was set.
    bool selectMatchingColorPaletteColor(const platform::ColorPtr& color, bool fallBackToCustomColor);
    bool selectMatchingColorPaletteColor(const platform::ColorPtr& color, VXColorContext matchColorContext,
                                         bool fallBackToCustomColor);
    // The colour the selection stands for: none for automatic and inherit.
    platform::ColorPtr selectedColor() const;
    platform::ColorPtr selectedColor(VXColorContext matchingColorContext) const;

    void commonAfterInit() override;
    // The button's own action: opens the popover at the sender.
    void buttonDidClick(const std::shared_ptr<platform::Object>& sender);
    void colorPickerViewControllerDidChangeSelection(VXColorPickerViewController& controller,
                                                     const VXColorPickerSelectionPtr& selection) override;
    void viewDidChangeEffectiveAppearance() override;
    void viewDidHide() override;
    std::string className() const override { return "VXColorPickerButton"; }

private:
    void registerActions();
    struct Settings {
        bool isAutomaticColorEnabled = true;
        bool isInheritedColorEnabled = true;
        platform::ColorPtr automaticColor = platform::Color::black();
        platform::ColorPtr automaticDarkColor = platform::Color::white();
        platform::ColorPtr inheritedColor = platform::Color::black();
        platform::ColorPtr inheritedDarkColor = platform::Color::white();
        platform::ColorPtr customColor = platform::Color::black();
        std::string localizedTextAutomatic = "Automatic";
        std::string localizedTextInheritColor = "Use Color from Parent Folder";
        std::string localizedTextSelectCustomColor = "Select Custom Color";
        std::string localizedTextCustomColor = "Custom Color";
    };

    bool selectMatching(const platform::ColorPtr& color, std::optional<VXColorContext> context, bool fallBack);
    platform::ColorPtr colorOf(const VXColorPickerSelectionPtr& selection, std::optional<VXColorContext> context) const;
    void updateSwatch(const VXColorPickerSelectionPtr& selection);
    void fitPopoverToList();
    void configure(VXColorPickerViewController& controller);

    VXColorPaletteCollectionPtr colorPalettes_;
    std::weak_ptr<VXColorPickerButtonDelegate> delegate_;
    platform::RectEdge preferredPopoverEdge_ = platform::RectEdge::maxX;
    VXColorPickerViewControllerPtr colorPickerViewController_;
    platform::PopoverPtr colorPickerPopover_;
    Settings settings_;
    VXColorPickerSelectionPtr selection_;
};

using VXColorPickerButtonPtr = std::shared_ptr<VXColorPickerButton>;
