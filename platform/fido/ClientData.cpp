/*
 * Builds two byte strings of a WebAuthn ceremony: the client data as JSON text and the attestation
 * object as CBOR. Both are written piece by piece into a growing buffer, so the order of members
 * and the escaping are exactly what the code spells out. No state is kept between calls.
 */
#include <OrvexSDKKit/platform/fido/ClientData.h>

#include <OrvexSDKKit/platform/fido/Base64URL.h>

namespace platform::fido {

namespace {

// A JSON string as the client data serialisation writes one: quote and
// backslash escaped, controls as \u00xx, everything else as it is.
void appendString(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Unsigned, because UTF-8 bytes above 0x7F are negative where char is signed and would
        // then be escaped as controls.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// Writes the head of a CBOR item: the major type in the top three bits, then the value in its
// shortest form, as canonical CBOR requires, high byte first. Values below 24 fit in the first
// byte; major type 2 with length 300 gives 0x59 0x01 0x2C.
void appendHead(Bytes& out, std::uint8_t majorType, std::uint64_t value) {
    const auto major = static_cast<std::uint8_t>(majorType << 5);
    if (value < 24) {
        out.push_back(static_cast<std::uint8_t>(major | value));
        return;
    }
    int size = value <= 0xff ? 1 : value <= 0xffff ? 2 : value <= 0xffffffffu ? 4 : 8;
    out.push_back(static_cast<std::uint8_t>(major | (size == 1 ? 24 : size == 2 ? 25 : size == 4 ? 26 : 27)));
    for (int i = size - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void appendText(Bytes& out, std::string_view text) {
    appendHead(out, 3, text.size());
    out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

Bytes makeClientDataJSON(ClientDataType type, const Bytes& challenge, std::string_view origin) {
    std::string text = "{\"type\":";
    appendString(text, type == ClientDataType::create ? "webauthn.create" : "webauthn.get");
    text += ",\"challenge\":";
    appendString(text, base64urlEncode(challenge));
    text += ",\"origin\":";
    appendString(text, origin);
    text += ",\"crossOrigin\":false}";
    return Bytes(text.begin(), text.end());
}

Bytes makeAttestationObject(std::string_view format, const Bytes& statementCBOR, const Bytes& authenticatorData) {
    Bytes out;
    // A map head for three pairs. The count must match the keys written below, or a parser would
    // misread what follows.
    appendHead(out, 5, 3);
    // Canonical CBOR orders keys by length first: "fmt", "attStmt", "authData".
    appendText(out, "fmt");
    appendText(out, format);
    appendText(out, "attStmt");
    // The key "attStmt" still needs a value when there is no statement, so an empty map stands in.
    if (statementCBOR.empty())
        appendHead(out, 5, 0);
    else
        out.insert(out.end(), statementCBOR.begin(), statementCBOR.end());
    appendText(out, "authData");
    // Major type 2 is a byte string: the authenticator data goes in as opaque bytes behind its
    // length.
    appendHead(out, 2, authenticatorData.size());
    out.insert(out.end(), authenticatorData.begin(), authenticatorData.end());
    return out;
}

}  // namespace platform::fido
