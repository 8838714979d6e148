/*
 * Clears PIN text with OPENSSL_cleanse, because compilers may drop a plain memset on memory about
 * to be released.
 */
#include <OrvexSDKKit/passkeys/ceremony/detail/WipedText.h>

#include <openssl/crypto.h>

namespace passkeys::detail {

void wipe(std::string& text) {
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
    text.clear();
}

void wipe(std::optional<std::string>& text) {
    if (text) wipe(*text);
    text.reset();
}

}  // namespace passkeys::detail
