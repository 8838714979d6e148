/*
 * Builds the choices of a pop-up field, each a title with optional integer values or strings, an
 * icon and an enabled state. No constructor fills both the integers and the strings, so an item
 * stands for one kind of value or for none. Members a constructor does not name keep their
 * defaults.
 */
#include <OrvexSDKKit/propertypages/fields/VXPropertyPagePopupFieldItem.h>

// Without values the entry matches no stored number on loading, and saving it writes 0.
VXPropertyPagePopupFieldItem::VXPropertyPagePopupFieldItem(std::string title) : title_(std::move(title)) {}

VXPropertyPagePopupFieldItem::VXPropertyPagePopupFieldItem(std::string title, std::vector<std::int32_t> indexes)
    : title_(std::move(title)), indexes_(std::move(indexes)) {}

// The braces make a list holding the one index: 3 gives {3}, where parentheses would give three
// zeros. An index of 0 gives {0}, which is not empty, so the entry can match a stored 0.
VXPropertyPagePopupFieldItem::VXPropertyPagePopupFieldItem(std::string title, std::int32_t index)
    : title_(std::move(title)), indexes_{index} {}

VXPropertyPagePopupFieldItem::VXPropertyPagePopupFieldItem(std::string title, bool isEnabled,
                                                           std::vector<std::int32_t> indexes)
    : title_(std::move(title)), indexes_(std::move(indexes)), isEnabled_(isEnabled) {}

VXPropertyPagePopupFieldItem::VXPropertyPagePopupFieldItem(std::string title, bool isEnabled, std::int32_t index)
    : title_(std::move(title)), indexes_{index}, isEnabled_(isEnabled) {}

VXPropertyPagePopupFieldItem::VXPropertyPagePopupFieldItem(std::string title, platform::ImagePtr icon,
                                                           std::vector<std::int32_t> indexes)
    : title_(std::move(title)), indexes_(std::move(indexes)), icon_(std::move(icon)) {}

VXPropertyPagePopupFieldItem::VXPropertyPagePopupFieldItem(std::string title, platform::ImagePtr icon,
                                                           std::int32_t index)
    : title_(std::move(title)), indexes_{index}, icon_(std::move(icon)) {}

// The integer list stays empty here, so the pop-up's integer binding finds no value in such an
// entry.
VXPropertyPagePopupFieldItem::VXPropertyPagePopupFieldItem(std::string title,
                                                           std::vector<std::string> representedStrings)
    : title_(std::move(title)), representedStrings_(std::move(representedStrings)) {}

VXPropertyPagePopupFieldItem::VXPropertyPagePopupFieldItem(std::string title, const std::string& representedString)
    : title_(std::move(title)), representedStrings_{representedString} {}

VXPropertyPagePopupFieldItem::VXPropertyPagePopupFieldItem(std::string title, platform::ImagePtr icon,
                                                           std::vector<std::string> representedStrings)
    : title_(std::move(title)), representedStrings_(std::move(representedStrings)), icon_(std::move(icon)) {}

VXPropertyPagePopupFieldItem::VXPropertyPagePopupFieldItem(std::string title, platform::ImagePtr icon,
                                                           const std::string& representedString)
    : title_(std::move(title)), representedStrings_{representedString}, icon_(std::move(icon)) {}

// Relies on the pop-up field treating the title "-" as a separator; an empty title has the same
// effect.
std::shared_ptr<VXPropertyPagePopupFieldItem> VXPropertyPagePopupFieldItem::separatorItem() {
    return platform::create<VXPropertyPagePopupFieldItem>("-");
}
