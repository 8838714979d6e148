#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <memory>

#include <OrvexSDKKit/platform/base/Error.h>

class VXDotNETTypeProtocol;

// One of the host's .NET objects. The host implements it; the framework only
// calls it.
//
// A platform value travels as std::any holding a std::string, a
// platform::Number, a platform::Data or a platform object as
// platform::ObjectPtr; .NET null reads as the platform's null object.
class ORVEXSDKKIT_EXPORT VXDotNETObjectProtocol {
public:
    virtual ~VXDotNETObjectProtocol() = default;

    virtual std::shared_ptr<VXDotNETTypeProtocol> type() = 0;
    // An empty result means failure, with the reason in `error`.
    virtual std::any platformValueWithError(platform::ErrorPtr* error) = 0;
    virtual bool dotNetObjectIsEqualTo(const std::shared_ptr<VXDotNETObjectProtocol>& other) = 0;

    // The object's value, empty for .NET null. Raises the host's error when the
    // host cannot give one.
    std::any platformValue();
};
