#include <gtest/gtest.h>

#include <ostream>

#include <OrvexSDKKit/platform/fido/ClientData.h>
#include <OrvexSDKKit/platform/fido/WebAuthnJSON.h>

#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

using namespace platform::fido;

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }
std::string textOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

constexpr const char* fullCreation = R"({
  "challenge": "Y2hhbGxlbmdl", "rp": {"id": "example.com", "name": "Example"},
  "user": {"id": "dXNlcg", "name": "ada", "displayName": "Ada L."},
  "pubKeyCredParams": [{"type": "public-key", "alg": -7}, {"type": "public-key", "alg": -257}],
  "timeout": 60000,
  "excludeCredentials": [{"type": "public-key", "id": "AQID", "transports": ["usb", "nfc"]}],
  "authenticatorSelection": {"residentKey": "required", "requireResidentKey": true, "userVerification": "required",
                             "authenticatorAttachment": "cross-platform"},
  "attestation": "direct", "hints": ["security-key"], "extensions": {"credProps": true, "minPinLength": true}})";

TEST(CreationOptionsJSON, ReadsEveryMember) {
    const auto options = readCreationOptionsJSON(fullCreation);
    EXPECT_EQ(options.challenge, bytesOf("challenge"));
    EXPECT_EQ(options.rp.id, "example.com");
    EXPECT_EQ(options.rp.name, "Example");
    EXPECT_EQ(options.user.id, bytesOf("user"));
    EXPECT_EQ(options.user.name, "ada");
    EXPECT_EQ(options.user.displayName, "Ada L.");
    ASSERT_EQ(options.pubKeyCredParams.size(), 2u);
    EXPECT_EQ(options.pubKeyCredParams[0].alg, -7);
    EXPECT_EQ(options.pubKeyCredParams[1].alg, -257);
    EXPECT_EQ(options.timeout, 60000u);
    ASSERT_EQ(options.excludeCredentials.size(), 1u);
    EXPECT_EQ(options.excludeCredentials[0].id, (Bytes{1, 2, 3}));
    EXPECT_EQ(options.excludeCredentials[0].transports, (std::vector<std::string>{"usb", "nfc"}));
    ASSERT_TRUE(options.authenticatorSelection);
    EXPECT_EQ(options.authenticatorSelection->residentKey, ResidentKeyRequirement::required);
    EXPECT_TRUE(options.authenticatorSelection->requireResidentKey);
    EXPECT_EQ(options.authenticatorSelection->userVerification, UserVerificationRequirement::required);
    EXPECT_EQ(options.authenticatorSelection->authenticatorAttachment, "cross-platform");
    EXPECT_EQ(options.attestation, AttestationConveyance::direct);
    EXPECT_EQ(options.extensions, (ExtensionValues{{"credProps", "true"}, {"minPinLength", "true"}}));
}

TEST(CreationOptionsJSON, DefaultsWhatThePageLeavesOut) {
    const auto options = readCreationOptionsJSON(
        R"({"challenge":"","rp":{"name":"R"},"user":{"id":"AA","name":"n","displayName":"d"},"pubKeyCredParams":[],
            "attestation":"no-such-kind","authenticatorSelection":{"residentKey":"maybe","userVerification":"x"}})");
    EXPECT_FALSE(options.rp.id);
    EXPECT_TRUE(options.challenge.empty());
    EXPECT_FALSE(options.timeout);
    EXPECT_TRUE(options.excludeCredentials.empty());
    EXPECT_EQ(options.attestation, AttestationConveyance::none);
    EXPECT_FALSE(options.authenticatorSelection->residentKey);
    EXPECT_FALSE(options.authenticatorSelection->requireResidentKey);
    EXPECT_EQ(options.authenticatorSelection->userVerification, UserVerificationRequirement::preferred);
    EXPECT_TRUE(options.extensions.empty());
}

struct BadOptionsCase {
    const char* name;
    const char* json;
    const char* message;
};

void PrintTo(const BadOptionsCase& c, std::ostream* out) { *out << c.name; }

class CreationOptionsRefused : public testing::TestWithParam<BadOptionsCase> {};

