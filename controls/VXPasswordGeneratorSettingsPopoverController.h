#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/controls/VXPasswordGeneratorSettingsViewController.h>
#include <OrvexSDKKit/platform/base/NotificationCenter.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>

class VXPasswordGeneratorSettingsPopoverController;

// What the fancy password fields hear from their settings popover.
class ORVEXSDKKIT_EXPORT VXPasswordGeneratorSettingsPopoverControllerDelegate {
public:
    virtual ~VXPasswordGeneratorSettingsPopoverControllerDelegate() = default;
    // The popover closed, or the controller is going away.
    virtual void passwordGeneratorSettingsPopoverControllerDidClose(
        VXPasswordGeneratorSettingsPopoverController& controller) = 0;
    // Settings the user accepted (the starting ones too, once, as the
    // popover is built).
    virtual void passwordGeneratorSettingsPopoverController(VXPasswordGeneratorSettingsPopoverController& controller,
                                                            const VXPasswordGeneratorSettingsPtr& settings) = 0;
};

// Owns the generator settings popover of a fancy password field and passes
// what its view controller reports on to the field.
class ORVEXSDKKIT_EXPORT VXPasswordGeneratorSettingsPopoverController
    : public platform::Object,
      public VXPasswordGeneratorSettingsViewControllerDelegate {
public:
    explicit VXPasswordGeneratorSettingsPopoverController(VXLocalizerPtr localizer);
    VXPasswordGeneratorSettingsPopoverController() = delete;
    // Closes the popover and tells the delegate, when it is still there.
    ~VXPasswordGeneratorSettingsPopoverController() override;

    const VXLocalizerPtr& localizer() const { return localizer_; }
    std::shared_ptr<VXPasswordGeneratorSettingsPopoverControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VXPasswordGeneratorSettingsPopoverControllerDelegate>& delegate) {
        delegate_ = delegate;
    }
    const platform::PopoverPtr& popover() const { return popover_; }
    const VXPasswordGeneratorSettingsViewControllerPtr& viewController() const { return viewController_; }

    // Builds the settings view for the settings (which reports them once
    // when they are valid) and shows it in a semi-transient popover beside
    // the anchor, on its top edge where there is room.
    void showPopover(const platform::ViewPtr& anchor, const VXPasswordGeneratorSettingsPtr& settings);

    void settingsViewController(VXPasswordGeneratorSettingsViewController& controller,
                                const VXPasswordGeneratorSettingsPtr& settings) override;
    // Animates the popover to the view's new size.
    void settingsViewControllerDidChangeContentSize(VXPasswordGeneratorSettingsViewController& controller) override;

    std::string className() const override { return "VXPasswordGeneratorSettingsPopoverController"; }

private:
    void popoverDidClose();
    void tearDown();

    VXLocalizerPtr localizer_;
    std::weak_ptr<VXPasswordGeneratorSettingsPopoverControllerDelegate> delegate_;
    platform::PopoverPtr popover_;
    VXPasswordGeneratorSettingsViewControllerPtr viewController_;
    platform::NotificationCenter::ObservationPtr closeObservation_;
};

using VXPasswordGeneratorSettingsPopoverControllerPtr = std::shared_ptr<VXPasswordGeneratorSettingsPopoverController>;
