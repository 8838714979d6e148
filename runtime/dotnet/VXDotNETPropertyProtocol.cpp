#include "runtime/dotnet/VXDotNETPropertyProtocol.h"

#include "datamodel/VXGenericError.h"
#include "runtime/dotnet/VXDotNETNullObject.h"

std::shared_ptr<VXDotNETObjectProtocol> VXDotNETPropertyProtocol::get(
    const std::shared_ptr<VXDotNETObjectProtocol>& target) {
    platform::ErrorPtr error;
    auto value = getWithTargetObject(target, &error);
    if (!value) VXGenericError::raiseHostFailure(std::move(error));
    if (value == VXDotNETNullObject::null()) return nullptr;
    return value;
}
