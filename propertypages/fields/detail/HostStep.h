#pragma once

#include <OrvexSDKKit/platform/base/Error.h>

namespace detail {

// A step run for the host: YES when it completes, NO with the raised error
// in the out-parameter (dropped when the pointer is null). Nothing escapes.
template <class Body>
bool hostStep(Body&& body, platform::ErrorPtr* error) {
    try {
        body();
        return true;
    } catch (const platform::ErrorException& raised) {
        platform::setError(error, raised.error());
        return false;
    }
}

}  // namespace detail
