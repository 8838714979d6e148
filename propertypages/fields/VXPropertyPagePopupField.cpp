/*
 * Turns a list of choices into the menu of a pop-up button and maps between the selected entry and
 * a stored 32-bit integer. Each entry carries its values as its represented object, which is the
 * only link between menu and data: loading searches those values and saving reads them back. The
 * entries must therefore be installed before the first load, which the factory method sees to.
 */
#include <OrvexSDKKit/propertypages/fields/VXPropertyPagePopupField.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <OrvexSDKKit/datamodel/VXDataPropertyValues.h>
#include <OrvexSDKKit/extensions/MenuItemExtensions.h>
#include <OrvexSDKKit/platform/ui/menus/PopUpButton.h>
#include <OrvexSDKKit/propertypages/fields/detail/FieldBinding.h>

namespace {

using Values = std::vector<std::int32_t>;

bool isSeparatorTitle(const std::string& title) { return title.empty() || title == "-"; }

// A separator title wins over everything else: the item's values, icon and tooltip are then
// dropped.
platform::MenuItemPtr entryFor(const VXPropertyPagePopupFieldItem& item) {
    if (isSeparatorTitle(item.title())) return platform::MenuItem::separatorItem();
    auto entry = std::make_shared<platform::MenuItem>(item.title(), platform::Selector{}, "");
    // Strings take precedence over indexes, and an entry holds one or the other. The indexes must
    // go in as exactly the Values type, because the cast in valuesOf matches the exact type and
    // otherwise yields null.
    if (!item.representedStrings().empty())
        entry->setRepresentedObject(item.representedStrings());
    else if (!item.indexes().empty())
        entry->setRepresentedObject(item.indexes());
    if (!item.tooltip().empty()) entry->setToolTip(item.tooltip());
    entry->setEnabled(item.isEnabled());
    if (item.icon()) {
        entry->setImage(item.icon());
        vx_ensureImageAlwaysVisible(*entry);
    }
    return entry;
}

// The values an entry stands for; none for separators, entries without
// values and entries with strings.
const Values* valuesOf(const platform::MenuItem& entry) { return std::any_cast<Values>(&entry.representedObject()); }

}  // namespace

std::shared_ptr<VXPropertyPageFieldImpl> VXPropertyPagePopupField::makeImplementation() {
    auto implementation = detail::implementationFor<VXPropertyPagePopupFieldImpl>(*this);
    implementation->setLabelText(labelText());
    implementation->installItems();
    return implementation;
}

VXPropertyPagePopupFieldImpl::VXPropertyPagePopupFieldImpl(std::shared_ptr<VXPropertyPagePopupField> backingField)
    : VXPropertyPageFieldImpl(backingField), field_(std::move(backingField)) {}

void VXPropertyPagePopupFieldImpl::installItems() {
    // Set before the button is looked up, so it becomes true even when the view is not a pop-up
    // button and nothing is installed.
    isInternalHandlingEnabled_ = true;
    auto button = controlAs<platform::PopUpButton>();
    if (!button) return;
    if (!button->menu()) button->setMenu(std::make_shared<platform::Menu>());
    // The button's own removal, so that a searchable button keeps its
    // search entry. Entries keep their own enabled state: menus here never
    // enable entries on their own.
    button->removeAllItems();
    auto menu = button->menu();
    // Null items are skipped without leaving a gap in the menu.
    for (const auto& item : field_->items())
        if (item) menu->addItem(entryFor(*item));
}

void VXPropertyPagePopupFieldImpl::loadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    detail::loadBinding<platform::PopUpButton>(
        *field_, field, dataContainer,
        [](VXDataContainer& container, const std::string& key, platform::PopUpButton& control) {
            const std::int32_t stored = VXDataPropertyValues::Int32::read(container, key);
            // Stays null when no entry holds the number, and selectItem is still called with it,
            // so that an earlier selection does not remain and pass for the stored value.
            platform::MenuItemPtr match;
            if (auto menu = control.menu()) {
                for (const auto& entry : menu->items()) {
                    const Values* values = valuesOf(*entry);
                    // Menu order decides between entries that share a value: with entries {1, 2}
                    // and {2, 3}, a stored 2 selects the first.
                    if (values && std::find(values->begin(), values->end(), stored) != values->end()) {
                        match = entry;
                        break;
                    }
                }
            }
            control.selectItem(match);
        });
}

void VXPropertyPagePopupFieldImpl::saveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    detail::saveBinding<platform::PopUpButton>(
        *field_, field, dataContainer,
        [](VXDataContainer& container, const std::string& key, platform::PopUpButton& control) {
            // An entry with several values is saved as its first: if a stored 5 selected the entry
            // {4, 5}, saving writes 4. With no selection, a separator or an entry holding strings,
            // the 0 stands.
            std::int32_t value = 0;
            if (auto selected = control.selectedItem())
                if (const Values* values = valuesOf(*selected); values && !values->empty()) value = values->front();
            VXDataPropertyValues::Int32::write(container, key, value);
        });
}

void VXPropertyPagePopupFieldImpl::didToggleDynamicEnabled(const Ptr& field, bool enabled) {
    detail::toggleEnabled<platform::PopUpButton>(*field_, field, detail::Toggle::enabled, enabled);
}

void VXPropertyPagePopupFieldImpl::didToggleDynamicReadOnly(const Ptr& field, bool readOnly) {
    // The toggle kind tells the shared helper how to read the flag, as read-only true has to
    // disable the button.
    detail::toggleEnabled<platform::PopUpButton>(*field_, field, detail::Toggle::readOnly, readOnly);
}
