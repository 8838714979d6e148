#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <atomic>
#include <memory>

#include <OrvexSDKKit/controls/VXFancyPasswordFieldProtocol.h>
#include <OrvexSDKKit/controls/VXFancyPasswordFieldResources.h>
#include <OrvexSDKKit/controls/VXPasswordField.h>
#include <OrvexSDKKit/controls/VXPasswordGeneratorSettingsPopoverController.h>
#include <OrvexSDKKit/core/VXLocalizer.h>

// A password field with the fancier field's reveal, generator and copy
// buttons that is itself the field: the buttons it makes sit beside it in
// its superview, right of it, and it gives up its width for them. Its frame
// should be final, and the field in its superview, before the buttons are
// turned on; later the buttons follow the superview's resizing through
// their autoresizing masks. Made with platform::create<VXFancyPasswordField>.
class ORVEXSDKKIT_EXPORT VXFancyPasswordField : public VXPasswordField,
                                                public VXFancyPasswordFieldProtocol,
                                                public VXPasswordGeneratorSettingsPopoverControllerDelegate {
public:
    VXFancyPasswordField();
    explicit VXFancyPasswordField(platform::Rect frame);
    // From an archive: the password field's keys, then what the frame form does.
    explicit VXFancyPasswordField(platform::ArchiveDecoder& decoder);
    void setUp() override;
    ~VXFancyPasswordField() override;

    // What new fields start with; fields that exist keep what they have.
    static VXLocalizerPtr sharedLocalizer();
    static void setSharedLocalizer(VXLocalizerPtr localizer);
    static VXFancyPasswordFieldResourcesPtr sharedResources();
    static void setSharedResources(VXFancyPasswordFieldResourcesPtr resources);
    static VXFancyPasswordFieldGeneratorDelegatePtr sharedGeneratorDelegate();
    static void setSharedGeneratorDelegate(VXFancyPasswordFieldGeneratorDelegatePtr delegate);

    virtual VXLocalizerPtr localizer() const { return localizer_; }
    // None means the class-wide one: a field always has labels to show.
    virtual void setLocalizer(VXLocalizerPtr localizer) {
        localizer_ = localizer ? std::move(localizer) : sharedLocalizer();
    }
    virtual VXFancyPasswordFieldResourcesPtr resources() const { return resources_; }
    // Gives the field the new labels and colours; existing buttons keep
    // their images.
    virtual void setResources(VXFancyPasswordFieldResourcesPtr resources);
    // Held weakly.
    virtual VXFancyPasswordFieldGeneratorDelegatePtr generatorDelegate() const { return generatorDelegate_.lock(); }
    virtual void setGeneratorDelegate(const VXFancyPasswordFieldGeneratorDelegatePtr& delegate) {
        generatorDelegate_ = delegate;
    }

    bool isShowingBullets() const override { return isShowingBullets_.load(); }
    void setIsShowingBullets(bool value) override;
    platform::ButtonPtr toggleButton() const override { return toggleButton_; }
    void setToggleButton(platform::ButtonPtr button) override;
    platform::ButtonPtr passwordGeneratorButton() const override { return passwordGeneratorButton_; }
    void setPasswordGeneratorButton(platform::ButtonPtr button) override;
    platform::ButtonPtr copyButton() const override { return copyButton_; }
    void setCopyButton(platform::ButtonPtr button) override;
    bool hasToggleButton() const override { return toggleButton_ != nullptr; }
    void setHasToggleButton(bool value) override;
    bool hasPasswordGeneratorButton() const override { return passwordGeneratorButton_ != nullptr; }
    void setHasPasswordGeneratorButton(bool value) override;
    bool isEnabled() const override { return VXPasswordField::isEnabled(); }
    void setEnabled(bool value) override;
    bool isEditable() const override { return VXPasswordField::isEditable(); }
    void setEditable(bool value) override;
    // The field alone: the buttons beside it stay visible.
    bool isHidden() const override { return VXPasswordField::isHidden(); }
    void setHidden(bool value) override { VXPasswordField::setHidden(value); }
    void toggleShowingBullets() override;

    // Places the field's own buttons as squares of its height right of it,
    // the toggle button first, after making the field narrower (or, when
    // growing, wider) by one square.
    void layoutAccessoryButtons(bool growing);

    void showPasswordGeneratorSettings();
    const VXPasswordGeneratorSettingsPopoverControllerPtr& passwordGeneratorSettingsPopoverController() const {
        return popoverController_;
    }
    void passwordGeneratorSettingsPopoverControllerDidClose(VXPasswordGeneratorSettingsPopoverController&) override;
    void passwordGeneratorSettingsPopoverController(VXPasswordGeneratorSettingsPopoverController&,
                                                    const VXPasswordGeneratorSettingsPtr& settings) override;

    std::string className() const override { return "VXFancyPasswordField"; }

private:
    void registerActions();
    void applyShowingBullets(bool showingBullets);
    platform::ButtonPtr makeAccessoryButton(const std::string& toolTip, const platform::ImagePtr& image,
                                            platform::ControlStateValue state);

    VXLocalizerPtr localizer_ = sharedLocalizer();
    VXFancyPasswordFieldResourcesPtr resources_ = sharedResources();
    std::weak_ptr<VXFancyPasswordFieldGeneratorDelegate> generatorDelegate_ = sharedGeneratorDelegate();
    std::atomic<bool> isShowingBullets_{true};
    platform::ButtonPtr toggleButton_;
    platform::ButtonPtr passwordGeneratorButton_;
    platform::ButtonPtr copyButton_;
    bool toggleButtonAddedAutomatically_ = false;
    bool passwordGeneratorButtonAddedAutomatically_ = false;
    bool wasShowingBulletsBeforePasswordGenerator_ = false;
    VXPasswordGeneratorSettingsPopoverControllerPtr popoverController_;
};

using VXFancyPasswordFieldPtr = std::shared_ptr<VXFancyPasswordField>;
