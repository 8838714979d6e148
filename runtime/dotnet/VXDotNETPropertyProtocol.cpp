/*
 * Reads a property through the host and keeps two outcomes apart: a null pointer from the host
 * raises its error, while the shared null object becomes nullptr.
 */
#include <OrvexSDKKit/runtime/dotnet/VXDotNETPropertyProtocol.h>

#include <OrvexSDKKit/core/VXGenericError.h>
#include <OrvexSDKKit/runtime/dotnet/VXDotNETNullObject.h>

std::shared_ptr<VXDotNETObjectProtocol> VXDotNETPropertyProtocol::get(
    const std::shared_ptr<VXDotNETObjectProtocol>& target) {
    platform::ErrorPtr error;
    auto value = getWithTargetObject(target, &error);
    if (!value) VXGenericError::raiseHostFailure(std::move(error));
    if (value == VXDotNETNullObject::null()) return nullptr;
    return value;
}
