#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/controls/VXPasswordGeneratorSettings.h>
#include <OrvexSDKKit/core/VXLocalizer.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/controls/Slider.h>
#include <OrvexSDKKit/platform/ui/views/StackView.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>

class VXPasswordGeneratorSettingsViewController;

// What the settings view tells the popover that shows it.
class ORVEXSDKKIT_EXPORT VXPasswordGeneratorSettingsViewControllerDelegate {
public:
    virtual ~VXPasswordGeneratorSettingsViewControllerDelegate() = default;
    // Settings the controls now give and the validator accepted.
    virtual void settingsViewController(VXPasswordGeneratorSettingsViewController& controller,
                                        const VXPasswordGeneratorSettingsPtr& settings) = 0;
    // popoverContentSize changed.
    virtual void settingsViewControllerDidChangeContentSize(VXPasswordGeneratorSettingsViewController& controller) = 0;
};

// Shows and edits one settings object: the length on a slider with its
// value, four check boxes and, only when the settings carry a validator, an
// "Advanced" section with custom symbols, excluded characters and a red
// error line. Every change the validator accepts becomes the new settings
// and is reported; a refused one shows the validator's text and changes
// nothing. The view comes from the "VXPasswordGeneratorSettingsView"
// interface definition. Used by the fancy password fields' popover.
class ORVEXSDKKIT_EXPORT VXPasswordGeneratorSettingsViewController : public platform::ViewController,
                                                                     public platform::TextFieldDelegate {
public:
    static constexpr const char* interfaceName = "VXPasswordGeneratorSettingsView";
    // The slider's range in the interface definition.
    static constexpr double minimumLength = 8;
    static constexpr double maximumLength = 64;

    VXPasswordGeneratorSettingsViewController(VXLocalizerPtr localizer, VXPasswordGeneratorSettingsPtr settings);
    VXPasswordGeneratorSettingsViewController() = delete;

    const VXLocalizerPtr& localizer() const { return localizer_; }
    // The last accepted settings.
    const VXPasswordGeneratorSettingsPtr& settings() const { return settings_; }
    // The size the popover should have; zero until the advanced section
    // has measured it.
    platform::Size popoverContentSize() const { return popoverContentSize_; }
    std::shared_ptr<VXPasswordGeneratorSettingsViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VXPasswordGeneratorSettingsViewControllerDelegate>& delegate) {
        delegate_ = delegate;
    }

    // The advanced section's controls.
    const platform::ButtonPtr& advancedButton() const { return advancedButton_; }
    const platform::ButtonPtr& customSymbolsCheckBox() const { return customSymbolsCheckBox_; }
    const platform::ButtonPtr& excludedCharactersCheckBox() const { return excludedCharactersCheckBox_; }
    const platform::TextFieldPtr& customSymbolsField() const { return customSymbolsField_; }
    const platform::TextFieldPtr& excludedCharactersField() const { return excludedCharactersField_; }
    const platform::StackViewPtr& advancedOptions() const { return advancedOptions_; }
    const platform::TextFieldPtr& errorLabel() const { return errorLabel_; }
    const platform::StackViewPtr& contentStack() const { return contentStack_; }
    bool isAdvancedExpanded() const { return isAdvancedExpanded_; }

    // Outlets the interface definition connects.
    platform::TextFieldPtr textFieldLengthLabel() const { return textFieldLengthLabel_.lock(); }
    void setTextFieldLengthLabel(const platform::TextFieldPtr& field) { textFieldLengthLabel_ = field; }
    platform::SliderPtr sliderLength() const { return sliderLength_.lock(); }
    void setSliderLength(const platform::SliderPtr& slider) { sliderLength_ = slider; }
    platform::TextFieldPtr textFieldLength() const { return textFieldLength_.lock(); }
    void setTextFieldLength(const platform::TextFieldPtr& field) { textFieldLength_ = field; }
    platform::ButtonPtr checkBoxUseMixedCaseLetters() const { return checkBoxUseMixedCaseLetters_.lock(); }
    void setCheckBoxUseMixedCaseLetters(const platform::ButtonPtr& box) { checkBoxUseMixedCaseLetters_ = box; }
    platform::ButtonPtr checkBoxIncludeDigits() const { return checkBoxIncludeDigits_.lock(); }
    void setCheckBoxIncludeDigits(const platform::ButtonPtr& box) { checkBoxIncludeDigits_ = box; }
    platform::ButtonPtr checkBoxIncludeSymbols() const { return checkBoxIncludeSymbols_.lock(); }
    void setCheckBoxIncludeSymbols(const platform::ButtonPtr& box) { checkBoxIncludeSymbols_ = box; }
    platform::ButtonPtr checkBoxAvoidAmbigousCharacters() const { return checkBoxAvoidAmbigousCharacters_.lock(); }
    void setCheckBoxAvoidAmbigousCharacters(const platform::ButtonPtr& box) { checkBoxAvoidAmbigousCharacters_ = box; }

    // The interface definition, then its texts and the settings' values.
    void loadView() override;

    // The text fields of the advanced section.
    void controlTextDidBeginEditing(platform::TextField& field) override;
    void controlTextDidChange(platform::TextField& field) override;

    // Turning the wheel over the slider changes the length: a positive
    // amount (up) shortens it by whole steps. Elsewhere the event goes on.
    void scrollWheel(const platform::Event& event) override;

    std::string className() const override { return "VXPasswordGeneratorSettingsViewController"; }

private:
    void registerOutlets();
    class ContentView;

    void localizeTexts();
    void loadValues();
    void settingsDidChangeInControls();
    void updateAdvancedSection();
    void buildAdvancedSection();
    void configureCheckBox(platform::Button& box, const std::string& title, const platform::Selector& action);
    void configureTextField(platform::TextField& field, const std::string& placeholder, const std::string& value);
    void toggleAdvanced();
    void toggleCustomSymbols();
    void toggleExcludedCharacters();
    std::shared_ptr<VXPasswordGeneratorSettingsViewController> self();

    VXLocalizerPtr localizer_;
    VXPasswordGeneratorSettingsPtr settings_;
    platform::Size popoverContentSize_{};
    std::weak_ptr<VXPasswordGeneratorSettingsViewControllerDelegate> delegate_;
    platform::ButtonPtr advancedButton_;
    platform::ButtonPtr customSymbolsCheckBox_;
    platform::ButtonPtr excludedCharactersCheckBox_;
    platform::TextFieldPtr customSymbolsField_;
    platform::TextFieldPtr excludedCharactersField_;
    platform::StackViewPtr advancedOptions_;
    platform::TextFieldPtr errorLabel_;
    platform::StackViewPtr contentStack_;
    bool isAdvancedExpanded_ = false;
    std::weak_ptr<platform::TextField> textFieldLengthLabel_;
    std::weak_ptr<platform::Slider> sliderLength_;
    std::weak_ptr<platform::TextField> textFieldLength_;
    std::weak_ptr<platform::Button> checkBoxUseMixedCaseLetters_;
    std::weak_ptr<platform::Button> checkBoxIncludeDigits_;
    std::weak_ptr<platform::Button> checkBoxIncludeSymbols_;
    std::weak_ptr<platform::Button> checkBoxAvoidAmbigousCharacters_;
};

using VXPasswordGeneratorSettingsViewControllerPtr = std::shared_ptr<VXPasswordGeneratorSettingsViewController>;
