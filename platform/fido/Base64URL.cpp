/*
 * Turns byte strings into unpadded base64url text and back, three bytes to four characters. Both
 * directions rest on one alphabet: the encoder indexes it, and the decoder uses a reverse table
 * built from it at compile time, so the two cannot drift apart. The decoder refuses bad input
 * rather than repairing it.
 */
#include <OrvexSDKKit/platform/fido/Base64URL.h>

#include <array>

namespace platform::fido {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Characters outside the alphabet stay at -1, which the decoder takes as a refusal. The loop stops
// at 64 to leave out the string's terminating NUL.
constexpr std::array<std::int8_t, 256> makeValues() {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    return values;
}
constexpr auto values = makeValues();

}  // namespace

std::string base64urlEncode(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) text += alphabet[(group >> shift) & 63];
    }
    // One byte left over gives two characters and two bytes give three, the unused low bits being
    // zero: the single byte 0xFF becomes "_w".
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        text += alphabet[bytes[i] >> 2];
        text += alphabet[(bytes[i] & 3) << 4];
    } else if (rest == 2) {
        text += alphabet[bytes[i] >> 2];
        text += alphabet[((bytes[i] & 3) << 4) | (bytes[i + 1] >> 4)];
        text += alphabet[(bytes[i + 1] & 15) << 2];
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> base64urlDecode(std::string_view text) {
    // One character left over carries fewer than eight bits: never a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const int value = values[static_cast<unsigned char>(c)];
        if (value < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> count));
            // Drops the bits already written out, so that only the unused tail is left after the
            // loop: "_w" leaves zero, while "_x" leaves 1 and is refused.
            bits &= (1u << count) - 1;
        }
    }
    // Bits left over that are not zero mean a second text for the same bytes.
    if (bits != 0) return std::nullopt;
    return bytes;
}

}  // namespace platform::fido
