#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/propertypages/fields/VXImplementablePropertyPageField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageFieldImpl.h>

// A combo box on a page. The framework reads only the placeholder; the
// items, credentials and search flag are for the host.
class ORVEXSDKKIT_EXPORT VXPropertyPageComboBoxField : public VXPropertyPageField,
                                                       public VXImplementablePropertyPageField {
public:
    virtual const std::vector<std::string>& items() const { return items_; }
    virtual void setItems(std::vector<std::string> items) { items_ = std::move(items); }
    virtual const std::optional<std::vector<VXDataContainerPtr>>& credentials() const { return credentials_; }
    virtual void setCredentials(std::optional<std::vector<VXDataContainerPtr>> credentials) {
        credentials_ = std::move(credentials);
    }
    virtual bool excludeItemsFromSearch() const { return excludeItemsFromSearch_; }
    virtual void setExcludeItemsFromSearch(bool value) { excludeItemsFromSearch_ = value; }
    virtual const std::string& placeholderText() const { return placeholderText_; }
    virtual void setPlaceholderText(std::string text) { placeholderText_ = std::move(text); }

    std::shared_ptr<VXPropertyPageFieldImpl> makeImplementation() override;
    std::string className() const override { return "VXPropertyPageComboBoxField"; }

private:
    std::vector<std::string> items_;
    std::optional<std::vector<VXDataContainerPtr>> credentials_;
    bool excludeItemsFromSearch_ = false;
    std::string placeholderText_;
};

// Made only to label the field and give the combo box its placeholder; load
// and save run the description's handlers, the toggles leave the box alone.
class ORVEXSDKKIT_EXPORT VXPropertyPageComboBoxFieldImpl : public VXPropertyPageFieldImpl {
public:
    explicit VXPropertyPageComboBoxFieldImpl(std::shared_ptr<VXPropertyPageComboBoxField> backingField);

    const std::shared_ptr<VXPropertyPageComboBoxField>& backingField() const { return field_; }

    std::string className() const override { return "VXPropertyPageComboBoxFieldImpl"; }

private:
    std::shared_ptr<VXPropertyPageComboBoxField> field_;
};
