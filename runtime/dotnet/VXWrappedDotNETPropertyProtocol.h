#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

class VXDotNETObjectProtocol;

// What binding needs of a wrapper member: the .NET object it reads from.
class ORVEXSDKKIT_EXPORT VXWrappedDotNETPropertyProtocol {
public:
    virtual ~VXWrappedDotNETPropertyProtocol() = default;

    virtual std::shared_ptr<VXDotNETObjectProtocol> instance() const = 0;
    virtual void setInstance(std::shared_ptr<VXDotNETObjectProtocol> instance) = 0;
};
