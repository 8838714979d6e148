/*
 * Turns the host's answer, a value plus an error slot, into a plain value or a raised error. An
 * answer that holds nothing is a failure, the platform's null becomes an empty any, and other
 * values pass through.
 */
#include <OrvexSDKKit/runtime/dotnet/VXDotNETObjectProtocol.h>

#include <memory>

#include <OrvexSDKKit/core/VXGenericError.h>
#include <OrvexSDKKit/platform/values/Null.h>
#include <OrvexSDKKit/platform/base/Object.h>

namespace {

// A value that holds nothing, including a null object pointer.
bool isNothing(const std::any& value) {
    if (!value.has_value()) return true;
    // The pointer form of any_cast gives null for another type instead of throwing, so a held
    // std::string yields false.
    const auto* object = std::any_cast<platform::ObjectPtr>(&value);
    return object && !*object;
}

// The platform's null object, however the host boxed it.
bool isPlatformNull(const std::any& value) {
    if (const auto* null = std::any_cast<std::shared_ptr<platform::Null>>(&value)) return *null != nullptr;
    const auto* object = std::any_cast<platform::ObjectPtr>(&value);
    return object && std::dynamic_pointer_cast<platform::Null>(*object) != nullptr;
}

}  // namespace

std::any VXDotNETObjectProtocol::platformValue() {
    platform::ErrorPtr error;
    std::any value = platformValueWithError(&error);
    // Must come before the null check's empty return, or failure and .NET null would look alike.
    if (isNothing(value)) VXGenericError::raiseHostFailure(std::move(error));
    if (isPlatformNull(value)) return {};
    return value;
}
