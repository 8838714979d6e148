/*
 * Defines two context-type constants, each built on first use and then returned as the same
 * object. setUp makes them reachable by name too: each selector runs the accessor, so dispatch and
 * direct calls yield the same object.
 */
#include <OrvexSDKKit/datamodel/VXOrvexDocumentDataContextType.h>

const std::shared_ptr<VXDataContextType>& VXOrvexDocumentDataContextType::temporary() {
    static auto& temporary = VXStringWrapper::newConstant<VXDataContextType>("temporary");
    return temporary;
}

const std::shared_ptr<VXDataContextType>& VXOrvexDocumentDataContextType::unsafeReflection() {
    static auto& unsafeReflection = VXStringWrapper::newConstant<VXDataContextType>("unsafeReflection");
    return unsafeReflection;
}

void VXOrvexDocumentDataContextType::setUp() {
    registerSelector("temporary", [](const platform::Arguments&) -> std::any { return temporary(); });
    registerSelector("unsafeReflection", [](const platform::Arguments&) -> std::any { return unsafeReflection(); });
}
