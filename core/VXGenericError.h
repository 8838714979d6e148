#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string_view>

#include <OrvexSDKKit/platform/base/Error.h>

// What the framework raises when the host reports a failure (nothing read,
// false returned) but leaves the error out-parameter empty: code 0, and no
// description of the framework's own.
struct ORVEXSDKKIT_EXPORT VXGenericError {
    static constexpr std::string_view domain = "OrvexSDKKit.GenericError";

    static platform::ErrorPtr make();
    static bool matches(const platform::ErrorPtr& error);

    // Raises the host's own error object unchanged, or the generic error
    // when the host gave none.
    [[noreturn]] static void raiseHostFailure(platform::ErrorPtr hostError);
};
