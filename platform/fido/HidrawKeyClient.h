#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/fido/HidDeviceSource.h>
#include <OrvexSDKKit/platform/fido/KeyClient.h>

namespace platform::fido {

// The key client over HID devices, through libfido2 with our own I/O
// functions: every read can be woken for cancel and close, and none waits
// without bound. Each connection has one worker thread for libfido2's
// blocking calls; closing wakes and joins it before anything is freed.
class ORVEXSDKKIT_EXPORT HidrawKeyClient final : public KeyClient {
public:
    struct Options {
        // How long opening a session and reading the information may wait for
        // each answer of the key.
        int answerTimeoutMilliseconds = 3000;
    };

    explicit HidrawKeyClient(std::shared_ptr<HidDeviceSource> devices);
    HidrawKeyClient(std::shared_ptr<HidDeviceSource> devices, Options options);

    Task<KeyConnectionPtr> openConnection() override;
    Task<KeySessionPtr> makeSession(KeyConnectionPtr connection) override;
    WebAuthnClientPtr makeWebAuthnClient(KeySessionPtr session, const WebAuthnOrigin& origin,
                                         const std::set<std::string>& enterpriseRelyingParties,
                                         const std::set<std::string>& allowedExtensions,
                                         PublicSuffixPredicate isPublicSuffix) override;

private:
    std::shared_ptr<HidDeviceSource> devices_;
    Options options_;
};

}  // namespace platform::fido
