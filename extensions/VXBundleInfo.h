#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/base/Object.h>

// What the host learns about a bundle; a host may implement it itself.
class ORVEXSDKKIT_EXPORT VXBundleInfoProtocol {
public:
    virtual ~VXBundleInfoProtocol() = default;
    virtual std::string name() const = 0;
    virtual std::string identifier() const = 0;
    virtual std::string versionString() const = 0;
    virtual std::string shortVersionString() const = 0;
    virtual std::string copyright() const = 0;
};

// The information of one bundle, read from it at every access; a missing
// value is the empty string. The values are asked of the bundle by selector
// ("vx_bundleName" and the like), so a bundle answering them otherwise is
// honoured.
class ORVEXSDKKIT_EXPORT VXBundleInfo : public platform::Object, public VXBundleInfoProtocol {
public:
    VXBundleInfo() = delete;
    explicit VXBundleInfo(platform::BundlePtr bundle) : bundle_(std::move(bundle)) {}

    // One shared instance over the application's main bundle.
    static std::shared_ptr<VXBundleInfo> main();

    const platform::BundlePtr& bundle() const { return bundle_; }

    std::string name() const override;
    std::string identifier() const override;
    std::string versionString() const override;
    std::string shortVersionString() const override;
    std::string copyright() const override;

private:
    platform::BundlePtr bundle_;
};
