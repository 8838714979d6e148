#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/values/URL.h>

enum class VXSystemPreferencePane : std::int32_t {
    security = 0,
    accessibilityPrivacy = 1,  // the security pane's accessibility section
};

// Opening the system settings panes.
class ORVEXSDKKIT_EXPORT VXSystemPreferences : public platform::Object {
public:
    VXSystemPreferences() = default;

    // "x-apple.systempreferences:com.apple.preference.security", with
    // "?Privacy_Accessibility" directly behind it for the accessibility section.
    static platform::URL urlOfPreferencePane(VXSystemPreferencePane pane);
    // The host's form with the raw value: nothing for a value that names no pane.
    static std::optional<platform::URL> urlOfPreferencePane(std::int32_t paneRawValue);
    // Asks the shared workspace to open the pane (a raw value that names no
    // pane opens nothing); the answer is not looked at.
    static void openPreferencePane(VXSystemPreferencePane pane);
    static void openPreferencePane(std::int32_t paneRawValue);
    static void openPreferencePaneWithURL(const platform::URL& url);
};
