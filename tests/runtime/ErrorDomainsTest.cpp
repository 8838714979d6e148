/*
 * Pins the domain string that error enumerations carry once they become platform errors. A table
 * pairs one error from each listed enumeration with its expected domain and a single loop compares
 * them, so a renamed or moved enumeration shows up as a failure. The error codes are not checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <OrvexSDKKit/core/VXGenericError.h>
#include <OrvexSDKKit/datamodel/VXDataContainerErrors.h>
#include <OrvexSDKKit/datamodel/VXDataPropertyAccessorErrors.h>
#include <OrvexSDKKit/datamodel/VXDataStoreErrors.h>
#include <OrvexSDKKit/extensions/ColorExtensions.h>
#include <OrvexSDKKit/extensions/DataExtensions.h>
#include <OrvexSDKKit/extensions/StringDotNETFormat.h>
#include <OrvexSDKKit/palettes/VXColor.h>
#include <OrvexSDKKit/palettes/VXColorPalette.h>
#include <OrvexSDKKit/passkeys/ceremony/FidoUIError.h>
#include <OrvexSDKKit/runtime/webproxy/VXWebProxyConfiguration.h>

namespace {

// The host sees the enumeration's qualified name with the module in front,
// as the generic error has it.
TEST(ErrorDomains, EveryFrameworkEnumerationNamesTheModule) {
    // The domain does not simply repeat the C++ name: VXString appears as String and VXNSColor as
    // NSColor, while VXColor keeps its prefix. The last row takes the error from an existing error
    // object instead of converting an enumerator.
    const std::pair<platform::ErrorPtr, std::string> errors[] = {
        {platform::errorFrom(VXDataContainerErrors::unknown), "OrvexSDKKit.VXDataContainerErrors"},
        {platform::errorFrom(VXDataStoreErrors::dataContainerNotFoundError), "OrvexSDKKit.VXDataStoreErrors"},
        {platform::errorFrom(VXDataPropertyAccessorErrors::dataContainerNilError),
         "OrvexSDKKit.VXDataPropertyAccessorErrors"},
        {platform::errorFrom(VXWebProxyConfiguration::EndpointCreationError::hostParsing),
         "OrvexSDKKit.VXWebProxyConfiguration.EndpointCreationError"},
        {platform::errorFrom(VXWebProxyConfiguration::Errors::unsupported),
         "OrvexSDKKit.VXWebProxyConfiguration.Errors"},
        {platform::errorFrom(VXString::AppendErrors::stringToData), "OrvexSDKKit.String.AppendErrors"},
        {platform::errorFrom(VXString::DotNETFormatErrors::endFormatWithoutStartFormat),
         "OrvexSDKKit.String.DotNETFormatErrors"},
        {platform::errorFrom(VXNSColor::Errors::scanHexString), "OrvexSDKKit.NSColor.Errors"},
        {platform::errorFrom(VXColor::Errors::invalidJSONName), "OrvexSDKKit.VXColor.Errors"},
        {platform::errorFrom(VXColorPalette::Errors::invalidJSONFormat), "OrvexSDKKit.VXColorPalette.Errors"},
        {FidoUI::Error::cancelled().error(), "OrvexSDKKit.FidoUI.Error"},
    };
    for (const auto& [error, domain] : errors) {
        // Stops the test before a null error is dereferenced. The domain is printed because the
        // loop gives no other hint of the row.
        ASSERT_TRUE(error) << domain;
        EXPECT_EQ(error->domain(), domain);
    }
    // Read from the constant, without making an error.
    EXPECT_EQ(VXGenericError::domain, "OrvexSDKKit.GenericError");
}

}  // namespace