TEST_P(CreationOptionsRefused, NamesTheMember) {
    try {
        readCreationOptionsJSON(GetParam().json);
        ADD_FAILURE() << "read";
    } catch (const WebAuthnJSONError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

#define USER R"("user":{"id":"AA","name":"n","displayName":"d"})"
#define RP R"("rp":{"name":"R"})"
#define PARAMS R"("pubKeyCredParams":[])"

const BadOptionsCase badCreationCases[] = {
    {"NotJSON", "{", "The options are not valid JSON."},
    {"NotAnObject", "[]", "Member \"(options)\" is not an object."},
    {"InvalidUTF8", "{\"challenge\":\"\xff\"}", "The options are not valid JSON."},
    {"MissingChallenge", "{" RP "," USER "," PARAMS "}", "Member \"challenge\" is missing."},
    {"ChallengeNotBase64URL", R"({"challenge":"Zg==",)" RP "," USER "," PARAMS "}",
     "Member \"challenge\" is not base64url."},
    {"ChallengeANumber", R"({"challenge":5,)" RP "," USER "," PARAMS "}", "Member \"challenge\" is not a text."},
    {"MissingRP", R"({"challenge":"",)" USER "," PARAMS "}", "Member \"rp\" is missing."},
    {"MissingRPName", R"({"challenge":"","rp":{},)" USER "," PARAMS "}", "Member \"rp.name\" is missing."},
    {"MissingUserDisplayName", R"({"challenge":"",)" RP R"(,"user":{"id":"AA","name":"n"},)" PARAMS "}",
     "Member \"user.displayName\" is missing."},
    {"EmptyUserHandle", R"({"challenge":"",)" RP R"(,"user":{"id":"","name":"n","displayName":"d"},)" PARAMS "}",
     "Member \"user.id\" is not 1 to 64 bytes long."},
    {"UserHandleOver64Bytes",
     R"({"challenge":"",)" RP
     R"(,"user":{"id":"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA","name":"n","displayName":"d"},)" PARAMS
     "}",
     "Member \"user.id\" is not 1 to 64 bytes long."},
    {"MissingParams", R"({"challenge":"",)" RP "," USER "}", "Member \"pubKeyCredParams\" is missing."},
    {"AlgorithmAText", R"({"challenge":"",)" RP "," USER R"(,"pubKeyCredParams":[{"type":"public-key","alg":"-7"}]})",
     "Member \"pubKeyCredParams[0].alg\" is not an integer."},
    {"AlgorithmAFraction",
     R"({"challenge":"",)" RP "," USER R"(,"pubKeyCredParams":[{"type":"public-key","alg":-7.5}]})",
     "Member \"pubKeyCredParams[0].alg\" is not an integer."},
    {"NegativeTimeout", R"({"challenge":"",)" RP "," USER "," PARAMS R"(,"timeout":-1})",
     "Member \"timeout\" is not a number of milliseconds."},
    {"ExcludedIdMissing",
     R"({"challenge":"",)" RP "," USER "," PARAMS R"(,"excludeCredentials":[{"type":"public-key"}]})",
     "Member \"excludeCredentials[0].id\" is missing."},
    {"TransportNotAText",
     R"({"challenge":"",)" RP "," USER "," PARAMS
     R"(,"excludeCredentials":[{"type":"public-key","id":"AA","transports":[1]}]})",
     "Member \"excludeCredentials[0].transports[0]\" is not a text."},
    {"SelectionNotAnObject", R"({"challenge":"",)" RP "," USER "," PARAMS R"(,"authenticatorSelection":true})",
     "Member \"authenticatorSelection\" is not an object."},
    {"ExtensionsAList", R"({"challenge":"",)" RP "," USER "," PARAMS R"(,"extensions":[]})",
     "Member \"extensions\" is not an object."},
    {"PRFInputNotBase64URL",
     R"({"challenge":"",)" RP "," USER "," PARAMS R"(,"extensions":{"prf":{"eval":{"first":"a/b"}}}})",
     "Member \"extensions.prf.eval.first\" is not base64url."},
    {"CredBlobANumber", R"({"challenge":"",)" RP "," USER "," PARAMS R"(,"extensions":{"credBlob":1}})",
     "Member \"extensions.credBlob\" is not a text."},
    {"LargeBlobWriteAtCreation",
     R"({"challenge":"",)" RP "," USER "," PARAMS R"(,"extensions":{"largeBlob":{"write":"AQ"}}})",
     "Member \"extensions.largeBlob.write\" is not allowed in a registration."},
};

INSTANTIATE_TEST_SUITE_P(Table, CreationOptionsRefused, testing::ValuesIn(badCreationCases),
                         testkit::NamedBy<&BadOptionsCase::name>());

TEST(RequestOptionsJSON, ReadsMembersAndDefaults) {
    const auto options = readRequestOptionsJSON(
        R"({"challenge":"AQI","rpId":"example.com","timeout":1000,"userVerification":"discouraged",
            "allowCredentials":[{"type":"public-key","id":"BAU"}],"extensions":{"appid":"https://example.com"}})");
    EXPECT_EQ(options.challenge, (Bytes{1, 2}));
    EXPECT_EQ(options.rpId, "example.com");
    EXPECT_EQ(options.timeout, 1000u);
    EXPECT_EQ(options.userVerification, UserVerificationRequirement::discouraged);
    ASSERT_EQ(options.allowCredentials.size(), 1u);
    EXPECT_EQ(options.allowCredentials[0].id, (Bytes{4, 5}));
    EXPECT_EQ(options.extensions.at("appid"), "\"https://example.com\"");

    const auto minimal = readRequestOptionsJSON(R"({"challenge":"AQI","unknown":1})");
    EXPECT_FALSE(minimal.rpId);
    EXPECT_TRUE(minimal.allowCredentials.empty());
    EXPECT_EQ(minimal.userVerification, UserVerificationRequirement::preferred);

    EXPECT_THROW(readRequestOptionsJSON(R"({"rpId":"example.com"})"), WebAuthnJSONError);
    // A large-blob write names its one credential.
    EXPECT_THROW(readRequestOptionsJSON(R"({"challenge":"AQI","extensions":{"largeBlob":{"write":"AQ"}}})"),
                 WebAuthnJSONError);
    EXPECT_THROW(readRequestOptionsJSON(R"({"challenge":"AQI","rpId":7})"), WebAuthnJSONError);
    EXPECT_THROW(readRequestOptionsJSON(R"({"challenge":"AQI","allowCredentials":{}})"), WebAuthnJSONError);
}

TEST(ResponseJSON, WritesRegistrationMembersInTheFormsOrder) {
    RegistrationResponse response;
    response.credentialId = {0xfb, 0xff};
    response.clientDataJSON = bytesOf("{}");
    response.authenticatorData = {1};
    response.transports = {"usb"};
    response.publicKey = Bytes{2};
    response.publicKeyAlgorithm = -7;
    response.attestationObject = {3};
    response.clientExtensionResults = {{"credProps", R"({"rk":true})"}};
    EXPECT_EQ(writeRegistrationResponseJSON(response),
              R"({"id":"-_8","rawId":"-_8","response":{"clientDataJSON":"e30","authenticatorData":"AQ",)"
              R"("transports":["usb"],"publicKey":"Ag","publicKeyAlgorithm":-7,"attestationObject":"Aw"},)"
              R"("authenticatorAttachment":"cross-platform","clientExtensionResults":{"credProps":{"rk":true}},)"
              R"("type":"public-key"})");
    response.publicKey.reset();
    response.clientExtensionResults.clear();
    EXPECT_EQ(writeRegistrationResponseJSON(response).find("publicKey\""), std::string::npos);
    EXPECT_NE(writeRegistrationResponseJSON(response).find(R"("clientExtensionResults":{})"), std::string::npos);
}

TEST(ResponseJSON, WritesTheUserHandleOnlyWhenTheKeyReturnedTheUser) {
    AuthenticationResponse response;
    response.credentialId = {9};
    response.clientDataJSON = bytesOf("{}");
    response.authenticatorData = {1};
    response.signature = {2};
    EXPECT_EQ(writeAuthenticationResponseJSON(response),
              R"({"id":"CQ","rawId":"CQ","response":{"clientDataJSON":"e30","authenticatorData":"AQ",)"
              R"("signature":"Ag"},"authenticatorAttachment":"cross-platform","clientExtensionResults":{},)"
              R"("type":"public-key"})");
    response.user = UserEntity{bytesOf("user"), "ada", std::nullopt};
    EXPECT_NE(writeAuthenticationResponseJSON(response).find(R"("signature":"Ag","userHandle":"dXNlcg"})"),
              std::string::npos);
}

TEST(ClientDataJSON, SerialisesInTheFixedOrderWithMinimalEscapes) {
    EXPECT_EQ(textOf(makeClientDataJSON(ClientDataType::create, bytesOf("challenge"), "https://example.com")),
              R"({"type":"webauthn.create","challenge":"Y2hhbGxlbmdl","origin":"https://example.com",)"
              R"("crossOrigin":false})");
    EXPECT_EQ(textOf(makeClientDataJSON(ClientDataType::get, {}, "a\"b\\c\x01\xc3\xa9")),
              "{\"type\":\"webauthn.get\",\"challenge\":\"\",\"origin\":\"a\\\"b\\\\c\\u0001\xc3\xa9\","
              "\"crossOrigin\":false}");
}

TEST(AttestationObject, IsCanonicalCBOR) {
    // {"fmt": "none", "attStmt": {}, "authData": h'0102'}
    const Bytes expected = {0xa3, 0x63, 'f',  'm',  't', 0x64, 'n', 'o', 'n', 'e', 0x67, 'a', 't',  't', 'S', 't',
                            'm',  't',  0xa0, 0x68, 'a', 'u',  't', 'h', 'D', 'a', 't',  'a', 0x42, 1,   2};
    EXPECT_EQ(makeAttestationObject("none", {}, {1, 2}), expected);
    // A statement is copied as the key encoded it; long byte strings get
    // the longer length heads.
    const Bytes statement = {0xa1, 0x63, 'a', 'l', 'g', 0x26};
    const auto object = makeAttestationObject("packed", statement, Bytes(300, 7));
    const Bytes head = {0xa3, 0x63, 'f', 'm', 't', 0x66, 'p', 'a',  'c',  'k',  'e',  'd', 0x67,
                        'a',  't',  't', 'S', 't', 'm',  't', 0xa1, 0x63, 'a',  'l',  'g', 0x26,
                        0x68, 'a',  'u', 't', 'h', 'D',  'a', 't',  'a',  0x59, 0x01, 0x2c};
    ASSERT_EQ(object.size(), head.size() + 300);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), object.begin()));
}

}  // namespace
