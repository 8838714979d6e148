/*
 * Finds the framework's bundle on first use, keeps it, and looks up texts in its string table.
 */
#include <OrvexSDKKit/passkeys/VXVavaVivBundleHelper.h>

platform::BundlePtr VXVavaVivBundleHelper::bundle() {
    static auto& found = *new platform::BundlePtr(platform::Bundle::framework());
    return found;
}

std::string VXVavaVivBundleHelper::localizedText(const std::string& key) {
    return bundle()->localizedString(key, key, "Localizable");
}
