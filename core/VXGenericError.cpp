/*
 * Supplies one shared fallback error and raises it when a failure arrives without an error object.
 */
#include <OrvexSDKKit/core/VXGenericError.h>

platform::ErrorPtr VXGenericError::make() {
    // Immutable, so one object serves every failure.
    static auto& error = *new platform::ErrorPtr(platform::Error::make(std::string(domain), 0));
    return error;
}

bool VXGenericError::matches(const platform::ErrorPtr& error) {
    // Domain and code are compared, not identity, so an equal error made elsewhere also matches.
    return error && error->domain() == domain && error->code() == 0;
}

void VXGenericError::raiseHostFailure(platform::ErrorPtr hostError) {
    platform::raise(hostError ? std::move(hostError) : make());
}
