#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/propertypages/fields/VXImplementablePropertyPageField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageFieldImpl.h>

// The computer-picker button beside a connection's computer-name field. It
// stores nothing itself: each load configures the button from the field,
// and what the user picks reaches the document through the page's text
// fields when they are saved.
class ORVEXSDKKIT_EXPORT VXPropertyPageComputerPickerButtonField : public VXPropertyPageField,
                                                                   public VXImplementablePropertyPageField {
public:
    // (field, is-new flag) -> whether the picker offers it.
    using DecisionHandler = std::function<bool(const VXPropertyPageFieldPtr& field, bool isNewObject)>;
    using ProtocolHandler = std::function<void(const std::string& protocol)>;
    using ComputerNameHandler = std::function<void()>;

    // The button is enabled only while a new object is being created.
    virtual bool enableOnlyForNewObjects() const { return enableOnlyForNewObjects_; }
    virtual void setEnableOnlyForNewObjects(bool value) { enableOnlyForNewObjects_ = value; }
    // The service types to browse; none means no discovery tab.
    virtual const std::vector<std::string>& bonjourServiceTypes() const { return bonjourServiceTypes_; }
    virtual void setBonjourServiceTypes(std::vector<std::string> types) { bonjourServiceTypes_ = std::move(types); }
    // The connection kind itself holds several hosts.
    virtual bool supportsMultipleDestinationHosts() const { return supportsMultipleDestinationHosts_; }
    virtual void setSupportsMultipleDestinationHosts(bool value) { supportsMultipleDestinationHosts_ = value; }
    // The page's text fields, held weakly: they belong to the page. The
    // computer name's text is the picker's first entries.
    virtual platform::TextFieldPtr textFieldDisplayName() const { return textFieldDisplayName_.lock(); }
    virtual void setTextFieldDisplayName(const platform::TextFieldPtr& field) { textFieldDisplayName_ = field; }
    virtual platform::TextFieldPtr textFieldPort() const { return textFieldPort_.lock(); }
    virtual void setTextFieldPort(const platform::TextFieldPtr& field) { textFieldPort_ = field; }
    virtual platform::TextFieldPtr textFieldComputerName() const { return textFieldComputerName_.lock(); }
    virtual void setTextFieldComputerName(const platform::TextFieldPtr& field) { textFieldComputerName_ = field; }

    // Whether the picker offers typed entries; false without a handler.
    virtual void onCustomEntryIsEnabled(DecisionHandler handler) { customEntryIsEnabledHandler_ = std::move(handler); }
    virtual bool customEntryIsEnabledDynamic(const VXPropertyPageFieldPtr& field, bool isNewObject);
    virtual bool hasCustomEntryIsEnabledHandler() const { return static_cast<bool>(customEntryIsEnabledHandler_); }
    // Whether several computers may be picked at once; false without one.
    virtual void onCanAddMultiple(DecisionHandler handler) { canAddMultipleHandler_ = std::move(handler); }
    virtual bool canAddMultipleDynamic(const VXPropertyPageFieldPtr& field, bool isNewObject);
    virtual bool hasCanAddMultipleHandler() const { return static_cast<bool>(canAddMultipleHandler_); }
    // Offered to the host; the framework never calls them.
    virtual ProtocolHandler setProtocolHandler() const { return setProtocolHandler_; }
    virtual void onSetProtocol(ProtocolHandler handler) { setProtocolHandler_ = std::move(handler); }
    virtual bool hasSetProtocolHandler() const { return static_cast<bool>(setProtocolHandler_); }
    virtual void setProtocolDynamic(const std::string& protocol);
    virtual ComputerNameHandler didSetComputerNameHandler() const { return didSetComputerNameHandler_; }
    virtual void onDidSetComputerName(ComputerNameHandler handler) { didSetComputerNameHandler_ = std::move(handler); }
    virtual bool hasDidSetComputerNameHandler() const { return static_cast<bool>(didSetComputerNameHandler_); }
    virtual void didSetComputerNameDynamic();

    std::shared_ptr<VXPropertyPageFieldImpl> makeImplementation() override;
    std::string className() const override { return "VXPropertyPageComputerPickerButtonField"; }

private:
    bool enableOnlyForNewObjects_ = false;
    std::vector<std::string> bonjourServiceTypes_;
    bool supportsMultipleDestinationHosts_ = false;
    std::weak_ptr<platform::TextField> textFieldDisplayName_;
    std::weak_ptr<platform::TextField> textFieldPort_;
    std::weak_ptr<platform::TextField> textFieldComputerName_;
    DecisionHandler customEntryIsEnabledHandler_;
    DecisionHandler canAddMultipleHandler_;
    ProtocolHandler setProtocolHandler_;
    ComputerNameHandler didSetComputerNameHandler_;
};

// Configures the field's computer picker button at each load: enabled (for
// new objects only, when the field says so), with fresh settings from the
// field and the computer-name text, and a fresh result handler. Saving
// writes nothing; a read-only button is disabled.
class ORVEXSDKKIT_EXPORT VXPropertyPageComputerPickerButtonFieldImpl : public VXPropertyPageFieldImpl {
public:
    explicit VXPropertyPageComputerPickerButtonFieldImpl(
        std::shared_ptr<VXPropertyPageComputerPickerButtonField> backingField);

    const std::shared_ptr<VXPropertyPageComputerPickerButtonField>& backingField() const { return field_; }

    void didToggleDynamicEnabled(const Ptr& field, bool enabled) override;
    void didToggleDynamicReadOnly(const Ptr& field, bool readOnly) override;
    void loadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override;
    void saveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override;

    std::string className() const override { return "VXPropertyPageComputerPickerButtonFieldImpl"; }

private:
    std::shared_ptr<VXPropertyPageComputerPickerButtonField> field_;
};
