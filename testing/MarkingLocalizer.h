#pragma once

#include <string>
#include <vector>

#include <OrvexSDKKit/core/VXLocalizer.h>

namespace testkit {

// Marks every text it localizes with a leading "~", so that a test sees
// which texts went through the localizer.
struct MarkingLocalizer : VXLocalizer {
    using VXLocalizer::localize;
    std::string localize(const std::string& key) override { return "~" + key; }
    std::string localizeDotNETFormatString(const std::string& key, const std::vector<std::string>&) override {
        return key;
    }
    std::string localize(const std::string& key, const std::vector<std::string>&) override { return key; }
};

}  // namespace testkit
