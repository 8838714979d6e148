/*
 * Gives the data-store error enum its text, the same sentence for whatever value is passed.
 */
#include <OrvexSDKKit/datamodel/VXDataStoreErrors.h>

std::string_view platform::ErrorEnumInfo<VXDataStoreErrors>::description(VXDataStoreErrors) {
    return "dataContainer was not found";
}
