#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace softkey {

using Bytes = std::vector<std::uint8_t>;

// A deterministic random source: SHA-256 over the seed and a counter, so that
// a seeded key makes the same key pairs and credential IDs on every run.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : seed_(seed) {}
    Bytes bytes(std::size_t count);

private:
    std::uint64_t seed_;
    std::uint64_t counter_ = 0;
};

Bytes sha256(const Bytes& data);
Bytes sha256(std::string_view text);
Bytes hmacSha256(const Bytes& key, const Bytes& message);
Bytes hkdfSha256(const Bytes& secret, std::string_view info, std::size_t length);
// AES-256-CBC without padding; nothing when the key or length is wrong.
std::optional<Bytes> aes256CbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain);
std::optional<Bytes> aes256CbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher);
// Constant-time comparison of equal-length values.
bool sameBytes(const Bytes& a, const Bytes& b);

// A P-256 key pair from a 32-byte scalar.
class P256Key {
public:
    // Draws scalars until one is a valid private key.
    static P256Key generate(SeededRandom& random);

    const Bytes& x() const { return x_; }
    const Bytes& y() const { return y_; }
    const Bytes& scalar() const { return d_; }
    // An ECDSA signature over SHA-256 of `message`, DER-encoded.
    Bytes sign(const Bytes& message) const;
    // The x coordinate of the shared point; nothing when the peer's point is
    // not on the curve.
    std::optional<Bytes> sharedX(const Bytes& peerX, const Bytes& peerY) const;

private:
    Bytes d_, x_, y_;
};

}  // namespace softkey
