#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/controls/VXFancyPasswordFieldProtocol.h>
#include <OrvexSDKKit/controls/VXFancyPasswordFieldResources.h>
#include <OrvexSDKKit/controls/VXPasswordField.h>
#include <OrvexSDKKit/controls/VXPasswordGeneratorSettingsPopoverController.h>
#include <OrvexSDKKit/core/VXLocalizer.h>
#include <OrvexSDKKit/platform/ui/views/StackView.h>

// The complete password control: a row of a password field with its
// strength bar and label and, beside it, up to three square buttons: reveal
// or conceal, generate (which opens the generator settings popover) and
// copy. Made with platform::create<VXFancierPasswordField>().
class ORVEXSDKKIT_EXPORT VXFancierPasswordField : public platform::StackView,
                                                  public VXFancyPasswordFieldProtocol,
                                                  public VXPasswordGeneratorSettingsPopoverControllerDelegate {
public:
    VXFancierPasswordField();
    // From an archive: the stack view's keys, then what the plain form does.
    explicit VXFancierPasswordField(platform::ArchiveDecoder& decoder);
    // Puts the inner field in with the strength display on; run by
    // platform::create.
    void setUp() override;
    // Closes an open settings popover without a word and takes the
    // buttons' target and action away.
    ~VXFancierPasswordField() override;

    // What new fields start with; fields that exist keep what they have.
    static VXLocalizerPtr sharedLocalizer();
    static void setSharedLocalizer(VXLocalizerPtr localizer);
    static VXFancyPasswordFieldResourcesPtr sharedResources();
    static void setSharedResources(VXFancyPasswordFieldResourcesPtr resources);
    static VXFancyPasswordFieldGeneratorDelegatePtr sharedGeneratorDelegate();
    static void setSharedGeneratorDelegate(VXFancyPasswordFieldGeneratorDelegatePtr delegate);

    // The inner field, never replaced.
    const VXPasswordFieldPtr& passwordField() const { return passwordField_; }

    virtual VXLocalizerPtr localizer() const { return localizer_; }
    // Tooltips already shown keep their text until they are set again.
    // None means the class-wide one: a field always has labels to show.
    virtual void setLocalizer(VXLocalizerPtr localizer) {
        localizer_ = localizer ? std::move(localizer) : sharedLocalizer();
    }
    const VXFancyPasswordFieldResourcesPtr& resources() const { return resources_; }
    // Gives the inner field the new labels and colours; the images of
    // buttons that exist stay.
    void setResources(VXFancyPasswordFieldResourcesPtr resources);
    // Held weakly.
    VXFancyPasswordFieldGeneratorDelegatePtr generatorDelegate() const { return generatorDelegate_.lock(); }
    void setGeneratorDelegate(const VXFancyPasswordFieldGeneratorDelegatePtr& delegate) {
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
    bool hasToggleButton() const override { return toggleButton() != nullptr; }
    void setHasToggleButton(bool value) override;
    bool hasPasswordGeneratorButton() const override { return passwordGeneratorButton() != nullptr; }
    void setHasPasswordGeneratorButton(bool value) override;
    bool isEnabled() const override { return passwordField_->isEnabled(); }
    void setEnabled(bool value) override;
    bool isEditable() const override { return passwordField_->isEditable(); }
    void setEditable(bool value) override;
    bool isHidden() const override { return StackView::isHidden(); }
    void setHidden(bool value) override { StackView::setHidden(value); }
    void toggleShowingBullets() override { setIsShowingBullets(!isShowingBullets()); }

    // The inner field's settings.
    bool showStrength() const { return passwordField_->showStrength(); }
    void setShowStrength(bool value) { passwordField_->setShowStrength(value); }
    // A second name of showStrength.
    bool showPassword() const { return showStrength(); }
    void setShowPassword(bool value) { setShowStrength(value); }
    bool showStrengthLabel() const { return passwordField_->showStrengthLabel(); }
    void setShowStrengthLabel(bool value) { passwordField_->setShowStrengthLabel(value); }
    bool drawsStrengthLabelBackground() const { return passwordField_->drawsStrengthLabelBackground(); }
    void setDrawsStrengthLabelBackground(bool value) { passwordField_->setDrawsStrengthLabelBackground(value); }
    bool usesVariableStrengthLabelWidth() const { return passwordField_->usesVariableStrengthLabelWidth(); }
    void setUsesVariableStrengthLabelWidth(bool value) { passwordField_->setUsesVariableStrengthLabelWidth(value); }
    platform::FontPtr font() const { return passwordField_->font(); }
    void setFont(platform::FontPtr font) { passwordField_->setFont(std::move(font)); }
    std::string placeholderString() const { return passwordField_->placeholderString(); }
    void setPlaceholderString(std::optional<std::string> placeholder) {
        passwordField_->setPlaceholderString(placeholder.value_or(std::string()));
    }
    std::string stringValue() const { return passwordField_->stringValue(); }
    // None stores the empty text.
    void setStringValue(std::optional<std::string> value) {
        passwordField_->setStringValue(value.value_or(std::string()));
    }

    // The generator button's action: shows the text and opens the settings
    // popover, whose reports each put a new password in.
    void showPasswordGeneratorSettings();
    // The popover while one is open (or was opened without a delegate).
    const VXPasswordGeneratorSettingsPopoverControllerPtr& passwordGeneratorSettingsPopoverController() const {
        return popoverController_;
    }

    void passwordGeneratorSettingsPopoverControllerDidClose(VXPasswordGeneratorSettingsPopoverController&) override;
    void passwordGeneratorSettingsPopoverController(VXPasswordGeneratorSettingsPopoverController&,
                                                    const VXPasswordGeneratorSettingsPtr& settings) override;

    // The field takes the room the square buttons leave.
    void layout() override;
    std::string className() const override { return "VXFancierPasswordField"; }

private:
    void registerActions();
    platform::ButtonPtr makeAccessoryButton(const std::string& toolTip, const platform::ImagePtr& image,
                                            platform::ControlStateValue state);
    void applyShowingBullets(bool showingBullets);
    void updatePasswordGeneratorButtonEnabled(bool value, bool otherFlag);
    void copyText();

    VXPasswordFieldPtr passwordField_ = platform::create<VXPasswordField>(platform::Rect{});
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

using VXFancierPasswordFieldPtr = std::shared_ptr<VXFancierPasswordField>;
