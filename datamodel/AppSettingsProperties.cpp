/*
 * Turns the rows of the settings tables into the definitions behind the header's declarations.
 */
#include <OrvexSDKKit/datamodel/AppSettingsProperties.h>

// These must be the same tables the header includes, or some declarations are left without a
// definition.
#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(AppSettings, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/AppSettingsTabsStartUpWindows.inc>
#include <OrvexSDKKit/datamodel/tables/AppSettingsLayoutsGridsLogging.inc>
#include <OrvexSDKKit/datamodel/tables/AppSettingsHintsDisplayPolicies.inc>
#undef VX_PROPERTY

namespace VXDataPropertyAccessors::OrvexDocument {

void AppSettings::clearBrowserExtensionInstanceIDTrusts() const { setPMInstanceIDTrust({}); }

}  // namespace VXDataPropertyAccessors::OrvexDocument
