/*
 * Reads descriptive strings from a bundle on demand, turning a null bundle or a missing value into
 * an empty string. Most getters pass a selector and a matching plain function to one helper, which
 * prefers the bundle's own answer.
 */
#include <OrvexSDKKit/extensions/VXBundleInfo.h>

#include <any>

#include <OrvexSDKKit/extensions/BundleExtensions.h>

namespace {

using Reader = std::optional<std::string> (*)(platform::Bundle&);

std::string read(const platform::BundlePtr& bundle, const platform::Selector& selector, Reader reader) {
    if (!bundle) return {};
    // The answer must hold exactly an optional string; any other type makes any_cast throw.
    if (bundle->respondsTo(selector))
        return std::any_cast<std::optional<std::string>>(bundle->perform(selector)).value_or("");
    return reader(*bundle).value_or("");
}

}  // namespace

std::shared_ptr<VXBundleInfo> VXBundleInfo::main() {
    // The pointer is allocated once and never freed, so it stays usable while other statics are
    // destroyed at exit.
    static auto& shared = *new std::shared_ptr<VXBundleInfo>(std::make_shared<VXBundleInfo>(platform::Bundle::main()));
    return shared;
}

std::string VXBundleInfo::name() const { return read(bundle_, "vx_bundleName", vx_bundleName); }

// Asks the bundle directly, without the selector step of the other getters.
std::string VXBundleInfo::identifier() const {
    if (!bundle_) return {};
    return bundle_->bundleIdentifier().value_or("");
}

std::string VXBundleInfo::versionString() const { return read(bundle_, "vx_bundleVersion", vx_bundleVersion); }

std::string VXBundleInfo::shortVersionString() const {
    return read(bundle_, "vx_bundleShortVersion", vx_bundleShortVersion);
}

std::string VXBundleInfo::copyright() const {
    return read(bundle_, "vx_humanReadableCopyright", vx_humanReadableCopyright);
}
