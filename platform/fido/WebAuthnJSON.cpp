/*
 * Translates between WebAuthn JSON and the client's structs, in both directions. For reading, the
 * text is parsed once and Reader objects walk the tree, each carrying the path of its object so
 * that an error names the exact member. Values are copied into the options struct, and the
 * extension inputs are checked last, from their collected JSON texts. For writing, each response
 * function builds its own inner object and hands it to a common envelope for the credential.
 */
#include <OrvexSDKKit/platform/fido/WebAuthnJSON.h>

#include <limits>
#include <nlohmann/json.hpp>

#include <OrvexSDKKit/platform/fido/Base64URL.h>
#include <OrvexSDKKit/platform/fido/detail/ExtensionInputs.h>
#include <OrvexSDKKit/platform/fido/detail/WebAuthnOptionsReading.h>

namespace platform::fido {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Being noreturn, it lets the readers go on after a failed check without a dummy return. A bad
// user handle reads: Member "user.id" is not base64url.
[[noreturn]] void fail(const std::string& path, const std::string& problem) {
    throw WebAuthnJSONError("Member \"" + path + "\" " + problem + ".");
}

// One object of the options, with the path of its members for messages.
class Reader {
public:
    // The check uses path_ because the parameter has already been moved from. An empty path marks
    // the top-level object.
    Reader(const json& object, std::string path) : object_(object), path_(std::move(path)) {
        if (!object_.is_object()) fail(path_.empty() ? "(options)" : path_, "is not an object");
    }

    // A member set to null counts as present, so "rpId": null fails as not a text instead of
    // reading as absent.
    bool has(const char* key) const { return object_.contains(key); }

    // Returns a reference into the parsed document, not a copy. The parser stores 257 as unsigned
    // and -7 as signed, and both pass as integers; 7.0 is a float and is refused.
    const json& member(const char* key, json::value_t type, const char* typeName) const {
        const auto found = object_.find(key);
        if (found == object_.end()) fail(pathOf(key), "is missing");
        // Whole JSON numbers of either sign are integers here.
        const bool matches = found->type() == type ||
                             (type == json::value_t::number_integer && found->type() == json::value_t::number_unsigned);
        if (!matches) fail(pathOf(key), std::string("is not ") + typeName);
        return *found;
    }

    std::string text(const char* key) const { return member(key, json::value_t::string, "a text").get<std::string>(); }
    std::optional<std::string> optionalText(const char* key) const {
        return has(key) ? std::optional(text(key)) : std::nullopt;
    }
    bool boolean(const char* key) const { return member(key, json::value_t::boolean, "a Boolean").get<bool>(); }

    Bytes bytes(const char* key) const {
        auto decoded = base64urlDecode(text(key));
        if (!decoded) fail(pathOf(key), "is not base64url");
        return std::move(*decoded);
    }

    std::int64_t integer(const char* key) const {
        const auto& value = member(key, json::value_t::number_integer, "an integer");
        // An unsigned value from 9223372036854775808 up would wrap to a negative number in the
        // conversion below.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max())
            fail(pathOf(key), "is out of range");
        return value.get<std::int64_t>();
    }

