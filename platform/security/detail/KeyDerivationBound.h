#pragma once

// Bounds on the password-based key derivation that a file asks for, checked
// before OpenSSL derives anything. Private to the library.

#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <cstdint>
#include <string>

namespace platform::detail {

// The most iterations of PBKDF2 or of a PKCS#12 key derivation (MAC or
// encryption) that a bundle or an encrypted key may ask for. Common tools
// write 2,048 to 600,000; a count near 2^31 would keep OpenSSL busy for
// minutes. Such a file is refused whole, as if it could not be opened.
inline constexpr std::uint64_t maximumKeyDerivationIterations = 1'000'000;
// The most scrypt work (cost N × block size r × parallelism p): sixteen times
// what OpenSSL writes by default (N 16384, r 8, p 1).
inline constexpr std::uint64_t maximumScryptWork = std::uint64_t{1} << 21;

// Whether deriving a key for this password-based encryption algorithm (a
// PKCS#5 or PKCS#12 scheme, or PBES2 with PBKDF2 or scrypt) stays within the
// bounds. False for anything else, which no password opens.
bool keyDerivationWithinBound(const X509_ALGOR* algorithm);

// Whether opening the bundle with the password (as PKCS12_parse does it)
// derives keys only within the bounds: the MAC, each encrypted part, and
// each shrouded key inside. False as well when a part cannot be read or
// decrypted, which PKCS12_parse would refuse too.
bool pkcs12KeyDerivationsWithinBound(PKCS12* bundle, const std::string& password);

}  // namespace platform::detail
