/*
 * Lets a test script localised texts and check the keys and arguments asked for.
 */
#pragma once

#include <gmock/gmock.h>

#include <OrvexSDKKit/core/VXLocalizer.h>

namespace testkit {

// A host's localizer.
class MockLocalizer : public VXLocalizer {
public:
    using VXLocalizer::localize;
    using VXLocalizer::localizeDotNETFormatString;
    // The using lines above keep the base's other overloads visible, which these declarations
    // would otherwise hide.
    MOCK_METHOD(std::string, localize, (const std::string& key), (override));
    MOCK_METHOD(std::string, localizeDotNETFormatString,
                (const std::string& key, const std::vector<std::string>& arguments), (override));
    MOCK_METHOD(std::string, localize, (const std::string& key, const std::vector<std::string>& arguments), (override));
};

}  // namespace testkit
