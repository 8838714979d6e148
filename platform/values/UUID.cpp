/*
 * Creates, prints, parses and hashes 16-byte identifiers. Printing and parsing share one layout,
 * with hyphens before bytes 4, 6, 8 and 10, which are text positions 8, 13, 18 and 23; change both
 * together.
 */
#include <OrvexSDKKit/platform/values/UUID.h>

#include <openssl/rand.h>

#include <random>

namespace platform {

UUID::UUID() {
    // OpenSSL reports success only with 1; otherwise every byte is drawn again from the system's
    // random device.
    if (RAND_bytes(bytes_.data(), static_cast<int>(bytes_.size())) != 1) {
        std::random_device device;
        for (auto& byte : bytes_) byte = static_cast<std::uint8_t>(device());
    }
    // The high four bits hold version 4 and, in byte 8, the top two bits hold the variant 10: 0xAB
    // becomes 0x4B here, and 0xFF becomes 0xBF there.
    bytes_[6] = static_cast<std::uint8_t>((bytes_[6] & 0x0F) | 0x40);
    bytes_[8] = static_cast<std::uint8_t>((bytes_[8] & 0x3F) | 0x80);
}

UUID UUID::nil() { return UUID(Bytes{}); }

bool UUID::isNil() const {
    for (auto byte : bytes_)
        if (byte != 0) return false;
    return true;
}

std::string UUID::uuidString() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(digits[bytes_[i] >> 4]);
        text.push_back(digits[bytes_[i] & 0x0F]);
    }
    return text;
}

static int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<UUID> UUID::fromString(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    Bytes bytes{};
    std::size_t byte = 0;
    // Each group has an even number of digits, so a pair never straddles a hyphen, and the length
    // check keeps i + 1 in range and fills exactly 16 bytes.
    for (std::size_t i = 0; i < text.size();) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        int high = hexValue(text[i]);
        int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[byte++] = static_cast<std::uint8_t>(high * 16 + low);
        i += 2;
    }
    return UUID(bytes);
}

}  // namespace platform

std::size_t std::hash<platform::UUID>::operator()(const platform::UUID& uuid) const noexcept {
    std::size_t value = 1469598103934665603ull;
    for (auto byte : uuid.bytes()) value = (value ^ byte) * 1099511628211ull;
    return value;
}
