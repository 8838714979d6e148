/*
 * Supplies the soft key's randomness, hashing, key derivation, AES and P-256 operations through
 * OpenSSL. Random bytes are hashes of a seed and a running counter, so the same seed and the same
 * sequence of calls give the same keys. A P-256 key is held as 32-byte strings, and an OpenSSL key
 * is rebuilt from them for each signature or key agreement. HMAC, HKDF, key generation and signing
 * throw when OpenSSL fails, while AES and key agreement return nullopt.
 */
#include <OrvexSDKKit/testing/softkey/SoftKeyCrypto.h>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/kdf.h>
#include <openssl/obj_mac.h>
#include <openssl/param_build.h>
#include <openssl/sha.h>

#include <memory>
#include <stdexcept>

namespace softkey {

namespace {

// The free function is a template argument, so the deleter carries no state and each alias below
// releases its object on every exit, exceptions included.
template <class T, void (*Free)(T*)>
struct Releaser {
    void operator()(T* p) const { Free(p); }
};
using BigNumber = std::unique_ptr<BIGNUM, Releaser<BIGNUM, BN_clear_free>>;
using Group = std::unique_ptr<EC_GROUP, Releaser<EC_GROUP, EC_GROUP_free>>;
using Point = std::unique_ptr<EC_POINT, Releaser<EC_POINT, EC_POINT_free>>;
using PKey = std::unique_ptr<EVP_PKEY, Releaser<EVP_PKEY, EVP_PKEY_free>>;
using PKeyContext = std::unique_ptr<EVP_PKEY_CTX, Releaser<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, Releaser<EVP_MD_CTX, EVP_MD_CTX_free>>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, Releaser<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free>>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("soft key crypto: ") + what);
}

Group p256() { return Group(EC_GROUP_new_by_curve_name(NID_X9_62_prime256v1)); }

// Pads with leading zeros, so the number 5 becomes 31 zero bytes and 05. Without the padding a
// small coordinate would come out short and shift the layout of the encoded point.
Bytes fixed32(const BIGNUM* n) {
    Bytes out(32);
    check(BN_bn2binpad(n, out.data(), 32) == 32, "coordinate");
    return out;
}

// The uncompressed point 04 || x || y.
Bytes octets(const Bytes& x, const Bytes& y) {
    Bytes out{0x04};
    out.insert(out.end(), x.begin(), x.end());
    out.insert(out.end(), y.begin(), y.end());
    return out;
}

// A null scalar gives a public-only key. The result is null when OpenSSL rejects the parts, as it
// does for a point that is not on the curve.
PKey makeKey(const Bytes* scalar, const Bytes& x, const Bytes& y) {
    auto point = octets(x, y);
    OSSL_PARAM_BLD* builder = OSSL_PARAM_BLD_new();
    BigNumber d(scalar ? BN_bin2bn(scalar->data(), static_cast<int>(scalar->size()), nullptr) : nullptr);
    OSSL_PARAM_BLD_push_utf8_string(builder, OSSL_PKEY_PARAM_GROUP_NAME, "prime256v1", 0);
    OSSL_PARAM_BLD_push_octet_string(builder, OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size());
    if (d) OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_PRIV_KEY, d.get());
    // The builder only refers to `point` and `d` until this call copies them, so both have to live
    // at least this long.
    OSSL_PARAM* params = OSSL_PARAM_BLD_to_param(builder);
    PKeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
    EVP_PKEY* key = nullptr;
    const bool ok = context && EVP_PKEY_fromdata_init(context.get()) > 0 &&
                    EVP_PKEY_fromdata(context.get(), &key, d ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY, params) > 0;
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(builder);
    return ok ? PKey(key) : nullptr;
}

}  // namespace

// Each round hashes the seed and counter, both little-endian, into 32 bytes. The unused tail is
// dropped, not saved: 40 bytes take two rounds and discard 24, and two calls for 16 bytes differ
// from one call for 32.
Bytes SeededRandom::bytes(std::size_t count) {
    Bytes out;
    while (out.size() < count) {
        Bytes block(16);
        for (int i = 0; i < 8; ++i) {
            block[i] = static_cast<std::uint8_t>(seed_ >> (8 * i));
            block[8 + i] = static_cast<std::uint8_t>(counter_ >> (8 * i));
        }
        ++counter_;
        auto digest = sha256(block);
        out.insert(out.end(), digest.begin(), digest.end());
    }
    out.resize(count);
    return out;
}

Bytes sha256(const Bytes& data) {
    Bytes out(SHA256_DIGEST_LENGTH);
    SHA256(data.data(), data.size(), out.data());
    return out;
}

Bytes sha256(std::string_view text) { return sha256(Bytes(text.begin(), text.end())); }

Bytes hmacSha256(const Bytes& key, const Bytes& message) {
    Bytes out(32);
    unsigned int length = 0;
    check(HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), message.data(), message.size(), out.data(),
               &length) != nullptr,
          "hmac");
    return out;
}