    std::optional<std::uint32_t> timeout() const {
        if (!has("timeout")) return std::nullopt;
        const auto& value = object_.at("timeout");
        // Negative numbers and fractions are not stored as unsigned, so this test refuses them
        // too; 4294967295 is the largest value accepted.
        if (!value.is_number_unsigned() || value.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
            fail(pathOf("timeout"), "is not a number of milliseconds");
        return value.get<std::uint32_t>();
    }

    // The new Reader points into the document, not into this Reader, so it stays valid for as long
    // as the document does.
    Reader object(const char* key) const {
        return Reader(member(key, json::value_t::object, "an object"), pathOf(key));
    }

    // Calls read on a Reader for each element and collects what it returns. A missing member gives
    // an empty list, so a caller that requires the member must test has() itself. Element paths
    // carry the index, as in "excludeCredentials[1].id".
    template <class Read>
    auto list(const char* key, Read read) const {
        std::vector<decltype(read(std::declval<Reader>()))> items;
        if (!has(key)) return items;
        const auto& array = member(key, json::value_t::array, "a list");
        for (std::size_t i = 0; i < array.size(); ++i)
            items.push_back(read(Reader(array[i], pathOf(key) + "[" + std::to_string(i) + "]")));
        return items;
    }

    std::vector<std::string> texts(const char* key) const {
        std::vector<std::string> items;
        if (!has(key)) return items;
        const auto& array = member(key, json::value_t::array, "a list");
        for (std::size_t i = 0; i < array.size(); ++i) {
            if (!array[i].is_string()) fail(pathOf(key) + "[" + std::to_string(i) + "]", "is not a text");
            items.push_back(array[i].get<std::string>());
        }
        return items;
    }

    // Each input is written back to compact JSON text whatever its type, so a null arrives as the
    // text "null".
    ExtensionValues extensions() const {
        ExtensionValues values;
        if (!has("extensions")) return values;
        for (const auto& [name, value] : member("extensions", json::value_t::object, "an object").items())
            values.emplace(name, value.dump());
        return values;
    }

private:
    std::string pathOf(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

    // Only a reference: the document must outlive every Reader made from it.
    const json& object_;
    std::string path_;
};

// Maps a text to the enum value at its position in names: "required" at index 2 becomes the
// enumerator 2. Absent and unknown texts both give nullopt, which leaves the default to the
// caller.
template <class Enum, std::size_t N>
std::optional<Enum> knownValue(const std::optional<std::string>& text, const char* const (&names)[N]) {
    if (!text) return std::nullopt;
    for (std::size_t i = 0; i < N; ++i)
        if (*text == names[i]) return static_cast<Enum>(i);
    return std::nullopt;
}

// These tables must keep the order of their enums, since the index is cast straight to the enum.
constexpr const char* residentKeyNames[] = {"discouraged", "preferred", "required"};
constexpr const char* userVerificationNames[] = {"discouraged", "preferred", "required"};
constexpr const char* attestationNames[] = {"none", "indirect", "direct", "enterprise"};

UserVerificationRequirement userVerification(const Reader& reader) {
    return knownValue<UserVerificationRequirement>(reader.optionalText("userVerification"), userVerificationNames)
        .value_or(UserVerificationRequirement::preferred);
}

CredentialDescriptor descriptor(const Reader& reader) {
    return CredentialDescriptor{reader.text("type"), reader.bytes("id"), reader.texts("transports")};
}

// Replaces the parser's exception, so malformed text fails with the same error type as a wrong
// member.
json parse(std::string_view text) {
    try {
        return json::parse(text);
    } catch (const json::exception&) {
        throw WebAuthnJSONError("The options are not valid JSON.");
    }
}

// Starts from an explicit object so that no results give {} and not null. Each text is parsed so
// that it nests as JSON instead of as a quoted string; it must therefore be valid JSON, or parse
// throws.
ordered_json extensionResults(const ExtensionValues& values) {
    ordered_json results = ordered_json::object();
    for (const auto& [name, text] : values) results[name] = ordered_json::parse(text);
    return results;
}

ordered_json credential(const Bytes& id, ordered_json response, const ExtensionValues& extensions) {
    const auto encodedId = base64urlEncode(id);
    ordered_json object;
    object["id"] = encodedId;
    object["rawId"] = encodedId;
    object["response"] = std::move(response);
    // Only security keys on a cable reach this client.
    object["authenticatorAttachment"] = "cross-platform";
    object["clientExtensionResults"] = extensionResults(extensions);
    object["type"] = "public-key";
    return object;
}

}  // namespace

// The parsed temporary lives until the call returns, which covers the Readers inside; the result
// holds copies.
RegistrationOptions readCreationOptionsJSON(std::string_view text) { return detail::readCreationOptions(parse(text)); }

AuthenticationOptions readRequestOptionsJSON(std::string_view text) { return detail::readRequestOptions(parse(text)); }

RegistrationOptions detail::readCreationOptions(const json& document) {
    const Reader options(document, "");
    RegistrationOptions result;
    const auto rp = options.object("rp");
    result.rp = RelyingPartyEntity{rp.optionalText("id"), rp.text("name")};
    const auto user = options.object("user");
    // All three members are required here, though the struct lets both names be absent.
    result.user = UserEntity{user.bytes("id"), user.text("name"), user.text("displayName")};
    // A user handle is at most 64 bytes and never empty.
    if (result.user.id.empty() || result.user.id.size() > 64) fail("user.id", "is not 1 to 64 bytes long");
    result.challenge = options.bytes("challenge");
    result.pubKeyCredParams = options.list("pubKeyCredParams", [](const Reader& entry) {
        return CredentialParameters{entry.text("type"), entry.integer("alg")};
    });
    // The list above is empty both for a missing member and for []; only the missing one is
    // refused here.
    if (!options.has("pubKeyCredParams")) fail("pubKeyCredParams", "is missing");
    result.timeout = options.timeout();
    result.excludeCredentials = options.list("excludeCredentials", descriptor);
    if (options.has("authenticatorSelection")) {
        const auto selection = options.object("authenticatorSelection");
        AuthenticatorSelection value;
        value.authenticatorAttachment = selection.optionalText("authenticatorAttachment");
        value.residentKey = knownValue<ResidentKeyRequirement>(selection.optionalText("residentKey"), residentKeyNames);
        // The has() test must come first, because boolean() throws on a missing member.
        value.requireResidentKey = selection.has("requireResidentKey") && selection.boolean("requireResidentKey");
        value.userVerification = userVerification(selection);
        result.authenticatorSelection = value;
    }
    result.attestation = knownValue<AttestationConveyance>(options.optionalText("attestation"), attestationNames)
                             .value_or(AttestationConveyance::none);
    result.extensions = options.extensions();
    detail::readRegistrationExtensions(result.extensions, detail::knownExtensions());
    return result;
}

AuthenticationOptions detail::readRequestOptions(const json& document) {
    const Reader options(document, "");
    AuthenticationOptions result;
    result.challenge = options.bytes("challenge");
    // Stays absent when the page names none; no default is filled in here.
    result.rpId = options.optionalText("rpId");
    result.timeout = options.timeout();
    result.allowCredentials = options.list("allowCredentials", descriptor);
    result.userVerification = userVerification(options);
    result.extensions = options.extensions();
    // Takes the allowed credentials as well, so it must run after they have been read.
    detail::readAuthenticationExtensions(result.extensions, detail::knownExtensions(), result.allowCredentials);
    return result;
}

std::string writeRegistrationResponseJSON(const RegistrationResponse& response) {
    ordered_json attestation;
    attestation["clientDataJSON"] = base64urlEncode(response.clientDataJSON);
    attestation["authenticatorData"] = base64urlEncode(response.authenticatorData);
    attestation["transports"] = response.transports;
    // Left out entirely when the client has no DER form of the key, while the algorithm is written
    // regardless.
    if (response.publicKey) attestation["publicKey"] = base64urlEncode(*response.publicKey);
    attestation["publicKeyAlgorithm"] = response.publicKeyAlgorithm;
    attestation["attestationObject"] = base64urlEncode(response.attestationObject);
    return credential(response.credentialId, std::move(attestation), response.clientExtensionResults).dump();
}

std::string writeAuthenticationResponseJSON(const AuthenticationResponse& response) {
    ordered_json assertion;
    assertion["clientDataJSON"] = base64urlEncode(response.clientDataJSON);
    assertion["authenticatorData"] = base64urlEncode(response.authenticatorData);
    assertion["signature"] = base64urlEncode(response.signature);
    // Only the user's id goes to the page; the name and display name are not written.
    if (response.user) assertion["userHandle"] = base64urlEncode(response.user->id);
    return credential(response.credentialId, std::move(assertion), response.clientExtensionResults).dump();
}

}  // namespace platform::fido
