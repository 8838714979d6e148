#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include <OrvexSDKKit/runtime/dotnet/VXDotNETValueConversion.h>
#include <OrvexSDKKit/runtime/dotnet/VXDotNETWrapperOwner.h>
#include <OrvexSDKKit/runtime/dotnet/VXWrappedDotNETPropertyProtocol.h>

namespace VXDotNETDetail {

// What both wrapper members share: the property name, the bound object, the
// registration with the owner and the read through the host.
class ORVEXSDKKIT_EXPORT WrappedDotNETPropertyBase : public VXWrappedDotNETPropertyProtocol {
public:
    WrappedDotNETPropertyBase(const WrappedDotNETPropertyBase&) = delete;
    WrappedDotNETPropertyBase& operator=(const WrappedDotNETPropertyBase&) = delete;
    ~WrappedDotNETPropertyBase() override;

    const std::string& name() const { return name_; }
    std::shared_ptr<VXDotNETObjectProtocol> instance() const override { return instance_; }
    void setInstance(std::shared_ptr<VXDotNETObjectProtocol> instance) override { instance_ = std::move(instance); }

protected:
    explicit WrappedDotNETPropertyBase(std::string name);
    WrappedDotNETPropertyBase(VXDotNETWrapperOwner& owner, std::type_index declaringClass, std::string name);

    // The named property's platform value on the bound object, asked of the
    // host on every call; empty when there is no object, no such property, a
    // .NET null or a read failure (whose error is dropped).
    std::any readPlatformValue() const;

private:
    std::string name_;
    std::shared_ptr<VXDotNETObjectProtocol> instance_;
    VXDotNETWrapperOwner* owner_ = nullptr;
};

template <class Owner>
VXDotNETWrapperOwner& ownerOf(Owner* owner) {
    static_assert(std::is_base_of_v<VXDotNETWrapperOwner, Owner>,
                  "a class that declares .NET wrapper members derives from VXDotNETWrapperOwner");
    return *owner;
}

}  // namespace VXDotNETDetail

// A member that reads the .NET property `name` of the bound object as a T.
// Meant for properties that are always there, readable and of type T: when
// there is no value, or the read fails, it gives a value-initialised T
// (empty text, zero, null, an empty optional), since it has no way to report
// a failure to its reader.
template <class T>
class VXWrappedDotNETProperty : public VXDotNETDetail::WrappedDotNETPropertyBase {
    static_assert(std::is_default_constructible_v<T>, "the value read when there is none is a T()");

public:
    // A wrapper that is not a member of a bound class; set its instance to
    // read through it.
    explicit VXWrappedDotNETProperty(std::string name) : WrappedDotNETPropertyBase(std::move(name)) {}
    // A member of `owner`'s class: pass `this` from the member's initializer.
    template <class Owner>
    VXWrappedDotNETProperty(Owner* owner, std::string name)
        : WrappedDotNETPropertyBase(VXDotNETDetail::ownerOf(owner), typeid(Owner), std::move(name)) {}

    T wrappedValue() const { return VXDotNETDetail::convertPlatformValue<T>(readPlatformValue()).value_or(T()); }
};

// A member that reads the .NET property `name` of the bound object as a T, or
// nothing when it is missing, null, of another type or cannot be read.
template <class T>
class VXOptionalWrappedDotNETProperty : public VXDotNETDetail::WrappedDotNETPropertyBase {
public:
    explicit VXOptionalWrappedDotNETProperty(std::string name) : WrappedDotNETPropertyBase(std::move(name)) {}
    template <class Owner>
    VXOptionalWrappedDotNETProperty(Owner* owner, std::string name)
        : WrappedDotNETPropertyBase(VXDotNETDetail::ownerOf(owner), typeid(Owner), std::move(name)) {}

    std::optional<T> wrappedValue() const { return VXDotNETDetail::convertPlatformValue<T>(readPlatformValue()); }
};
