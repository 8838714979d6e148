#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// The host's application-wide settings object. Its key strings belong to this
// object type: connection types use some of the same strings, with their own
// value types ("FontSize" is a Double here).

#include <OrvexSDKKit/datamodel/BaseObjectProperties.h>

namespace VXDataKeys::OrvexDocument {

struct ORVEXSDKKIT_EXPORT AppSettings : Base {
    AppSettings() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/datamodel/tables/AppSettingsTabsStartUpWindows.inc>
#include <OrvexSDKKit/datamodel/tables/AppSettingsLayoutsGridsLogging.inc>
#include <OrvexSDKKit/datamodel/tables/AppSettingsHintsDisplayPolicies.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class ORVEXSDKKIT_EXPORT AppSettings : public Base {
public:
    using Base::Base;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/datamodel/tables/AppSettingsTabsStartUpWindows.inc>
#include <OrvexSDKKit/datamodel/tables/AppSettingsLayoutsGridsLogging.inc>
#include <OrvexSDKKit/datamodel/tables/AppSettingsHintsDisplayPolicies.inc>
#undef VX_PROPERTY

    // Forgets every trusted browser-extension instance: writes an empty list
    // under "PMInstanceIDTrust" (the key stays).
    void clearBrowserExtensionInstanceIDTrusts() const;
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
