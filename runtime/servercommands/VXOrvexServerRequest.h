#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/values/UUID.h>

// The host's receipt that a call went out. The call's response carries the
// same identifier.
class ORVEXSDKKIT_EXPORT VXOrvexServerRequest : public platform::Object {
public:
    explicit VXOrvexServerRequest(platform::UUID requestID) : requestID_(requestID) {}
    VXOrvexServerRequest() = delete;

    const platform::UUID& requestID() const { return requestID_; }

private:
    platform::UUID requestID_;
};
