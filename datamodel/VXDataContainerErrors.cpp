/*
 * Turns each container-layer error code into fixed English text.
 */
#include <OrvexSDKKit/datamodel/VXDataContainerErrors.h>

std::string_view platform::ErrorEnumInfo<VXDataContainerErrors>::description(VXDataContainerErrors error) {
    switch (error) {
        case VXDataContainerErrors::unknown: return "Unknown error";
        case VXDataContainerErrors::valueNilError: return "The value for the specified key was nil";
        case VXDataContainerErrors::valueConversionError: return "Failed to convert the value to the specified type";
    }
    // Reached only by a value outside the enumerators, such as 7 cast to the enum.
    return "Unknown error";
}
