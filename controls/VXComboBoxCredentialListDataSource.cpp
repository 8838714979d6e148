/*
 * Answers the combo box's questions from a fixed item vector, in which category rows take up
 * indexes but are skipped by both text searches.
 */
#include <OrvexSDKKit/controls/VXComboBoxCredentialListDataSource.h>

#include <OrvexSDKKit/platform/text/CaseMapping.h>
#include <OrvexSDKKit/platform/text/Text.h>

using namespace platform;

std::int64_t VXComboBoxCredentialListDataSource::numberOfItemsInComboBox(ComboBox&) {
    return static_cast<std::int64_t>(items_.size());
}

std::any VXComboBoxCredentialListDataSource::comboBoxObjectValueForItemAtIndex(ComboBox&, std::int64_t index) {
    if (index < 0 || index >= static_cast<std::int64_t>(items_.size())) return {};
    return items_[static_cast<std::size_t>(index)]->name();
}

std::int64_t VXComboBoxCredentialListDataSource::comboBoxIndexOfItemWithStringValue(ComboBox&,
                                                                                    const std::string& text) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // A category with the same name as a credential is passed over, so the index found is the
        // credential's.
        if (!items_[i]->isCategory() && items_[i]->name() == text) return static_cast<std::int64_t>(i);
    }
    return notFound;
}

std::string VXComboBoxCredentialListDataSource::comboBoxCompletedString(ComboBox&, const std::string& text) {
    // Comparing whole grapheme clusters keeps a typed "e" from matching half of an accented
    // letter. Typing "RO" completes to "root"; empty text matches the first credential.
    const auto typed = graphemeClusters(lowercased(text));
    for (const auto& item : items_) {
        if (item->isCategory()) continue;
        const auto name = graphemeClusters(lowercased(item->name()));
        if (name.size() >= typed.size() && std::equal(typed.begin(), typed.end(), name.begin())) return item->name();
    }
    return {};
}
