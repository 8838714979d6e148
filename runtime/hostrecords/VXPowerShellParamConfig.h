#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/runtime/hostrecords/VXPowerShellParamConfigItem.h>

// The parameter configuration of one PowerShell connection: its parameters in
// the order the creator gave. Immutable; an empty list is valid.
class ORVEXSDKKIT_EXPORT VXPowerShellParamConfig : public platform::Object {
public:
    using Items = std::vector<std::shared_ptr<VXPowerShellParamConfigItem>>;

    // Every item is present; a null item stops the program, so that readers
    // never meet one.
    explicit VXPowerShellParamConfig(Items items);
    VXPowerShellParamConfig() = delete;

    const Items& items() const { return items_; }

private:
    Items items_;
};
