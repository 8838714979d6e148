#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/lists/ComboBox.h>

// The items of a combo box's credential list: credential names, each with an
// optional subtitle, grouped under category rows that cannot be chosen.
// Completion and the index search look at credentials only, never at
// categories.
class ORVEXSDKKIT_EXPORT VXComboBoxCredentialListDataSource : public platform::Object,
                                                              public platform::ComboBoxDataSource {
public:
    class ORVEXSDKKIT_EXPORT Item : public platform::Object {
    public:
        Item(std::string name, std::string subtitle, bool isCategory)
            : name_(std::move(name)), subtitle_(std::move(subtitle)), isCategory_(isCategory) {}
        Item() = delete;

        const std::string& name() const { return name_; }
        const std::string& subtitle() const { return subtitle_; }
        bool isCategory() const { return isCategory_; }
        std::shared_ptr<Item> copy() const { return std::make_shared<Item>(name_, subtitle_, isCategory_); }

        std::string className() const override { return "VXComboBoxCredentialListDataSourceItem"; }

    private:
        std::string name_;
        std::string subtitle_;
        bool isCategory_;
    };
    using ItemPtr = std::shared_ptr<Item>;

    explicit VXComboBoxCredentialListDataSource(std::vector<ItemPtr> items) : items_(std::move(items)) {}
    VXComboBoxCredentialListDataSource() = delete;

    const std::vector<ItemPtr>& items() const { return items_; }
    // The list cannot change, so a copy is a new data source over the same items.
    std::shared_ptr<VXComboBoxCredentialListDataSource> copy() const {
        return std::make_shared<VXComboBoxCredentialListDataSource>(items_);
    }

    // Category rows count as rows.
    std::int64_t numberOfItemsInComboBox(platform::ComboBox&) override;
    // The name at the index; nothing outside the list.
    std::any comboBoxObjectValueForItemAtIndex(platform::ComboBox&, std::int64_t index) override;
    // The first credential whose name is exactly the text; notFound for none.
    std::int64_t comboBoxIndexOfItemWithStringValue(platform::ComboBox&, const std::string& text) override;
    // The first credential whose lower-cased name begins with the lower-cased
    // text, character by character, in the name's own case; empty for none.
    std::string comboBoxCompletedString(platform::ComboBox&, const std::string& text) override;

    std::string className() const override { return "VXComboBoxCredentialListDataSource"; }

private:
    std::vector<ItemPtr> items_;
};
