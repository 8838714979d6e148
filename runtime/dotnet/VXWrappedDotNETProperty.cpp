/*
 * Implements what the wrapper members share: registration with an owner for the wrapper's
 * lifetime, and a read that goes from the bound object to its type, the named property and the
 * platform value. A missing link on that path ends the read with an empty any.
 */
#include <OrvexSDKKit/runtime/dotnet/VXWrappedDotNETProperty.h>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/runtime/dotnet/VXDotNETObjectProtocol.h>
#include <OrvexSDKKit/runtime/dotnet/VXDotNETPropertyProtocol.h>
#include <OrvexSDKKit/runtime/dotnet/VXDotNETTypeProtocol.h>

namespace VXDotNETDetail {

WrappedDotNETPropertyBase::WrappedDotNETPropertyBase(std::string name) : name_(std::move(name)) {}

WrappedDotNETPropertyBase::WrappedDotNETPropertyBase(VXDotNETWrapperOwner& owner, std::type_index declaringClass,
                                                     std::string name)
    : name_(std::move(name)), owner_(&owner) {
    owner.registerWrapper(declaringClass, this);
}

WrappedDotNETPropertyBase::~WrappedDotNETPropertyBase() {
    // Members go before their owner's base, so the owner is still there.
    if (owner_) owner_->unregisterWrapper(this);
}

std::any WrappedDotNETPropertyBase::readPlatformValue() const {
    // The local copy keeps the object alive through the host calls even if the binding is replaced
    // meanwhile.
    auto object = instance_;
    if (!object) return {};
    auto type = object->type();
    if (!type) return {};
    auto property = type->property(name_);
    if (!property) return {};
    // Only platform::ErrorException becomes an empty result; other exceptions, and whatever type()
    // or property() throws above, reach the caller.
    try {
        auto value = property->get(object);
        if (!value) return {};
        return value->platformValue();
    } catch (const platform::ErrorException&) {
        return {};
    }
}

}  // namespace VXDotNETDetail
