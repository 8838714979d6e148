/*
 * Converts between bytes and Base64 text by moving 24-bit groups through an integer: three bytes
 * on one side, four 6-bit values on the other. Encoding and decoding share one alphabet, from
 * which the decoder's reverse table is computed at compile time. Both treat a short last group
 * separately after the main loop.
 */
#include <OrvexSDKKit/platform/values/Base64.h>

#include <array>

namespace platform {
namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> decodingTable() {
    std::array<int, 256> table{};
    // Zero is the value of 'A', so characters outside the alphabet need -1 to stand apart.
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = i;
    return table;
}

}  // namespace

std::string base64Encode(const Data& data) {
    const auto& bytes = data.bytes();
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        unsigned group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) text += alphabet[(group >> shift) & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing low bytes count as zero bits: the single byte 65 splits into 16 and 16,
        // giving "QQ==".
        unsigned group = bytes[i] << 16;
        if (rest == 2) group |= bytes[i + 1] << 8;
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += rest == 2 ? alphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<Data> base64Decode(std::string_view text, bool ignoreUnknownCharacters) {
    static constexpr auto table = decodingTable();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    unsigned group = 0;
    int count = 0;    // sextets in the current group
    int padding = 0;  // "=" seen so far; only more "=" (or skipped characters) may follow
    for (char c : text) {
        if (c == '=') {
            ++padding;
            continue;
        }
        // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
        int value = table[static_cast<unsigned char>(c)];
        if (value < 0) {
            if (ignoreUnknownCharacters) continue;
            return std::nullopt;
        }
        if (padding > 0) return std::nullopt;
        group = (group << 6) | static_cast<unsigned>(value);
        if (++count == 4) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            count = 0;
        }
    }
    // One leftover character carries 6 bits, too few for a byte.
    if (count == 1) return std::nullopt;
    // Padding may not follow a complete group and must fill the last one exactly: "QQ" and "QQ=="
    // pass, "QQ=" does not.
    if (padding > 0 && (count == 0 || count + padding != 4)) return std::nullopt;
    // Two characters hold 12 bits, of which the low 4 are dropped unchecked: "QQ" gives 1040 >> 4
    // = 65, and "QR" (1041) gives the same byte. Three hold 18 bits and drop 2.
    if (count == 2) {
        bytes.push_back(static_cast<std::uint8_t>(group >> 4));
    } else if (count == 3) {
        bytes.push_back(static_cast<std::uint8_t>(group >> 10));
        bytes.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return Data(std::move(bytes));
}

}  // namespace platform
