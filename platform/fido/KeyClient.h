#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include <OrvexSDKKit/platform/fido/KeyConnection.h>
#include <OrvexSDKKit/platform/fido/WebAuthnClient.h>
#include <OrvexSDKKit/platform/fido/WebAuthnOrigin.h>
#include <OrvexSDKKit/platform/tasks/Task.h>

namespace platform::fido {

// Answers whether a domain name is a public suffix; called from any thread.
using PublicSuffixPredicate = std::function<bool(const std::string&)>;

// The security-key client library's entry points. The system's client talks
// to keys on hidraw through libfido2; tests install scripted ones.
class ORVEXSDKKIT_EXPORT KeyClient {
public:
    virtual ~KeyClient() = default;

    // A connection to a FIDO2 key present on USB HID; fails at once with
    // KeyConnectionError when there is none.
    virtual Task<KeyConnectionPtr> openConnection() = 0;
    // A CTAP2 session over a new connection; fails with KeySessionError.
    virtual Task<KeySessionPtr> makeSession(KeyConnectionPtr connection) = 0;
    // A client for `origin` over `session`; cannot fail.
    virtual WebAuthnClientPtr makeWebAuthnClient(KeySessionPtr session, const WebAuthnOrigin& origin,
                                                 const std::set<std::string>& enterpriseRelyingParties,
                                                 const std::set<std::string>& allowedExtensions,
                                                 PublicSuffixPredicate isPublicSuffix) = 0;

    // The client over the machine's hidraw devices.
    static std::shared_ptr<KeyClient> system();
};

using KeyClientPtr = std::shared_ptr<KeyClient>;

}  // namespace platform::fido
