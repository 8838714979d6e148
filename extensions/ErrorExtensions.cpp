/*
 * Builds platform errors from a description, with the shorter forms filling in defaults and ending
 * in the four-argument form. The code defaults to 0 and the underlying error to none.
 */
#include <OrvexSDKKit/extensions/ErrorExtensions.h>

#include <OrvexSDKKit/platform/bundles/Bundle.h>

platform::ErrorPtr vx_errorWithDescription(const std::string& description) {
    auto identifier = platform::Bundle::framework()->bundleIdentifier();
    return vx_errorWithDescription(description, identifier.value_or("N/A"), 0, nullptr);
}

platform::ErrorPtr vx_errorWithDescription(const std::string& description, const std::string& domain) {
    return vx_errorWithDescription(description, domain, 0, nullptr);
}

platform::ErrorPtr vx_errorWithDescription(const std::string& description, const std::string& domain,
                                           std::int64_t code) {
    return vx_errorWithDescription(description, domain, code, nullptr);
}

platform::ErrorPtr vx_errorWithDescription(const std::string& description, const std::string& domain, std::int64_t code,
                                           platform::ErrorPtr underlyingError) {
    // The description goes under the localized-description key, and the finished user information
    // is moved into the error, so it is built afresh for each call.
    platform::Error::UserInfo userInfo{{platform::Error::localizedDescriptionKey, description}};
    if (underlyingError) userInfo.emplace(platform::Error::underlyingErrorKey, std::move(underlyingError));
    return platform::Error::make(domain, code, std::move(userInfo));
}
