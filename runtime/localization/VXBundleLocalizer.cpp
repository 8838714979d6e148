/*
 * Looks a key up in the bundle's string table and, for the two formatting forms, fills the
 * arguments into the text found. Both forms go through the single-key lookup first.
 */
#include <OrvexSDKKit/runtime/localization/VXBundleLocalizer.h>

#include <OrvexSDKKit/extensions/StringDotNETFormat.h>
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/text/StringFormat.h>

VXBundleLocalizer::VXBundleLocalizer(platform::BundlePtr bundle) : bundle_(std::move(bundle)) {
    if (!bundle_) platform::fatal("VXBundleLocalizer needs a bundle");
}

const std::shared_ptr<VXBundleLocalizer>& VXBundleLocalizer::main() {
    // Allocated once and never deleted, so the localizer can still be used during static
    // destruction.
    static auto& localizer = *new std::shared_ptr<VXBundleLocalizer>(
        std::make_shared<VXBundleLocalizer>(platform::Bundle::main()));
    return localizer;
}

std::string VXBundleLocalizer::localize(const std::string& key) {
    static const std::string table = "Localizable";
    if (key.empty()) return key;
    // The key is passed twice: as what to look up and as the text to fall back on.
    return bundle_->localizedString(key, key, table);
}

std::string VXBundleLocalizer::localize(const std::string& key, const std::vector<std::string>& arguments) {
    return platform::formatString(localize(key), arguments);
}

std::string VXBundleLocalizer::localizeDotNETFormatString(const std::string& key,
                                                          const std::vector<std::string>& arguments) {
    std::string format = localize(key);
    try {
        return vx_dotNETFormat(format, arguments);
    } catch (const platform::ErrorException&) {
        // Returns the key itself, not the localized format that could not be filled in.
        return key;
    }
}
