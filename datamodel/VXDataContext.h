#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/datamodel/VXDataContextType.h>
#include <OrvexSDKKit/platform/base/Object.h>

// What the framework hands to the host with a context-scoped container call:
// the kind of access, why it is made, and extra data for the host. The
// framework implements it; the host only reads it.
class ORVEXSDKKIT_EXPORT VXDataContext {
public:
    virtual ~VXDataContext() = default;

    virtual std::shared_ptr<VXDataContextType> type() const = 0;
    // A user-readable reason for the access.
    virtual std::string localizedReason() const = 0;
    // Any object, or nothing.
    virtual std::shared_ptr<platform::Object> data() const = 0;
};

using VXDataContextPtr = std::shared_ptr<VXDataContext>;
