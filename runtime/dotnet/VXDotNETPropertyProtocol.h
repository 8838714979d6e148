#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Error.h>

class VXDotNETObjectProtocol;
class VXDotNETTypeProtocol;

// One property of a .NET type. The host implements it.
class ORVEXSDKKIT_EXPORT VXDotNETPropertyProtocol {
public:
    virtual ~VXDotNETPropertyProtocol() = default;

    virtual std::string name() = 0;
    virtual std::shared_ptr<VXDotNETTypeProtocol> type() = 0;
    virtual bool canRead() = 0;
    virtual bool canWrite() = 0;
    // A null result means failure, with the reason in `error`; .NET null comes
    // back as VXDotNETNullObject::null().
    virtual std::shared_ptr<VXDotNETObjectProtocol> getWithTargetObject(
        const std::shared_ptr<VXDotNETObjectProtocol>& target, platform::ErrorPtr* error) = 0;
    virtual bool set(const std::shared_ptr<VXDotNETObjectProtocol>& value,
                     const std::shared_ptr<VXDotNETObjectProtocol>& target, platform::ErrorPtr* error) = 0;

    // The property's value on `target`, null for .NET null. Raises the host's
    // error when the host cannot read it.
    std::shared_ptr<VXDotNETObjectProtocol> get(const std::shared_ptr<VXDotNETObjectProtocol>& target);
};
