#pragma once

#include <OrvexSDKKit/platform/base/Error.h>

namespace testkit {

// The error the step raised as platform::ErrorException, or null when it
// raised none.
template <class Step>
platform::ErrorPtr errorRaisedBy(Step&& step) {
    try {
        step();
    } catch (const platform::ErrorException& raised) {
        return raised.error();
    }
    return nullptr;
}

}  // namespace testkit
