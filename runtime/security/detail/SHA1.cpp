/*
 * Hashes a block of bytes with OpenSSL's one-shot digest call and spells the digest as hexadecimal
 * text.
 */
#include "runtime/security/detail/SHA1.h"

#include <openssl/evp.h>

namespace vx::detail {

std::string sha1Hex(const platform::Data& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha1(), nullptr);
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int at = 0; at < length; ++at) {
        // The high four bits come first, then the low four: the byte 0x3F becomes "3" and "f".
        text.push_back(digits[digest[at] >> 4]);
        text.push_back(digits[digest[at] & 0x0F]);
    }
    return text;
}

}  // namespace vx::detail
