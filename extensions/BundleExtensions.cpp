/*
 * Reads entries of a bundle's Info dictionary as optional strings. The getters for single entries
 * share sendStringForKey, which lets a bundle that responds to the selector answer itself and
 * otherwise falls back to vx_string.
 */
#include <OrvexSDKKit/extensions/BundleExtensions.h>

#include <any>

std::optional<std::string> vx_string(const platform::Bundle& bundle, const std::string& infoDictionaryKey) {
    return bundle.localizedInfoString(infoDictionaryKey);
}

namespace {

std::optional<std::string> sendStringForKey(platform::Bundle& bundle, const std::string& key) {
    static const platform::Selector selector = "vx_stringForInfoDictionaryKey:";
    // The cast needs the exact type: a bundle answering this selector must return
    // std::optional<std::string>, since a plain std::string would make any_cast throw
    // std::bad_any_cast.
    if (bundle.respondsTo(selector)) return std::any_cast<std::optional<std::string>>(bundle.perform(selector, {key}));
    return vx_string(bundle, key);
}

}  // namespace

std::optional<std::string> vx_bundleName(platform::Bundle& b) { return sendStringForKey(b, "CFBundleName"); }
std::optional<std::string> vx_bundleDisplayName(platform::Bundle& b) {
    return sendStringForKey(b, "CFBundleDisplayName");
}
std::optional<std::string> vx_bundleVersion(platform::Bundle& b) { return sendStringForKey(b, "CFBundleVersion"); }
std::optional<std::string> vx_bundleShortVersion(platform::Bundle& b) {
    return sendStringForKey(b, "CFBundleShortVersionString");
}
std::optional<std::string> vx_minimumSystemVersion(platform::Bundle& b) {
    return sendStringForKey(b, "LSMinimumSystemVersion");
}
std::optional<std::string> vx_humanReadableCopyright(platform::Bundle& b) {
    return sendStringForKey(b, "NSHumanReadableCopyright");
}
