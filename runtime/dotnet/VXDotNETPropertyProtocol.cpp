#include "runtime/dotnet/VXDotNETPropertyProtocol.h"

#include "runtime/dotnet/VXDotNETNullObject.h"
#include "runtime/dotnet/detail/HostResults.h"

std::shared_ptr<VXDotNETObjectProtocol> VXDotNETPropertyProtocol::get(
    const std::shared_ptr<VXDotNETObjectProtocol>& target) {
    platform::ErrorPtr error;
    auto value = getWithTargetObject(target, &error);
    if (!value) VXDotNETDetail::raiseHostError(std::move(error));
    if (value == VXDotNETNullObject::null()) return nullptr;
    return value;
}
