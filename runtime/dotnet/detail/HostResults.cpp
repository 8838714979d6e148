/*
 * Helpers for judging a host call's result: they raise its error, or tell a value that holds
 * nothing from the platform's null.
 */
#include "runtime/dotnet/detail/HostResults.h"

#include <memory>

#include "platform/Null.h"
#include "platform/Object.h"

namespace VXDotNETDetail {

void raiseHostError(platform::ErrorPtr error) {
    // The domain the original runtime gives a failure that came without an
    // error object.
    if (!error) error = platform::Error::make("Foundation._GenericObjCError", 0);
    platform::raise(std::move(error));
}

bool isNothing(const std::any& value) {
    if (!value.has_value()) return true;
    // A null ObjectPtr counts as nothing although the any itself is filled; an empty std::string
    // does not.
    const auto* object = std::any_cast<platform::ObjectPtr>(&value);
    return object && !*object;
}

bool isPlatformNull(const std::any& value) {
    // any_cast matches the stored type exactly, so a pointer boxed as Null needs its own test
    // beside the ObjectPtr one.
    if (const auto* null = std::any_cast<std::shared_ptr<platform::Null>>(&value)) return *null != nullptr;
    const auto* object = std::any_cast<platform::ObjectPtr>(&value);
    return object && std::dynamic_pointer_cast<platform::Null>(*object) != nullptr;
}

}  // namespace VXDotNETDetail
