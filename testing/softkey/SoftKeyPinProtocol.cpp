/*
 * Implements both PIN/UV auth protocols behind one interface, choosing by version_ in each
 * operation. Version 1 uses a single 32-byte hash as the key for everything and a zero IV. Any
 * other version uses a 64-byte secret, the HMAC key followed by the AES key, and puts a random IV
 * in front of the ciphertext, where decrypt expects it.
 */
#include <OrvexSDKKit/testing/softkey/SoftKeyPinProtocol.h>

namespace softkey {

Bytes SoftKeyPinProtocol::sharedSecret(const Bytes& sharedX) const {
    if (version_ == 1) return sha256(sharedX);
    Bytes secret = hkdfSha256(sharedX, "CTAP2 HMAC key", 32);
    auto aes = hkdfSha256(sharedX, "CTAP2 AES key", 32);
    secret.insert(secret.end(), aes.begin(), aes.end());
    return secret;
}

Bytes SoftKeyPinProtocol::encrypt(const Bytes& secret, const Bytes& plain, SeededRandom& random) const {
    if (version_ == 1) return aes256CbcEncrypt(secret, Bytes(16, 0), plain).value_or(Bytes{});
    Bytes iv = random.bytes(16);
    auto cipher = aes256CbcEncrypt(Bytes(secret.begin() + 32, secret.end()), iv, plain).value_or(Bytes{});
    iv.insert(iv.end(), cipher.begin(), cipher.end());
    return iv;
}

std::optional<Bytes> SoftKeyPinProtocol::decrypt(const Bytes& secret, const Bytes& cipher) const {
    if (version_ == 1) return aes256CbcDecrypt(secret, Bytes(16, 0), cipher);
    // Too short to hold the IV; exactly 16 bytes pass and leave an empty ciphertext.
    if (cipher.size() < 16) return std::nullopt;
    return aes256CbcDecrypt(Bytes(secret.begin() + 32, secret.end()), Bytes(cipher.begin(), cipher.begin() + 16),
                            Bytes(cipher.begin() + 16, cipher.end()));
}

Bytes SoftKeyPinProtocol::authenticate(const Bytes& key, const Bytes& message) const {
    if (version_ == 1) {
        auto mac = hmacSha256(key, message);
        // Version 1 signatures are the first 16 of the 32 HMAC bytes.
        mac.resize(16);
        return mac;
    }
    // A protocol-two shared secret signs with its first half, the HMAC key.
    const Bytes hmacKey = key.size() == 64 ? Bytes(key.begin(), key.begin() + 32) : key;
    return hmacSha256(hmacKey, message);
}

bool SoftKeyPinProtocol::verify(const Bytes& key, const Bytes& message, const Bytes& signature) const {
    return sameBytes(authenticate(key, message), signature);
}

}  // namespace softkey
