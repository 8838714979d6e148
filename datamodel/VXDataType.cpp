/*
 * Keeps the empty-string data type in a function-local static, so it is built on the first call.
 */
#include <OrvexSDKKit/datamodel/VXDataType.h>

const std::shared_ptr<VXDataType>& VXDataType::none() {
    static auto& none = newConstant<VXDataType>("");
    return none;
}
