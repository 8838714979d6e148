/*
 * Makes the empty kind on first call and reuses it afterwards.
 */
#include <OrvexSDKKit/datamodel/VXDataKind.h>

const std::shared_ptr<VXDataKind>& VXDataKind::none() {
    static auto& none = newConstant<VXDataKind>("");
    return none;
}
