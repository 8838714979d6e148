/*
 * Supplies the shared object that stands for .NET null and its answers: no type, the platform's
 * null as value, and equality decided by pointer.
 */
#include <OrvexSDKKit/runtime/dotnet/VXDotNETNullObject.h>

#include <OrvexSDKKit/platform/values/Null.h>

std::shared_ptr<VXDotNETNullObject> VXDotNETNullObject::null() {
    // Built once on first use and never deleted, so it outlives static destruction at exit.
    static auto& instance = *new std::shared_ptr<VXDotNETNullObject>(std::make_shared<VXDotNETNullObject>());
    return instance;
}

std::shared_ptr<VXDotNETTypeProtocol> VXDotNETNullObject::type() { return nullptr; }

std::any VXDotNETNullObject::platformValueWithError(platform::ErrorPtr*) {
    return platform::ObjectPtr(platform::Null::null());
}

bool VXDotNETNullObject::dotNetObjectIsEqualTo(const std::shared_ptr<VXDotNETObjectProtocol>& other) {
    return other == null();
}
