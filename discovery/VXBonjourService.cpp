/*
 * Copies a service's details at construction, so later changes to it do not show here. The relay
 * check runs on first read and is then cached.
 */
#include <OrvexSDKKit/discovery/VXBonjourService.h>

VXBonjourService::VXBonjourService(const platform::NetService& netService)
    : serviceType_(netService.type()),
      domain_(netService.domain()),
      hostname_(netService.hostName().value_or("")),
      name_(netService.name()),
      port_(netService.port()) {}

bool VXBonjourService::isBackToMyMac() const {
    if (!isBackToMyMac_) {
        // Host names are ASCII labels, so a byte-wise lower-casing is enough.
        std::string lowered = hostname_;
        for (char& c : lowered)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        // The size test comes first because the unsigned subtraction would wrap for a shorter
        // name. With the 25-character suffix, a 30-character name is compared from offset 5.
        isBackToMyMac_ = lowered.size() >= backToMyMacSuffix.size() &&
                         lowered.compare(lowered.size() - backToMyMacSuffix.size(), backToMyMacSuffix.size(),
                                         backToMyMacSuffix) == 0;
    }
    return *isBackToMyMac_;
}
