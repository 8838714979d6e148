/*
 * Sends WebAuthn extension inputs through registration and authentication ceremonies and compares
 * the answers with the state of the software key that took part. Each test builds a key
 * configuration, puts it in place with useKey and only then runs ceremonies, because the
 * configured extension list decides what the client can ask for. A credential made by a
 * registration stays on the key, so a later authentication in the same test uses it and its
 * secrets can be read from key->credentials(). Two parameterised suites cover prf under different
 * PIN setups and malformed inputs, which must fail before a command reaches the key.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/fido/Base64URL.h>

#include "SoftKeyCeremonyFixture.h"
#include <OrvexSDKKit/testing/softkey/SoftKeyCrypto.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

using namespace passkeystest;
using nlohmann::json;
using Kind = KeyClientError::Kind;

// The page's extension inputs through the client to the software key and
// back: the client's results and the authenticator data's outputs are
// checked byte for byte against what the key holds, computed here on their
// own from the key's secrets.
class WebAuthnExtensionsTest : public SoftKeyCeremonyTest {
protected:
    // The list replaces whatever withPin put into the configuration, so keyWith({}) gives a key
    // that supports none of these extensions. Leaving out the PIN gives a key on which nothing
    // verifies the user, which decides the secret prf uses and whether credProtect hides a
    // credential.
    static softkey::SoftKeyConfig keyWith(std::vector<std::string> extensions,
                                          std::optional<std::string> pin = std::nullopt) {
        auto config = withPin(std::move(pin));
        config.extensions = std::move(extensions);
        return config;
    }
    // Registers with the page's extensions; the ceremony must succeed.
    RegistrationResponse registered(const ExtensionValues& extensions, const std::string& pin = "123456") {
        auto options = registration();
        options.extensions = extensions;
        auto result = register_(pinAnswering(pin), options);
        // The streamed text is evaluated only when the expectation fails, so the error is
        // dereferenced only when there is one.
        EXPECT_FALSE(result.error) << result.error->what();
        // A failed ceremony has already been recorded above; the default response lets the caller
        // go on to its own checks instead of reading an empty optional.
        return result.result.value_or(RegistrationResponse{});
    }
    // Authentication yields a list of assertions, and the first is handed back, which is enough
    // where the key holds one credential. With no ids given, the allow list stays as
    // authentication() made it.
    AuthenticationResponse authenticated(const ExtensionValues& extensions, std::vector<Bytes> allowed = {},
                                         const std::string& pin = "123456") {
        auto options = authentication();
        options.extensions = extensions;
        // The ids were taken by value, so they can be moved out of the local list.
        for (auto& id : allowed) options.allowCredentials.push_back({"public-key", std::move(id)});
        auto result = authenticate(pinAnswering(pin), options);
        EXPECT_FALSE(result.error) << result.error->what();
        if (!result.result || result.result->empty()) return {};
        return result.result->front();
    }
    // A ceremony the client refuses: its error, and that the key saw no
    // command of it.
    KeyClientError refusedRegistration(const ExtensionValues& extensions) {
        // Marks the end of the command log, so that traffic from setting up the key or from
        // earlier ceremonies is not counted against this one.
        const auto before = key->commandsSeen().size();
        auto options = registration();
        options.extensions = extensions;
        auto result = register_(pinAnswering("123456"), options);
        EXPECT_TRUE(result.error);
        // makeCredential alone is looked for, so other commands, such as one asking what the key
        // supports, do not fail the check.
        EXPECT_FALSE(sawCommandSince(before, softkey::command::makeCredential));
        // If the client wrongly accepts the request, internalError stands in, and the caller's
        // comparison of the kind fails as well.
        return result.error.value_or(KeyClientError(Kind::internalError));
    }
    bool sawCommandSince(std::size_t before, std::uint8_t command) const {
        // Held in one local so that both iterators below belong to the same list.
        const auto seen = key->commandsSeen();
        return std::any_of(seen.begin() + static_cast<std::ptrdiff_t>(before), seen.end(),
                           [command](const softkey::SeenCommand& c) { return c.command == command; });
    }
    // The authenticator data's extension map with one entry: a text key and
    // its encoded value.
    static Bytes extensionMap(const std::string& name, Bytes value) {
        // 0xA1 opens a CBOR map of one pair, and 0x60 plus the length opens a text string.
        // "hmac-secret" has 11 bytes, giving 0x6B. This short form ends at 23 bytes; a longer name
        // would need a separate length byte.
        Bytes map{0xA1, static_cast<std::uint8_t>(0x60 + name.size())};
        map.insert(map.end(), name.begin(), name.end());
        map.insert(map.end(), value.begin(), value.end());
        return map;
    }
    // Extensions are the last part of authenticator data, so comparing from the back finds them
    // without parsing the credential in front. The size check has to come first, as std::equal
    // would otherwise run past the beginning of data.
    static bool endsWith(const Bytes& data, const Bytes& tail) {
        return data.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), data.rbegin());
    }
    // Each result is held as JSON text. A missing entry gives JSON null, which is equal to neither
    // false nor an empty object, so tests can tell "no result" from "an empty result".
    static json results(const ExtensionValues& values, const std::string& name) {
        auto found = values.find(name);
        return found == values.end() ? json() : json::parse(found->second);
    }
    static std::string text(const Bytes& bytes) { return base64urlEncode(bytes); }
    static Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }
    // What prf must answer for an input: HMAC-SHA-256 under the
    // credential's random key of the salt made from the input.
    static Bytes prfOutput(const Bytes& credRandom, const std::string& input) {
        // The zero byte separates the fixed label from the page's input. For "first input" the
        // message is 12 + 1 + 11 = 24 bytes, which SHA-256 turns into the 32-byte salt.
        Bytes message = bytesOf("WebAuthn PRF");
        message.push_back(0);
        message.insert(message.end(), input.begin(), input.end());
        return softkey::hmacSha256(credRandom, softkey::sha256(message));
    }
};

// One key setup for prf: verified says which of the credential's two secrets the answer must come
// from, and has to agree with whether a PIN is set.
struct PRFCase {
    std::string name;
    std::optional<std::string> pin;
    std::vector<std::uint64_t> protocols;
    bool verified;
    // GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const PRFCase& c, std::ostream* os) { *os << c.name; }
};

class WebAuthnPRFTest : public WebAuthnExtensionsTest, public ::testing::WithParamInterface<PRFCase> {};

TEST_P(WebAuthnPRFTest, EvaluatesBothInputsOverHmacSecret) {
    auto config = keyWith({"hmac-secret"}, GetParam().pin);
    config.pinUvAuthProtocols = GetParam().protocols;
    useKey(config);
    auto made = registered({{"prf", "{}"}});
    EXPECT_EQ(results(made.clientExtensionResults, "prf"), json({{"enabled", true}}));
    // The flags byte sits at index 32, right after the 32-byte hash of the relying party id; 0x80
    // is the bit saying that extension data follows.
    EXPECT_TRUE(made.authenticatorData.at(32) & 0x80);
    // 0xF5 is CBOR true: at creation the key confirms hmac-secret and evaluates nothing yet.
    EXPECT_TRUE(endsWith(made.authenticatorData, extensionMap("hmac-secret", {0xF5})));

    const json eval = {{"first", text(bytesOf("first input"))}, {"second", text(bytesOf("second"))}};
    auto used = authenticated({{"prf", json({{"eval", eval}}).dump()}});
    const auto credential = key->credentials().at(0);
    // The credential is a local copy, so the reference stays valid. A request verified by PIN uses
    // one secret and an unverified request the other.
    const auto& credRandom = GetParam().verified ? credential.credRandomWithUV : credential.credRandomWithoutUV;
    EXPECT_EQ(results(used.clientExtensionResults, "prf"),
              json({{"results",
                     {{"first", text(prfOutput(credRandom, "first input"))},
                      {"second", text(prfOutput(credRandom, "second"))}}}}));
    // If the two secrets were equal, the comparison above would pass even with the wrong one
    // chosen.
    EXPECT_NE(credential.credRandomWithUV, credential.credRandomWithoutUV);
}

// The PIN cases offer a single protocol each, so that both protocols are exercised on their own;
// the case without a PIN offers both.
INSTANTIATE_TEST_SUITE_P(Keys, WebAuthnPRFTest,
                         ::testing::Values(PRFCase{"WithoutUserVerification", std::nullopt, {2, 1}, false},
                                           PRFCase{"WithAPinOverProtocolTwo", "123456", {2}, true},
                                           PRFCase{"WithAPinOverProtocolOne", "123456", {1}, true}),
                         testkit::NamedBy<&PRFCase::name>());

TEST_F(WebAuthnExtensionsTest, PRFTakesTheInputsOfTheCredentialTheKeyHolds) {
    useKey(keyWith({"hmac-secret"}));
    registered({{"prf", "{}"}});
    const Bytes held = key->credentials().at(0).id;
    const Bytes unknown(32, 0x5A);
    // Entries are keyed by the base64url text of the credential id. The unknown id has an input of
    // its own, so taking the wrong entry would give a different output.
    const json byCredential = {{text(unknown), {{"first", text(bytesOf("not this one"))}}},
                               {text(held), {{"first", text(bytesOf("this one"))}}}};
    auto used = authenticated({{"prf", json({{"evalByCredential", byCredential}}).dump()}}, {unknown, held});
    EXPECT_EQ(used.credentialId, held);
    EXPECT_EQ(
        results(used.clientExtensionResults, "prf"),
        json({{"results", {{"first", text(prfOutput(key->credentials().at(0).credRandomWithoutUV, "this one"))}}}}));
}

// Missing support is no error: creation reports enabled as false, and authentication leaves an
// empty prf object instead of dropping the entry.
TEST_F(WebAuthnExtensionsTest, AKeyWithoutHmacSecretGoesOnWithoutPRF) {
    useKey(keyWith({}));
    auto made = registered({{"prf", "{}"}});
    EXPECT_EQ(results(made.clientExtensionResults, "prf"), json({{"enabled", false}}));
    EXPECT_FALSE(made.authenticatorData.at(32) & 0x80);
    auto used = authenticated({{"prf", json({{"eval", {{"first", "AQ"}}}}).dump()}});
    EXPECT_EQ(results(used.clientExtensionResults, "prf"), json::object());
}

TEST_F(WebAuthnExtensionsTest, CredProtectKeepsAVerificationRequiredCredentialFromAnUnverifiedRequest) {
    useKey(keyWith({"credProtect"}));
    auto made = registered({{"credentialProtectionPolicy", "\"userVerificationRequired\""},
                            {"enforceCredentialProtectionPolicy", "true"}});
    // Level 3 requires user verification; CBOR encodes such a small number as the byte itself.
    EXPECT_TRUE(endsWith(made.authenticatorData, extensionMap("credProtect", {0x03})));
    EXPECT_EQ(key->credentials().at(0).protection, 3);
    // The policy shows in the authenticator data alone, with no entry among the client's results.
    EXPECT_TRUE(made.clientExtensionResults.empty());
    // The key has no PIN, so nothing verifies the user: the credential stays hidden.
    auto options = authentication();
    auto result = authenticate(pinAnswering("unused"), options);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->kind(), Kind::noCredentials);
}

// Enforcement makes the difference: the same policy is refused with it and silently dropped
// without it. The credential then has level 1, where verification is optional.
TEST_F(WebAuthnExtensionsTest, AnEnforcedPolicyTheKeyCannotKeepFailsAndAnUnenforcedOneIsDropped) {
    useKey(keyWith({}));
    const auto refused = refusedRegistration({{"credentialProtectionPolicy", "\"userVerificationRequired\""},
                                              {"enforceCredentialProtectionPolicy", "true"}});
    EXPECT_EQ(refused.kind(), Kind::notSupported);
    auto made = registered({{"credentialProtectionPolicy", "\"userVerificationRequired\""}});
    EXPECT_FALSE(made.authenticatorData.at(32) & 0x80);
    EXPECT_EQ(key->credentials().at(0).protection, 1);
}

TEST_F(WebAuthnExtensionsTest, CredBlobIsStoredAndGivenBack) {
    useKey(keyWith({"credBlob"}));
    Bytes blob(32);
    // The largest value is 31 * 7 = 217, which fits a byte, so all 32 bytes differ and a shifted
    // or shortened blob would be noticed.
    for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<std::uint8_t>(i * 7);
    auto made = registered({{"credBlob", json(text(blob)).dump()}});
    EXPECT_EQ(results(made.clientExtensionResults, "credBlob"), json(true));
    EXPECT_TRUE(endsWith(made.authenticatorData, extensionMap("credBlob", {0xF5})));
    EXPECT_EQ(key->credentials().at(0).credBlob, blob);
    auto used = authenticated({{"getCredBlob", "true"}});
    EXPECT_EQ(results(used.clientExtensionResults, "getCredBlob"), json(text(blob)));
    // A CBOR byte string longer than 23 bytes needs the header 0x58 followed by a length byte,
    // here 32.
    Bytes encoded{0x58, 32};
    encoded.insert(encoded.end(), blob.begin(), blob.end());
    EXPECT_TRUE(endsWith(used.authenticatorData, extensionMap("credBlob", encoded)));
}

TEST_F(WebAuthnExtensionsTest, ACredBlobLongerThanTheKeyStoresIsRefusedBeforeTheKeyIsAsked) {
    useKey(keyWith({"credBlob"}));
    // 33 bytes is one more than the blob the test above stores. The kind is invalidRequest, not
    // notSupported, since the key does offer credBlob.
    const auto refused = refusedRegistration({{"credBlob", json(text(Bytes(33, 1))).dump()}});
    EXPECT_EQ(refused.kind(), Kind::invalidRequest);
    EXPECT_TRUE(key->credentials().empty());
}

TEST_F(WebAuthnExtensionsTest, ALargeBlobIsWrittenAndReadBack) {
    auto config = keyWith({"largeBlobKey"}, "123456");
    // 1024 bytes is the smallest capacity CTAP allows a key with large blobs to state.
    config.maxSerializedLargeBlobArray = 1024;
    useKey(config);
    // Taken before the write as the baseline, because an array without entries still has a
    // serialized form and cannot be compared with empty bytes.
    const auto emptyArray = key->largeBlobArray();
    auto made = registered({{"largeBlob", R"({"support":"required"})"}});
    EXPECT_EQ(results(made.clientExtensionResults, "largeBlob"), json({{"supported", true}}));
    const Bytes id = key->credentials().at(0).id;
    EXPECT_EQ(key->credentials().at(0).largeBlobKey.size(), 32u);

    const Bytes blob = bytesOf("a certificate the page keeps on the key, \x01\x02\x03");
    // A write has to name exactly one credential, as the blob is stored under that credential's
    // own key.
    auto written = authenticated({{"largeBlob", json({{"write", text(blob)}}).dump()}}, {id});
    EXPECT_EQ(results(written.clientExtensionResults, "largeBlob"), json({{"written", true}}));
    EXPECT_NE(key->largeBlobArray(), emptyArray);
    auto read = authenticated({{"largeBlob", R"({"read":true})"}}, {id});
    EXPECT_EQ(results(read.clientExtensionResults, "largeBlob"), json({{"blob", text(blob)}}));
}

TEST_F(WebAuthnExtensionsTest, LargeBlobsOnAKeyWithoutThem) {
    // Only "required" makes the registration fail. With "preferred" it goes through, and later
    // reads and writes report that nothing was done without failing the authentication.
    useKey(keyWith({}));
    EXPECT_EQ(refusedRegistration({{"largeBlob", R"({"support":"required"})"}}).kind(), Kind::notSupported);
    auto made = registered({{"largeBlob", R"({"support":"preferred"})"}});
    EXPECT_EQ(results(made.clientExtensionResults, "largeBlob"), json({{"supported", false}}));
    auto read = authenticated({{"largeBlob", R"({"read":true})"}}, {made.credentialId});
    EXPECT_EQ(results(read.clientExtensionResults, "largeBlob"), json::object());
    auto written = authenticated({{"largeBlob", R"({"write":"AQ"})"}}, {made.credentialId});
    EXPECT_EQ(results(written.clientExtensionResults, "largeBlob"), json({{"written", false}}));
}

TEST_F(WebAuthnExtensionsTest, MinPinLengthGoesToTheRelyingPartiesTheKeyNames) {
    auto config = keyWith({"minPinLength"});
    config.minPINLength = 6;
    config.minPinLengthRPIDs = {"example.com"};
    useKey(config);
    auto made = registered({{"minPinLength", "true"}});
    EXPECT_TRUE(endsWith(made.authenticatorData, extensionMap("minPinLength", {0x06})));
    EXPECT_TRUE(made.clientExtensionResults.empty());

    config.minPinLengthRPIDs = {"other.example"};
    // The controller is shut down before the key is replaced, so the second registration runs
    // against the new configuration, which names another relying party.
    finish(controller->shutdown());
    useKey(config);
    made = registered({{"minPinLength", "true"}});
    EXPECT_FALSE(made.authenticatorData.at(32) & 0x80);
}

// The registration flag picks the ceremony, since some inputs are malformed only in one: a read of
// a large blob is valid when authenticating but not at creation.
struct MalformedCase {
    std::string name;
    ExtensionValues extensions;
    bool registration;
    friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }
};

class WebAuthnMalformedExtensionsTest : public WebAuthnExtensionsTest,
                                        public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(WebAuthnMalformedExtensionsTest, AreRefusedBeforeAnyKeyTraffic) {
    // The key offers every extension used by the cases, so a refusal must come from the input
    // itself and not from missing support.
    useKey(keyWith({"hmac-secret", "credProtect", "credBlob", "largeBlobKey", "minPinLength"}));
    // Opened before the count is taken, so that commands sent while the session is set up are not
    // charged to the refused request.
    session();
    const auto before = key->commandsSeen().size();
    std::optional<KeyClientError> error;
    if (GetParam().registration) {
        auto options = registration();
        options.extensions = GetParam().extensions;
        error = register_(pinAnswering("unused"), options).error;
    } else {
        auto options = authentication();
        // Two ids are named on purpose: a large blob write then has no single target, and "Aw",
        // which is the byte 3, matches neither 1 nor 2.
        options.allowCredentials = {{"public-key", {1}}, {"public-key", {2}}};
        options.extensions = GetParam().extensions;
        error = authenticate(pinAnswering("unused"), options).error;
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), Kind::invalidRequest) << error->what();
    // Stricter than refusedRegistration: no command of any kind may have been added.
    EXPECT_EQ(key->commandsSeen().size(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, WebAuthnMalformedExtensionsTest,
    ::testing::Values(
        MalformedCase{"PRFNotAnObject", {{"prf", "true"}}, true},
        MalformedCase{"PRFInputNotBase64URL", {{"prf", R"({"eval":{"first":"a+b"}})"}}, false},
        MalformedCase{"PRFWithoutFirst", {{"prf", R"({"eval":{"second":"AQ"}})"}}, false},
        MalformedCase{"PRFByCredentialAtCreation", {{"prf", R"({"evalByCredential":{}})"}}, true},
        MalformedCase{"PRFForAnUnnamedCredential", {{"prf", R"({"evalByCredential":{"Aw":{"first":"AQ"}}})"}}, false},
        MalformedCase{"CredBlobNotText", {{"credBlob", "7"}}, true},
        MalformedCase{"GetCredBlobNotBoolean", {{"getCredBlob", "\"yes\""}}, false},
        MalformedCase{"PolicyNotText", {{"credentialProtectionPolicy", "3"}}, true},
        MalformedCase{"LargeBlobReadAtCreation", {{"largeBlob", R"({"read":true})"}}, true},
        MalformedCase{"LargeBlobReadAndWrite", {{"largeBlob", R"({"read":true,"write":"AQ"})"}}, false},
        MalformedCase{"LargeBlobWriteForTwoCredentials", {{"largeBlob", R"({"write":"AQ"})"}}, false},
        MalformedCase{"MinPinLengthNotBoolean", {{"minPinLength", "1"}}, true}),
    testkit::NamedBy<&MalformedCase::name>());

}  // namespace
