/*
 * Turns the extension members of a page's options into typed inputs, and reads extension results
 * back out of a new credential's authenticator data. On the way in, allowedMembers picks the
 * members whose extension is permitted and parses their JSON text; the two readers then check each
 * one and throw WebAuthnJSONError through refuse, naming the member's path. On the way back
 * nothing throws for malformed data: registrationExtensionOutputs returns what it has, which is
 * the defaults until the CBOR map has been loaded. itemEnd measures that CBOR before libcbor sees
 * it.
 */
#include <OrvexSDKKit/platform/fido/detail/ExtensionInputs.h>

#include <cbor.h>
#include <openssl/sha.h>

#include <nlohmann/json.hpp>

#include <OrvexSDKKit/platform/fido/Base64URL.h>
#include <OrvexSDKKit/platform/fido/WebAuthnJSON.h>

namespace platform::fido::detail {

namespace {

using nlohmann::json;

[[noreturn]] void refuse(const std::string& path, const std::string& problem) {
    throw WebAuthnJSONError("Member \"extensions." + path + "\" " + problem + ".");
}

// Exceptions are switched off, so unreadable text gives a discarded value. That value is no
// Boolean, text or object, and the type checks of the readers refuse it like any other wrong type.
json parsed(const std::string& text) {
    // The options reader made these texts from JSON values.
    return json::parse(text, nullptr, false);
}

// The pointer looks into the object and lives no longer than it. A member set to JSON null counts
// as present, so "second": null is refused as not a text instead of being read as absent.
const json* member(const json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

bool boolean(const json& value, const std::string& path) {
    if (!value.is_boolean()) refuse(path, "is not a Boolean");
    return value.get<bool>();
}

Bytes bytes(const json& value, const std::string& path) {
    if (!value.is_string()) refuse(path, "is not a text");
    auto decoded = base64urlDecode(value.get<std::string>());
    if (!decoded) refuse(path, "is not base64url");
    return std::move(*decoded);
}

const json& object(const json& value, const std::string& path) {
    if (!value.is_object()) refuse(path, "is not an object");
    return value;
}

PRFInputs prfValues(const json& value, const std::string& path) {
    object(value, path);
    const json* first = member(value, "first");
    if (!first) refuse(path + ".first", "is missing");
    PRFInputs inputs{bytes(*first, path + ".first"), std::nullopt};
    if (const json* second = member(value, "second")) inputs.second = bytes(*second, path + ".second");
    return inputs;
}

// The extension an input member belongs to: most are named after theirs.
std::string extensionOf(const std::string& member) {
    // The permitted set holds extension names, while a page may spell one extension through
    // differently named members. Permitting "credProtect" therefore lets both policy members
    // through, and "credBlob" covers writing as well as reading the blob.
    if (member == "credentialProtectionPolicy" || member == "enforceCredentialProtectionPolicy") return "credProtect";
    if (member == "getCredBlob") return "credBlob";
    return member;
}

// The extensions of the page that `allowed` lets through, by member name.
std::map<std::string, json> allowedMembers(const ExtensionValues& extensions, const std::set<std::string>& allowed) {
    std::map<std::string, json> members;
    // The filter comes before parsing and checking, so a malformed input of an extension that is
    // not permitted is ignored and raises no error.
    for (const auto& [name, text] : extensions)
        if (allowed.count(extensionOf(name))) members.emplace(name, parsed(text));
    return members;
}

// The end of the CBOR item at `at`, or nothing when it is malformed, nests
// deeper than key answers do, uses indefinite lengths (canonical CBOR has
// none) or declares more items or bytes than the data holds, so that libcbor
// never allocates for what is not there.
std::optional<std::size_t> itemEnd(const Bytes& data, std::size_t at, int depth = 0) {
    // The outermost item has depth 0, so nine levels pass. The limit also bounds this function's
    // own recursion, which the data would otherwise control.
    constexpr int deepest = 8;
    if (depth > deepest || at >= data.size()) return std::nullopt;
    const int major = data[at] >> 5, info = data[at] & 0x1F;
    ++at;
    std::uint64_t argument = static_cast<std::uint64_t>(info);
    if (info >= 24 && info <= 27) {
        // Information 24 to 27 means 1, 2, 4 or 8 bytes of argument, big-endian. The bytes 59 01
        // 00 give major type 2, information 25 and thus a byte string of 256 bytes.
        const std::size_t width = std::size_t{1} << (info - 24);
        if (data.size() - at < width) return std::nullopt;
        argument = 0;
        for (std::size_t i = 0; i < width; ++i) argument = argument << 8 | data[at + i];
        at += width;
    } else if (info > 27) {
        return std::nullopt;
    }
    const std::size_t remaining = data.size() - at;
    switch (major) {
        case 2:
        case 3:
            // Comparing with what remains before adding keeps a 64-bit length from wrapping the
            // offset round.
            if (argument > remaining) return std::nullopt;
            return at + static_cast<std::size_t>(argument);
        case 4:
        case 5: {
            // Every item takes a byte at least.
            if (argument > remaining) return std::nullopt;
            // A map holds a key and a value per entry. Doubling cannot overflow since the argument
            // is no larger than the data, and a map that declares too many entries fails once the
            // walk reaches the end.
            const std::uint64_t items = major == 5 ? argument * 2 : argument;
            for (std::uint64_t i = 0; i < items; ++i) {
                const auto end = itemEnd(data, at, depth + 1);
                if (!end) return std::nullopt;
                at = *end;
            }
            return at;
        }
        case 6: return itemEnd(data, at, depth + 1);
        // Integers, simple values and floats are done once their head is read: a float's bytes sit
        // where an argument would and were stepped over above.
        default: return at;
    }
}

std::optional<std::uint8_t> protectionLevel(const std::string& policy) {
    if (policy == "userVerificationOptional") return 1;
    if (policy == "userVerificationOptionalWithCredentialIDList") return 2;
    if (policy == "userVerificationRequired") return 3;
    return std::nullopt;
}

}  // namespace

const std::set<std::string>& knownExtensions() {
    // The set is never destroyed, so the returned reference stays valid even while other static
    // objects are torn down at exit.
    static const auto& names = *new std::set<std::string>{"prf",       "credProtect", "credBlob",
                                                          "credProps", "largeBlob",   "minPinLength"};
    return names;
}

RegistrationExtensionInputs readRegistrationExtensions(const ExtensionValues& extensions,
                                                       const std::set<std::string>& allowed) {
    RegistrationExtensionInputs inputs;
    for (const auto& [name, value] : allowedMembers(extensions, allowed)) {
        if (name == "credProps") {
            inputs.credProps = boolean(value, name);
        } else if (name == "minPinLength") {
            inputs.minPinLength = boolean(value, name);
        } else if (name == "credBlob") {
            inputs.credBlob = bytes(value, name);
        } else if (name == "credentialProtectionPolicy") {
            if (!value.is_string()) refuse(name, "is not a text");
            // An unknown policy asks for nothing, as an unknown enumeration
            // value does.
            inputs.credProtect = protectionLevel(value.get<std::string>());
        } else if (name == "enforceCredentialProtectionPolicy") {
            inputs.enforceCredProtect = boolean(value, name);
        } else if (name == "prf") {
            object(value, name);
            if (member(value, "evalByCredential")) refuse("prf.evalByCredential", "is not allowed in a registration");
            // Called for its checks alone: malformed values are refused, well-formed ones are
            // dropped, and the inputs record only that prf was asked for.
            if (const json* eval = member(value, "eval")) prfValues(*eval, "prf.eval");
            inputs.prf = true;
        } else if (name == "largeBlob") {
            object(value, name);
            if (member(value, "read")) refuse("largeBlob.read", "is not allowed in a registration");
            if (member(value, "write")) refuse("largeBlob.write", "is not allowed in a registration");
            // An empty object already asks for the blob as a preference. Only the exact text
            // "required" makes it a requirement; other texts leave the preference.
            inputs.largeBlob = LargeBlobSupport::preferred;
            if (const json* support = member(value, "support")) {
                if (!support->is_string()) refuse("largeBlob.support", "is not a text");
                if (support->get<std::string>() == "required") inputs.largeBlob = LargeBlobSupport::required;
            }
        }
    }
    return inputs;
}

AuthenticationExtensionInputs readAuthenticationExtensions(const ExtensionValues& extensions,
                                                           const std::set<std::string>& allowed,
                                                           const std::vector<CredentialDescriptor>& allowCredentials) {
    AuthenticationExtensionInputs inputs;
    for (const auto& [name, value] : allowedMembers(extensions, allowed)) {
        if (name == "getCredBlob") {
            inputs.getCredBlob = boolean(value, name);
        } else if (name == "prf") {
            object(value, name);
            inputs.prf = true;
            if (const json* eval = member(value, "eval")) inputs.prfEval = prfValues(*eval, "prf.eval");
            const json* byCredential = member(value, "evalByCredential");
            if (!byCredential) continue;
            object(*byCredential, "prf.evalByCredential");
            // An empty evalByCredential passes without allowCredentials because it names no
            // credential that would have to be looked up.
            if (!byCredential->empty() && allowCredentials.empty())
                refuse("prf.evalByCredential", "needs the credentials to be named in allowCredentials");
            for (const auto& [key, entry] : byCredential->items()) {
                const std::string path = "prf.evalByCredential." + key;
                auto id = base64urlDecode(key);
                if (!id || id->empty()) refuse(path, "is not named by a credential ID in base64url");
                // The IDs are compared as decoded bytes, and before the move below empties this
                // one.
                const bool named = std::any_of(allowCredentials.begin(), allowCredentials.end(),
                                               [&](const CredentialDescriptor& allowed) { return allowed.id == *id; });
                if (!named) refuse(path, "names a credential that allowCredentials does not");
                inputs.prfByCredential.emplace(std::move(*id), prfValues(entry, path));
            }
        } else if (name == "largeBlob") {
            object(value, name);
            inputs.largeBlob = true;
            if (member(value, "support")) refuse("largeBlob.support", "is not allowed in an authentication");
            if (const json* read = member(value, "read")) inputs.largeBlobRead = boolean(*read, "largeBlob.read");
            if (const json* write = member(value, "write")) {
                inputs.largeBlobWrite = bytes(*write, "largeBlob.write");
                // The read member is taken first so that this check can see it. A write needs a
                // single credential because the blob is stored for one, while a read has no such
                // condition.
                if (inputs.largeBlobRead) refuse("largeBlob", "cannot both read and write");
                if (allowCredentials.size() != 1)
                    refuse("largeBlob.write", "needs exactly one credential in allowCredentials");
            }
        }
    }
    return inputs;
}

// The salt is SHA-256 over the 13 label bytes and then the input, so it has 32 bytes for an input
// of any length, even none. The label has to stay as it is: another one would change the PRF
// results of existing credentials.
Bytes prfSalt(const Bytes& input) {
    static constexpr char label[] = "WebAuthn PRF";
    Bytes message(label, label + sizeof label);  // the label with its terminating zero
    message.insert(message.end(), input.begin(), input.end());
    Bytes digest(SHA256_DIGEST_LENGTH);
    SHA256(message.data(), message.size(), digest.data());
    return digest;
}

AuthenticatorExtensionOutputs registrationExtensionOutputs(const Bytes& data) {
    constexpr std::uint8_t attestedData = 0x40, extensionData = 0x80;
    // The fixed part is a 32-byte hash, one byte of flags at offset 32 and a 4-byte counter.
    // Attested data begins with a 16-byte AAGUID and the 2-byte length of the credential ID.
    constexpr std::size_t fixedPart = 37, attestedHeader = 16 + 2;
    AuthenticatorExtensionOutputs outputs;
    if (data.size() < fixedPart || !(data[32] & extensionData)) return outputs;
    std::size_t at = fixedPart;
    if (data[32] & attestedData) {
        if (data.size() < at + attestedHeader) return outputs;
        const std::size_t idLength = static_cast<std::size_t>(data[at + 16]) << 8 | data[at + 17];
        // An ID length of 00 20 leads to 37 + 18 + 32 = 87. The declared length may point past the
        // data; itemEnd refuses such an offset, so it needs no check here.
        at += attestedHeader + idLength;
        // The credential's public key, a COSE key.
        const auto keyEnd = itemEnd(data, at);
        if (!keyEnd) return outputs;
        at = *keyEnd;
    }
    // Measuring first bounds what cbor_load allocates and hands it exactly one item, without
    // whatever follows.
    const auto mapEnd = itemEnd(data, at);
    if (!mapEnd) return outputs;
    cbor_load_result result;
    cbor_item_t* map = cbor_load(data.data() + at, *mapEnd - at, &result);
    if (!map) return outputs;
    if (cbor_isa_map(map)) {
        const auto* pairs = cbor_map_handle(map);
        for (std::size_t i = 0; i < cbor_map_size(map); ++i) {
            const cbor_item_t* name = pairs[i].key;
            const cbor_item_t* value = pairs[i].value;
            // libcbor asks a float of major type 7 whether it is a Boolean by
            // an assertion, so only simple values are asked.
            const bool boolean = cbor_isa_float_ctrl(value) && cbor_float_get_width(value) == CBOR_FLOAT_0 &&
                                 cbor_is_bool(value);
            // Entries of other kinds are passed over, such as credProtect with its integer level,
            // and do not spoil the rest of the map.
            if (!cbor_isa_string(name) || !cbor_string_is_definite(name) || !boolean) continue;
            const std::string text(reinterpret_cast<const char*>(cbor_string_handle(name)), cbor_string_length(name));
            if (text == "hmac-secret") outputs.hmacSecret = cbor_get_bool(value);
            if (text == "credBlob") outputs.credBlob = cbor_get_bool(value);
        }
    }
    // Releases the map with its keys and values; the loop has copied what it needs, and a loaded
    // item that is not a map comes through here too.
    cbor_decref(&map);
    return outputs;
}

}  // namespace platform::fido::detail
