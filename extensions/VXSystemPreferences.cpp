/*
 * Builds the settings URL for a pane and hands it to the shared workspace; the raw-value forms
 * check the number first and then take the same path.
 */
#include <OrvexSDKKit/extensions/VXSystemPreferences.h>

#include <OrvexSDKKit/platform/processes/Workspace.h>

platform::URL VXSystemPreferences::urlOfPreferencePane(VXSystemPreferencePane pane) {
    std::string text = "x-apple.systempreferences:com.apple.preference.security";
    if (pane == VXSystemPreferencePane::accessibilityPrivacy) text += "?Privacy_Accessibility";
    // Dereferenced without a check because the text is one of two constants; a new pane's text
    // must parse too.
    return *platform::URL::fromString(text);
}

std::optional<platform::URL> VXSystemPreferences::urlOfPreferencePane(std::int32_t paneRawValue) {
    // Checked before the cast, so a new enumerator must be added here as well.
    if (paneRawValue != 0 && paneRawValue != 1) return std::nullopt;
    return urlOfPreferencePane(static_cast<VXSystemPreferencePane>(paneRawValue));
}

void VXSystemPreferences::openPreferencePane(VXSystemPreferencePane pane) {
    openPreferencePaneWithURL(urlOfPreferencePane(pane));
}

void VXSystemPreferences::openPreferencePane(std::int32_t paneRawValue) {
    if (auto url = urlOfPreferencePane(paneRawValue)) openPreferencePaneWithURL(*url);
}

void VXSystemPreferences::openPreferencePaneWithURL(const platform::URL& url) {
    platform::Workspace::shared().openURL(url);
}
