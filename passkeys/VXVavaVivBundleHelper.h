#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/bundles/Bundle.h>

// The class by which the passkey interface finds the framework's bundle, once
// per process; it has no other use.
class ORVEXSDKKIT_EXPORT VXVavaVivBundleHelper {
public:
    static platform::BundlePtr bundle();
    // `key` (an English text) looked up in the bundle's "Localizable" table for
    // the current locale; the key itself when there is no entry.
    static std::string localizedText(const std::string& key);
};
