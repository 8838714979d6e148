#pragma once

#include "platform/Object.h"
#include "platform/UUID.h"

// The host's receipt that a call went out. The call's response carries the
// same identifier.
class VXOrvexServerRequest : public platform::Object {
public:
    explicit VXOrvexServerRequest(platform::UUID requestID) : requestID_(requestID) {}
    VXOrvexServerRequest() = delete;

    const platform::UUID& requestID() const { return requestID_; }

private:
    platform::UUID requestID_;
};
