/*
 * Gives the accessor error its text; values outside the enum get the same text.
 */
#include <OrvexSDKKit/datamodel/VXDataPropertyAccessorErrors.h>

std::string_view platform::ErrorEnumInfo<VXDataPropertyAccessorErrors>::description(
    VXDataPropertyAccessorErrors value) {
    switch (value) {
        case VXDataPropertyAccessorErrors::dataContainerNilError: return "dataContainer is nil";
    }
    return "dataContainer is nil";
}