Bytes hkdfSha256(const Bytes& secret, std::string_view info, std::size_t length) {
    PKeyContext context(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr));
    const Bytes salt(32, 0);
    Bytes out(length);
    // The chain stops at the first failing step, and `length` goes in as the buffer size.
    check(context && EVP_PKEY_derive_init(context.get()) > 0 &&
              EVP_PKEY_CTX_set_hkdf_md(context.get(), EVP_sha256()) > 0 &&
              EVP_PKEY_CTX_set1_hkdf_salt(context.get(), salt.data(), static_cast<int>(salt.size())) > 0 &&
              EVP_PKEY_CTX_set1_hkdf_key(context.get(), secret.data(), static_cast<int>(secret.size())) > 0 &&
              EVP_PKEY_CTX_add1_hkdf_info(context.get(), reinterpret_cast<const unsigned char*>(info.data()),
                                          static_cast<int>(info.size())) > 0 &&
              EVP_PKEY_derive(context.get(), out.data(), &length) > 0,
          "hkdf");
    return out;
}

namespace {

std::optional<Bytes> aes256Cbc(const Bytes& key, const Bytes& iv, const Bytes& input, bool encrypt) {
    // Padding is off, so the input has to be whole 16-byte blocks. Empty input passes and gives an
    // empty result.
    if (key.size() != 32 || iv.size() != 16 || input.size() % 16 != 0) return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new());
    // One spare block leaves room for what OpenSSL may write; 32 bytes of input get a 48-byte
    // buffer, cut back to 32 at the end.
    Bytes out(input.size() + 16);
    int written = 0, final = 0;
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) <= 0 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) <= 0 ||
        EVP_CipherUpdate(context.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) <= 0 ||
        EVP_CipherFinal_ex(context.get(), out.data() + written, &final) <= 0)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(written + final));
    return out;
}

}  // namespace

std::optional<Bytes> aes256CbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain) {
    return aes256Cbc(key, iv, plain, true);
}

std::optional<Bytes> aes256CbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher) {
    return aes256Cbc(key, iv, cipher, false);
}

bool sameBytes(const Bytes& a, const Bytes& b) {
    // The sizes are compared first because CRYPTO_memcmp reads the same count from both. Its
    // running time does not depend on where the bytes differ.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

P256Key P256Key::generate(SeededRandom& random) {
    auto group = p256();
    BigNumber order(BN_new());
    check(EC_GROUP_get_order(group.get(), order.get(), nullptr) == 1, "order");
    while (true) {
        Bytes scalar = random.bytes(32);
        BigNumber d(BN_bin2bn(scalar.data(), 32, nullptr));
        // A private scalar has to lie between 1 and order - 1. Anything else is drawn again rather
        // than reduced, which would favour small values; each retry advances the generator, so the
        // result still follows from the seed.
        if (BN_is_zero(d.get()) || BN_cmp(d.get(), order.get()) >= 0) continue;
        Point q(EC_POINT_new(group.get()));
        BigNumber x(BN_new()), y(BN_new());
        check(EC_POINT_mul(group.get(), q.get(), d.get(), nullptr, nullptr, nullptr) == 1 &&
                  EC_POINT_get_affine_coordinates(group.get(), q.get(), x.get(), y.get(), nullptr) == 1,
              "public point");
        P256Key key;
        // The drawn bytes are kept as they are, so the scalar is 32 bytes even with leading zeros.
        key.d_ = std::move(scalar);
        key.x_ = fixed32(x.get());
        key.y_ = fixed32(y.get());
        return key;
    }
}

// Hashes the message with SHA-256 itself, so callers pass it unhashed, and returns a DER-encoded
// ECDSA signature. OpenSSL picks the nonce, so signatures do not repeat for a given seed.
Bytes P256Key::sign(const Bytes& message) const {
    auto key = makeKey(&d_, x_, y_);
    check(key != nullptr, "signing key");
    DigestContext context(EVP_MD_CTX_new());
    std::size_t length = 0;
    check(EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) > 0 &&
              EVP_DigestSign(context.get(), nullptr, &length, message.data(), message.size()) > 0,
          "sign");
    Bytes signature(length);
    check(EVP_DigestSign(context.get(), signature.data(), &length, message.data(), message.size()) > 0, "sign");
    // The first call gave only an upper bound; DER integers vary in length, so the real signature
    // may be shorter.
    signature.resize(length);
    return signature;
}

// Returns the raw x coordinate of the shared point, with no hash or key derivation applied.
std::optional<Bytes> P256Key::sharedX(const Bytes& peerX, const Bytes& peerY) const {
    // Both lengths are checked separately because the coordinates are simply joined: 31 and 33
    // bytes would also add up to a 65-byte point, but with the boundary in the wrong place.
    if (peerX.size() != 32 || peerY.size() != 32) return std::nullopt;
    auto own = makeKey(&d_, x_, y_);
    auto peer = makeKey(nullptr, peerX, peerY);
    if (!own || !peer) return std::nullopt;
    PKeyContext context(EVP_PKEY_CTX_new(own.get(), nullptr));
    std::size_t length = 0;
    if (!context || EVP_PKEY_derive_init(context.get()) <= 0 ||
        EVP_PKEY_derive_set_peer(context.get(), peer.get()) <= 0 ||
        EVP_PKEY_derive(context.get(), nullptr, &length) <= 0)
        return std::nullopt;
    Bytes shared(length);
    if (EVP_PKEY_derive(context.get(), shared.data(), &length) <= 0) return std::nullopt;
    shared.resize(length);
    return shared;
}

}  // namespace softkey
