#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>

// What the computer picker offers and starts with. Never changes once made.
class ORVEXSDKKIT_EXPORT VXComputerPickerSettings : public platform::Object {
public:
    VXComputerPickerSettings() = delete;
    VXComputerPickerSettings(bool bonjourIsEnabled, bool customEntryIsEnabled, bool canAddMultiple,
                             bool supportsMultipleDestinationHosts, std::vector<std::string> serviceTypes,
                             std::string hosts)
        : bonjourIsEnabled_(bonjourIsEnabled),
          customEntryIsEnabled_(customEntryIsEnabled),
          canAddMultiple_(canAddMultiple),
          supportsMultipleDestinationHosts_(supportsMultipleDestinationHosts),
          serviceTypes_(std::move(serviceTypes)),
          hosts_(std::move(hosts)) {}

    // Offer the tab of services found on the network.
    bool bonjourIsEnabled() const { return bonjourIsEnabled_; }
    // Offer the tab of entries typed one per line.
    bool customEntryIsEnabled() const { return customEntryIsEnabled_; }
    // Several computers may be picked, one connection each.
    bool canAddMultiple() const { return canAddMultiple_; }
    // The connection itself holds several hosts.
    bool supportsMultipleDestinationHosts() const { return supportsMultipleDestinationHosts_; }
    // The service types to browse, one discovery manager each, in order.
    const std::vector<std::string>& serviceTypes() const { return serviceTypes_; }
    // Tagged computer entries separated by ";".
    const std::string& hosts() const { return hosts_; }

    std::string className() const override { return "VXComputerPickerSettings"; }

private:
    bool bonjourIsEnabled_;
    bool customEntryIsEnabled_;
    bool canAddMultiple_;
    bool supportsMultipleDestinationHosts_;
    std::vector<std::string> serviceTypes_;
    std::string hosts_;
};
