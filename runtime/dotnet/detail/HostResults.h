#pragma once

#include <any>

#include "platform/Error.h"

namespace VXDotNETDetail {

// Raises the error the host left in its out-parameter, or the generic error
// (code 0, no text of ours) when the host reported failure without one.
[[noreturn]] void raiseHostError(platform::ErrorPtr error);

// True for a value that holds nothing, including a null object pointer.
bool isNothing(const std::any& value);
// True for the platform's null object, however the host boxed it.
bool isPlatformNull(const std::any& value);

}  // namespace VXDotNETDetail
