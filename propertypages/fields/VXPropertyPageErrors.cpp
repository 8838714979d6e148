/*
 * Looks up the message text for a property page error code.
 */
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageErrors.h>

std::string_view platform::ErrorEnumInfo<VXPropertyPageErrors>::description(VXPropertyPageErrors error) {
    switch (error) {
        case VXPropertyPageErrors::propertyAccessorNil: return "Failed to get property accessor.";
        case VXPropertyPageErrors::optionsNil: return "Failed to get options from data container.";
    }
    // Reached only by a value cast from outside the enumerators.
    return "";
}
