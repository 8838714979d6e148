#include <OrvexSDKKit/platform/fido/KeyClient.h>
#include <OrvexSDKKit/platform/fido/KeySessionError.h>

namespace platform::fido {

namespace {

// Until the hidraw transport is in, no key is ever found.
class NoKeyClient final : public KeyClient {
public:
    Task<KeyConnectionPtr> openConnection() override {
        throw KeyConnectionError(KeyConnectionError::Kind::noKeyPresent, "no security-key transport");
        co_return nullptr;
    }
    Task<KeySessionPtr> makeSession(KeyConnectionPtr) override {
        throw KeySessionError(KeySessionError::Kind::connectionClosed, "no security-key transport");
        co_return nullptr;
    }
    WebAuthnClientPtr makeWebAuthnClient(KeySessionPtr, const WebAuthnOrigin&, const std::set<std::string>&,
                                         const std::set<std::string>&, PublicSuffixPredicate) override {
        return nullptr;
    }
};

}  // namespace

std::shared_ptr<KeyClient> KeyClient::system() {
    static auto& client = *new std::shared_ptr<KeyClient>(std::make_shared<NoKeyClient>());
    return client;
}

}  // namespace platform::fido
