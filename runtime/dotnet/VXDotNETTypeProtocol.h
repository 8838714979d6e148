#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

class VXDotNETPropertyProtocol;

// The .NET type of one of the host's objects. The host implements it.
class ORVEXSDKKIT_EXPORT VXDotNETTypeProtocol {
public:
    virtual ~VXDotNETTypeProtocol() = default;

    virtual std::string name() = 0;
    virtual std::string fullName() = 0;
    virtual std::vector<std::string> propertyNames() = 0;
    virtual std::vector<std::shared_ptr<VXDotNETPropertyProtocol>> properties() = 0;

    // The first property whose name is exactly `name` (case counts), asking the
    // host for the list on every call; null when there is none.
    std::shared_ptr<VXDotNETPropertyProtocol> property(const std::string& name);
};
