/*
 * Keeps the list that links an owner to its wrapper members and uses it to bind them to a .NET
 * object. The list holds raw pointers, so a wrapper must be unregistered before it is destroyed.
 */
#include <OrvexSDKKit/runtime/dotnet/VXDotNETWrapperOwner.h>

#include <algorithm>
#include <typeinfo>

#include <OrvexSDKKit/runtime/dotnet/VXDotNETObjectProtocol.h>
#include <OrvexSDKKit/runtime/dotnet/VXWrappedDotNETPropertyProtocol.h>

void VXDotNETWrapperOwner::registerWrapper(std::type_index declaringClass, VXWrappedDotNETPropertyProtocol* wrapper) {
    wrappers_.push_back({declaringClass, wrapper});
}

void VXDotNETWrapperOwner::unregisterWrapper(VXWrappedDotNETPropertyProtocol* wrapper) {
    std::erase_if(wrappers_, [wrapper](const Registration& registration) { return registration.wrapper == wrapper; });
}

void bindDotNETWrappers(const std::shared_ptr<VXDotNETObjectProtocol>& object, VXDotNETWrapperOwner& value) {
    // The owner is polymorphic, so typeid gives the dynamic type: for a Derived value, wrappers
    // registered under Base are skipped.
    const std::type_index ownClass(typeid(value));
    for (const auto& registration : value.wrappers_) {
        if (registration.declaringClass == ownClass) registration.wrapper->setInstance(object);
    }
}
