/*
 * Appends the given values to the end of the list in order, keeping duplicates.
 */
#include <OrvexSDKKit/platform/ui/ComboBox.h>

namespace platform {

void ComboBox::addItemsWithObjectValues(const std::vector<std::string>& values) {
    items_.insert(items_.end(), values.begin(), values.end());
}

}  // namespace platform
