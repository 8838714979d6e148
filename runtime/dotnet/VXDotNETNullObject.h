#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/runtime/dotnet/VXDotNETObjectProtocol.h>

// Stands for .NET null. The framework recognises .NET null by identity with
// the shared instance; other instances behave alike but are not taken for it.
class ORVEXSDKKIT_EXPORT VXDotNETNullObject : public platform::Object, public VXDotNETObjectProtocol {
public:
    VXDotNETNullObject() = default;

    static std::shared_ptr<VXDotNETNullObject> null();

    std::shared_ptr<VXDotNETTypeProtocol> type() override;
    // Always the platform's null object.
    std::any platformValueWithError(platform::ErrorPtr* error) override;
    // True only for the shared instance.
    bool dotNetObjectIsEqualTo(const std::shared_ptr<VXDotNETObjectProtocol>& other) override;
};
