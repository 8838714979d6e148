#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/propertypages/fields/VXImplementablePropertyPageField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageFieldImpl.h>

// What both password field kinds offer: how their password control
// (VXFancierPasswordField) is set up when the page makes the
// implementation. The options are read once then; later changes do not
// reach a control that is already set up.
//
// A password field has no binding of its own: its secret moves between the
// control and the container only through the load and save handlers the
// plug-in sets, so the framework never holds, logs or reports it.
class ORVEXSDKKIT_EXPORT VXPropertyPagePasswordFieldKind : public VXPropertyPageField,
                                                           public VXImplementablePropertyPageField {
public:
    // The strength bar inside the password field.
    virtual bool showStrength() const { return showStrength_; }
    virtual void setShowStrength(bool value) { showStrength_ = value; }
    // The strength label beside the bar.
    virtual bool showStrengthLabel() const { return showStrengthLabel_; }
    virtual void setShowStrengthLabel(bool value) { showStrengthLabel_ = value; }
    // The reveal and conceal button.
    virtual bool hasToggleButton() const { return hasToggleButton_; }
    virtual void setHasToggleButton(bool value) { hasToggleButton_ = value; }
    // The button that opens the password generator.
    virtual bool hasPasswordGeneratorButton() const { return hasPasswordGeneratorButton_; }
    virtual void setHasPasswordGeneratorButton(bool value) { hasPasswordGeneratorButton_ = value; }
    // Offered to whoever lays the control out; the framework only keeps it.
    virtual platform::FontPtr viewFont() const { return viewFont_; }
    virtual void setViewFont(platform::FontPtr font) { viewFont_ = std::move(font); }
    // Shown in the empty password field.
    virtual const std::string& placeholderText() const { return placeholderText_; }
    virtual void setPlaceholderText(std::string text) { placeholderText_ = std::move(text); }

private:
    bool showStrength_ = true;
    bool showStrengthLabel_ = true;
    bool hasToggleButton_ = true;
    bool hasPasswordGeneratorButton_ = true;
    platform::FontPtr viewFont_;
    std::string placeholderText_;
};

// What both password implementations do. Made, it writes the label text and
// sets the control up from the description's options; the enabled and
// read-only toggles both set the password field's enabled state (read-only
// disables it), leaving the accessory buttons alone. Load, save and
// validation run only the description's handlers. A view that is not a
// VXFancierPasswordField is left alone, and its toggles call no handler.
class ORVEXSDKKIT_EXPORT VXPropertyPagePasswordFieldKindImpl : public VXPropertyPageFieldImpl {
public:
    void didToggleDynamicEnabled(const Ptr& field, bool enabled) override;
    void didToggleDynamicReadOnly(const Ptr& field, bool readOnly) override;

protected:
    explicit VXPropertyPagePasswordFieldKindImpl(std::shared_ptr<VXPropertyPagePasswordFieldKind> backingField);

private:
    // The one-time set-up, in the order the control expects it.
    void setUpControl();

    friend class VXPropertyPagePasswordTextField;
    friend class VXPropertyPageGridPasswordTextField;
    std::shared_ptr<VXPropertyPagePasswordFieldKind> kind_;
};

// A password field whose control the plug-in supplies (made by
// VXPropertyPageField::password).
class ORVEXSDKKIT_EXPORT VXPropertyPagePasswordTextField : public VXPropertyPagePasswordFieldKind {
public:
    std::shared_ptr<VXPropertyPageFieldImpl> makeImplementation() override;
    std::string className() const override { return "VXPropertyPagePasswordTextField"; }
};

class ORVEXSDKKIT_EXPORT VXPropertyPagePasswordTextFieldImpl : public VXPropertyPagePasswordFieldKindImpl {
public:
    explicit VXPropertyPagePasswordTextFieldImpl(std::shared_ptr<VXPropertyPagePasswordTextField> backingField);

    const std::shared_ptr<VXPropertyPagePasswordTextField>& backingField() const { return field_; }

    std::string className() const override { return "VXPropertyPagePasswordTextFieldImpl"; }

private:
    std::shared_ptr<VXPropertyPagePasswordTextField> field_;
};

// A password field made with its control and label
// (VXPropertyPageField::passwordWithView); otherwise the same as
// VXPropertyPagePasswordTextField.
class ORVEXSDKKIT_EXPORT VXPropertyPageGridPasswordTextField : public VXPropertyPagePasswordFieldKind {
public:
    std::shared_ptr<VXPropertyPageFieldImpl> makeImplementation() override;
    std::string className() const override { return "VXPropertyPageGridPasswordTextField"; }
};

class ORVEXSDKKIT_EXPORT VXPropertyPageGridPasswordTextFieldImpl : public VXPropertyPagePasswordFieldKindImpl {
public:
    explicit VXPropertyPageGridPasswordTextFieldImpl(std::shared_ptr<VXPropertyPageGridPasswordTextField> backingField);

    const std::shared_ptr<VXPropertyPageGridPasswordTextField>& backingField() const { return field_; }

    std::string className() const override { return "VXPropertyPageGridPasswordTextFieldImpl"; }

private:
    std::shared_ptr<VXPropertyPageGridPasswordTextField> field_;
};
