#pragma once

#include <memory>

class VXDotNETObjectProtocol;

// What binding needs of a wrapper member: the .NET object it reads from.
class VXWrappedDotNETPropertyProtocol {
public:
    virtual ~VXWrappedDotNETPropertyProtocol() = default;

    virtual std::shared_ptr<VXDotNETObjectProtocol> instance() const = 0;
    virtual void setInstance(std::shared_ptr<VXDotNETObjectProtocol> instance) = 0;
};
