/*
 * The static reference makes newConstant run once, even when threads race here.
 */
#include <OrvexSDKKit/datamodel/VXDataContextType.h>

const std::shared_ptr<VXDataContextType>& VXDataContextType::none() {
    static auto& none = newConstant<VXDataContextType>("");
    return none;
}
