#pragma once

#include <optional>

#include <OrvexSDKKit/testing/softkey/SoftKeyCrypto.h>

namespace softkey {

// The two PIN/UV auth protocols: how a shared secret comes from the ECDH
// point, how PINs and tokens are encrypted and how requests are signed.
class SoftKeyPinProtocol {
public:
    explicit SoftKeyPinProtocol(int version) : version_(version) {}
    int version() const { return version_; }

    Bytes sharedSecret(const Bytes& sharedX) const;
    Bytes encrypt(const Bytes& secret, const Bytes& plain, SeededRandom& random) const;
    std::optional<Bytes> decrypt(const Bytes& secret, const Bytes& cipher) const;
    // `key` is a shared secret or a PIN/UV auth token.
    Bytes authenticate(const Bytes& key, const Bytes& message) const;
    bool verify(const Bytes& key, const Bytes& message, const Bytes& signature) const;

private:
    int version_;
};

}  // namespace softkey
