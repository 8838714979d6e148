#pragma once

#include <OrvexSDKKit/core/VXLocalizer.h>

#include <string>
#include <vector>

namespace bench {

// Every text as its key, as a host without translations shows them.
struct PlainLocalizer final : VXLocalizer {
    std::string localize(const std::string& key) override { return key; }
    std::string localizeDotNETFormatString(const std::string& key, const std::vector<std::string>&) override {
        return key;
    }
    std::string localize(const std::string& key, const std::vector<std::string>&) override { return key; }
};

}  // namespace bench
