/*
 * Asks the shared workspace which application opens a URL, and builds the bundle and can-open
 * answers on that one lookup.
 */
#include <OrvexSDKKit/extensions/URLExtensions.h>

#include <filesystem>

#include <OrvexSDKKit/platform/processes/Workspace.h>

std::optional<platform::URL> vx_urlOfAppBundleThatCanOpenThisURL(const platform::URL& url) {
    return platform::Workspace::shared().urlForApplicationToOpenURL(url);
}

platform::BundlePtr vx_appBundleThatCanOpenThisURL(const platform::URL& url) {
    auto application = vx_urlOfAppBundleThatCanOpenThisURL(url);
    if (!application || !application->isFileURL()) return nullptr;
    // With an error code passed in, a failed check counts as "not a directory" instead of
    // throwing, so it too ends in null.
    std::error_code error;
    if (!std::filesystem::is_directory(application->path(), error)) return nullptr;
    return std::make_shared<platform::Bundle>(application->path());
}

bool vx_canOpen(const platform::URL& url) { return vx_urlOfAppBundleThatCanOpenThisURL(url).has_value(); }

void vx_open(const platform::URL& url) { platform::Workspace::shared().openURL(url); }
