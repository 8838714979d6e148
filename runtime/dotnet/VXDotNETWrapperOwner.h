#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <typeindex>
#include <vector>

class VXDotNETObjectProtocol;
class VXWrappedDotNETPropertyProtocol;
class VXDotNETWrapperOwner;
namespace VXDotNETDetail {
class WrappedDotNETPropertyBase;
}

// Binds every wrapper member declared by the value's own class (its dynamic
// type) to `object`, replacing any earlier binding. Wrappers declared by its
// base classes, and wrappers inside its members, are left alone.
ORVEXSDKKIT_EXPORT void bindDotNETWrappers(const std::shared_ptr<VXDotNETObjectProtocol>& object,
                                           VXDotNETWrapperOwner& value);

// Base of a class that declares .NET wrapper members. C++ cannot list a
// value's stored members, so each wrapper member registers itself with its
// owner, together with the class that declares it:
//
//     class Server : public VXDotNETWrapperOwner {
//         VXOptionalWrappedDotNETProperty<std::string> hostName{this, "HostName"};
//     };
//
// Inside a member initializer `this` has the declaring class's type, which is
// how a wrapper knows which class it belongs to. Owners cannot be copied or
// moved: the registrations point at the owner's own members.
class ORVEXSDKKIT_EXPORT VXDotNETWrapperOwner {
public:
    VXDotNETWrapperOwner() = default;
    VXDotNETWrapperOwner(const VXDotNETWrapperOwner&) = delete;
    VXDotNETWrapperOwner& operator=(const VXDotNETWrapperOwner&) = delete;
    virtual ~VXDotNETWrapperOwner() = default;

private:
    friend class VXDotNETDetail::WrappedDotNETPropertyBase;
    friend ORVEXSDKKIT_EXPORT void bindDotNETWrappers(const std::shared_ptr<VXDotNETObjectProtocol>&,
                                                      VXDotNETWrapperOwner&);

    struct Registration {
        std::type_index declaringClass;
        VXWrappedDotNETPropertyProtocol* wrapper;
    };

    void registerWrapper(std::type_index declaringClass, VXWrappedDotNETPropertyProtocol* wrapper);
    void unregisterWrapper(VXWrappedDotNETPropertyProtocol* wrapper);

    std::vector<Registration> wrappers_;
};
