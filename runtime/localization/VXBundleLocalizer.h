#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/core/VXLocalizer.h>

// Looks texts up in the "Localizable" string table of one bundle, for the
// user's preferred languages. A key that no table has comes back unchanged,
// and so does a key whose composite format fails.
class ORVEXSDKKIT_EXPORT VXBundleLocalizer : public platform::Object, public VXLocalizer {
public:
    explicit VXBundleLocalizer(platform::BundlePtr bundle);
    VXBundleLocalizer() = delete;

    // Over the application's main bundle; created on first use.
    static const std::shared_ptr<VXBundleLocalizer>& main();

    const platform::BundlePtr& bundle() const { return bundle_; }

    using VXLocalizer::localize;
    using VXLocalizer::localizeDotNETFormatString;
    std::string localize(const std::string& key) override;
    // Both formatting forms localize the key through localize(key), so a
    // subclass that replaces it changes what they format.
    std::string localize(const std::string& key, const std::vector<std::string>& arguments) override;
    std::string localizeDotNETFormatString(const std::string& key, const std::vector<std::string>& arguments) override;

private:
    platform::BundlePtr bundle_;
};
