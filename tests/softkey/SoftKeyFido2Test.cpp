/*
 * Runs the software key against libfido2, so that its answers are judged by a real client library.
 * A SoftKey holds the state, such as credentials, PIN, retries and the user's scripted behaviour,
 * and a SoftKeyFidoDevice opened on it supplies the handle for libfido2 calls. The helpers
 * makeCredential and getAssertion run one ceremony over that handle and return the result code
 * with the libfido2 object. Tests steer the key from one side and compare what both sides report,
 * from opening it through ceremonies to PIN and fingerprint handling.
 */
#include <gtest/gtest.h>

#include <fido.h>
#include <fido/es256.h>

#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/testing/softkey/SoftKey.h>
#include <OrvexSDKKit/testing/softkey/SoftKeyFidoDevice.h>

namespace {

using namespace softkey;

// Registration and assertion both use this hash. It has the 32 bytes of a SHA-256 digest, and
// libfido2 includes it in what it verifies.
const Bytes clientDataHash(32, 0xC1);

struct CredentialFree {
    // libfido2's free functions take the address of the pointer and set it to null, so the deleter
    // hands over the address of its own copy.
    void operator()(fido_cred_t* cred) const { fido_cred_free(&cred); }
};
struct AssertFree {
    void operator()(fido_assert_t* assert) const { fido_assert_free(&assert); }
};
using Credential = std::unique_ptr<fido_cred_t, CredentialFree>;
using Assertion = std::unique_ptr<fido_assert_t, AssertFree>;

// The defaults describe a plain registration, and tests override single fields with designated
// initialisers. Those must follow the order of declaration, so moving a field can break the calls.
// Two registrations that leave rpId and userId alone are for the same user at the same relying
// party.
struct Registration {
    std::string rpId = "example.com";
    Bytes userId{1, 2, 3};
    bool discoverable = false;
    bool verify = false;
    const char* pin = nullptr;
    std::vector<Bytes> exclude{};
    int algorithm = COSE_ES256;
};

// The credential object is returned even when the ceremony failed, so callers check the code
// before they read anything from it.
std::pair<int, Credential> makeCredential(fido_dev_t* device, const Registration& r) {
    Credential cred(fido_cred_new());
    fido_cred_set_type(cred.get(), r.algorithm);
    fido_cred_set_clientdata_hash(cred.get(), clientDataHash.data(), clientDataHash.size());
    fido_cred_set_rp(cred.get(), r.rpId.c_str(), "Example");
    fido_cred_set_user(cred.get(), r.userId.data(), r.userId.size(), "alice", "Alice", nullptr);
    // Options that were not asked for are left unset instead of being set to false, so the request
    // does not mention them.
    if (r.discoverable) fido_cred_set_rk(cred.get(), FIDO_OPT_TRUE);
    if (r.verify) fido_cred_set_uv(cred.get(), FIDO_OPT_TRUE);
    for (const auto& id : r.exclude) fido_cred_exclude(cred.get(), id.data(), id.size());
    const int result = fido_dev_make_cred(device, cred.get(), r.pin);
    return {result, std::move(cred)};
}

Bytes idOf(const fido_cred_t* cred) {
    // Copies the bytes, since the pointer belongs to the credential object and ends with it.
    return Bytes(fido_cred_id_ptr(cred), fido_cred_id_ptr(cred) + fido_cred_id_len(cred));
}

std::pair<int, Assertion> getAssertion(fido_dev_t* device, const std::vector<Bytes>& allow, const char* pin = nullptr,
                                       const std::string& rpId = "example.com") {
    Assertion assertion(fido_assert_new());
    fido_assert_set_clientdata_hash(assertion.get(), clientDataHash.data(), clientDataHash.size());
    fido_assert_set_rp(assertion.get(), rpId.c_str());
    // With an empty list no credential is named, and the key has to find its discoverable ones by
    // relying party.
    for (const auto& id : allow) fido_assert_allow_cred(assertion.get(), id.data(), id.size());
    const int result = fido_dev_get_assert(device, assertion.get(), pin);
    return {result, std::move(assertion)};
}

// The assertion's signature checked with libfido2's own verification
// against the credential's public key.
int verifyAssertion(const fido_assert_t* assertion, std::size_t index, const fido_cred_t* cred) {
    // The public key is rebuilt from the bytes of the registration, so a passing check ties the
    // assertion to the key pair made for that credential. It is a libfido2 allocation without a
    // smart pointer, freed by hand below.
    es256_pk_t* key = es256_pk_new();
    es256_pk_from_ptr(key, fido_cred_pubkey_ptr(cred), fido_cred_pubkey_len(cred));
    const int result = fido_assert_verify(assertion, index, COSE_ES256, key);
    es256_pk_free(&key);
    return result;
}

int pinRetriesOf(fido_dev_t* device) {
    // Starts at -1 so that a failed query cannot pass for 0, which is the count of a blocked PIN.
    int retries = -1;
    EXPECT_EQ(fido_dev_get_retry_count(device, &retries), FIDO_OK);
    return retries;
}

TEST(SoftKeyOpenTest, LibFido2OpensItAsAFido2Key) {
    SoftKey key;
    SoftKeyFidoDevice device(key);
    ASSERT_EQ(device.openResult(), FIDO_OK);
    EXPECT_TRUE(fido_dev_is_fido2(device.get()));
    EXPECT_TRUE(fido_dev_supports_pin(device.get()));
    // Supporting a PIN and having one are separate answers: a key with the default configuration
    // can take a PIN but has none set, and it offers no built-in user verification.
    EXPECT_FALSE(fido_dev_has_pin(device.get()));
    EXPECT_FALSE(fido_dev_supports_uv(device.get()));
}

TEST(SoftKeyOpenTest, GetInfoAnswersWhatTheKeyIsConfiguredWith) {
    SoftKeyConfig config;
    config.extensions = {"credProtect", "hmac-secret"};
    config.pin = "123456";
    config.fingerprintEnrolled = true;
    config.minPINLength = 6;
    config.forcePINChange = true;
    SoftKey key(config);
    SoftKeyFidoDevice device(key);
    ASSERT_EQ(device.openResult(), FIDO_OK);
    fido_cbor_info_t* info = fido_cbor_info_new();
    ASSERT_EQ(fido_dev_get_cbor_info(device.get(), info), FIDO_OK);
    // The strings are copied out of the info object, so they do not depend on it once it is freed.
    std::vector<std::string> versions(fido_cbor_info_versions_ptr(info),
                                      fido_cbor_info_versions_ptr(info) + fido_cbor_info_versions_len(info));
    EXPECT_EQ(versions, (std::vector<std::string>{"FIDO_2_0", "FIDO_2_1"}));
    std::vector<std::string> extensions(fido_cbor_info_extensions_ptr(info),
                                        fido_cbor_info_extensions_ptr(info) + fido_cbor_info_extensions_len(info));
    EXPECT_EQ(extensions, (std::vector<std::string>{"credProtect", "hmac-secret"}));
    // Collected in a map so that the order in which the key lists its options does not matter,
    // while a missing or extra option still fails.
    std::map<std::string, bool> options;
    for (std::size_t i = 0; i < fido_cbor_info_options_len(info); ++i)
        options[fido_cbor_info_options_name_ptr(info)[i]] = fido_cbor_info_options_value_ptr(info)[i];
    // Here uv is true because a fingerprint is enrolled, and clientPin because a PIN is
    // configured.
    EXPECT_EQ(options, (std::map<std::string, bool>{
                           {"rk", true}, {"up", true}, {"uv", true}, {"clientPin", true}, {"pinUvAuthToken", true}}));
    std::vector<int> protocols(fido_cbor_info_protocols_ptr(info),
                               fido_cbor_info_protocols_ptr(info) + fido_cbor_info_protocols_len(info));
    // Comparing vectors pins down the order as well: protocol 2 is listed ahead of 1.
    EXPECT_EQ(protocols, (std::vector<int>{2, 1}));
    EXPECT_EQ(fido_cbor_info_minpinlen(info), 6u);
    EXPECT_TRUE(fido_cbor_info_new_pin_required(info));
    EXPECT_EQ(std::memcmp(fido_cbor_info_aaguid_ptr(info), config.aaguid.data(), 16), 0);
    EXPECT_EQ(fido_cbor_info_maxcredbloblen(info), 0u) << "no credBlob, no limit of it";
    EXPECT_EQ(fido_cbor_info_maxlargeblob(info), 0u);
    fido_cbor_info_free(&info);
}

TEST(SoftKeyOpenTest, GetInfoAnswersTheLimitsOfCredBlobsAndLargeBlobs) {
    SoftKeyConfig config;
    config.extensions = {"credBlob", "largeBlobKey"};
    config.maxCredBlobLength = 48;
    config.maxSerializedLargeBlobArray = 2048;
    SoftKey key(config);
    SoftKeyFidoDevice device(key);
    ASSERT_EQ(device.openResult(), FIDO_OK);
    fido_cbor_info_t* info = fido_cbor_info_new();
    ASSERT_EQ(fido_dev_get_cbor_info(device.get(), info), FIDO_OK);
    EXPECT_EQ(fido_cbor_info_maxcredbloblen(info), 48u);
    EXPECT_EQ(fido_cbor_info_maxlargeblob(info), 2048u);
    bool largeBlobs = false;
    // Looked up by name, as the position of an option is not promised. The flag stays false when
    // the option is absent, so absence fails the check too.
    for (std::size_t i = 0; i < fido_cbor_info_options_len(info); ++i)
        if (std::string(fido_cbor_info_options_name_ptr(info)[i]) == "largeBlobs")
            largeBlobs = fido_cbor_info_options_value_ptr(info)[i];
    EXPECT_TRUE(largeBlobs);
    fido_cbor_info_free(&info);
    // A fresh key holds the empty array with its digest.
    const Bytes empty = {0x80, 0x76, 0xbe, 0x8b, 0x52, 0x8d, 0x00, 0x75, 0xf7,
                         0xaa, 0xe9, 0x8d, 0x6f, 0xa5, 0x7a, 0x6d, 0x3c};
    EXPECT_EQ(key.largeBlobArray(), empty);
}

struct AttestationCase {
    std::string name;
    AttestationFormat format;
    std::string fmt;
    // GoogleTest finds this friend by argument-dependent lookup and prints the short name; without
    // it, a failure would show the raw bytes of the struct.
    friend void PrintTo(const AttestationCase& c, std::ostream* out) { *out << c.name; }
};

class SoftKeyAttestationTest : public ::testing::TestWithParam<AttestationCase> {};

// Registers with each attestation format, then asserts with the new credential, because the format
// must have no effect on whether later assertions verify.
TEST_P(SoftKeyAttestationTest, ARegistrationVerifiesWithLibFido2) {
    SoftKeyConfig config;
    config.attestation = GetParam().format;
    SoftKey key(config);
    SoftKeyFidoDevice device(key);
    auto [result, cred] = makeCredential(device.get(), {});
    ASSERT_EQ(result, FIDO_OK);
    EXPECT_EQ(std::string(fido_cred_fmt(cred.get())), GetParam().fmt);
    // The format none carries no signature, so there is nothing to verify for it.
    if (GetParam().format == AttestationFormat::packed) {
        EXPECT_EQ(fido_cred_verify_self(cred.get()), FIDO_OK);
    }
    EXPECT_EQ(fido_cred_flags(cred.get()) & 0x45, 0x41);  // user present, attested data, not verified
    ASSERT_EQ(key.credentials().size(), 1u);
    // The key's own record and the id seen by the host must agree.
    EXPECT_EQ(key.credentials()[0].id, idOf(cred.get()));
    EXPECT_FALSE(key.credentials()[0].discoverable);

    // The credential is not discoverable, so its id has to be passed in the allow list.
    auto [asserted, assertion] = getAssertion(device.get(), {idOf(cred.get())});
    ASSERT_EQ(asserted, FIDO_OK);
    ASSERT_EQ(fido_assert_count(assertion.get()), 1u);
    EXPECT_EQ(verifyAssertion(assertion.get(), 0, cred.get()), FIDO_OK);
    // The counter stands at 1 after the first assertion.
    EXPECT_EQ(fido_assert_sigcount(assertion.get(), 0), 1u);
}

INSTANTIATE_TEST_SUITE_P(Formats, SoftKeyAttestationTest,
                         ::testing::Values(AttestationCase{"PackedSelf", AttestationFormat::packed, "packed"},
                                           AttestationCase{"None", AttestationFormat::none, "none"}),
                         [](const auto& info) { return info.param.name; });

class SoftKeyCeremonyTest : public ::testing::Test {
protected:
    // The device is built on the key, so the key is declared first; members are destroyed in
    // reverse order, which closes the device while the key still exists.
    SoftKey key;
    SoftKeyFidoDevice device{key};
};

TEST_F(SoftKeyCeremonyTest, DiscoverableCredentialsAreAllAssertedWithTheirUsers) {
    // The user ids differ on purpose: with the same id the second registration would replace the
    // first. The third credential belongs to other.org and must not show up among the assertions.
    auto [first, alice] = makeCredential(device.get(), {.userId = {1}, .discoverable = true});
    auto [second, bob] = makeCredential(device.get(), {.userId = {2}, .discoverable = true});
    auto [other, elsewhere] = makeCredential(device.get(), {.rpId = "other.org", .discoverable = true});
    // FIDO_OK is 0, so the combined value is 0 just when all three registrations succeeded.
    ASSERT_EQ(first | second | other, FIDO_OK);

    auto [result, assertion] = getAssertion(device.get(), {});
    ASSERT_EQ(result, FIDO_OK);
    ASSERT_EQ(fido_assert_count(assertion.get()), 2u);
    // Newest first, each signed by its own credential.
    EXPECT_EQ(fido_assert_user_id_ptr(assertion.get(), 0)[0], 2);
    EXPECT_EQ(fido_assert_user_id_ptr(assertion.get(), 1)[0], 1);
    EXPECT_EQ(verifyAssertion(assertion.get(), 0, bob.get()), FIDO_OK);
    EXPECT_EQ(verifyAssertion(assertion.get(), 1, alice.get()), FIDO_OK);
    // The counter-check: the newest assertion must fail against the other user's key, which shows
    // that verification can tell the two apart.
    EXPECT_NE(verifyAssertion(assertion.get(), 0, alice.get()), FIDO_OK);
}

TEST_F(SoftKeyCeremonyTest, ARegistrationForTheSameUserReplacesTheDiscoverableCredential) {
    // Both calls use the default user and relying party, so the second credential takes the place
    // of the first and a single assertion comes back.
    makeCredential(device.get(), {.discoverable = true});
    makeCredential(device.get(), {.discoverable = true});
    auto [result, assertion] = getAssertion(device.get(), {});
    ASSERT_EQ(result, FIDO_OK);
    EXPECT_EQ(fido_assert_count(assertion.get()), 1u);
}

TEST_F(SoftKeyCeremonyTest, RefusesWhatItCannotOrMustNotDo) {
    auto [made, cred] = makeCredential(device.get(), {});
    ASSERT_EQ(made, FIDO_OK);
    // The unknown id comes first, so the key has to look beyond the first entry of the exclude
    // list to find the match.
    EXPECT_EQ(makeCredential(device.get(), {.exclude = {Bytes(32, 9), idOf(cred.get())}}).first,
              FIDO_ERR_CREDENTIAL_EXCLUDED);
    EXPECT_EQ(makeCredential(device.get(), {.algorithm = COSE_RS256}).first, FIDO_ERR_UNSUPPORTED_ALGORITHM);
    EXPECT_EQ(getAssertion(device.get(), {Bytes(32, 9)}).first, FIDO_ERR_NO_CREDENTIALS);
    // The id is right but the relying party is not. The key answers as if it had no such
    // credential, the same as for an unknown id.
    EXPECT_EQ(getAssertion(device.get(), {idOf(cred.get())}, nullptr, "other.org").first, FIDO_ERR_NO_CREDENTIALS);
    // A key without a PIN cannot verify the user.
    EXPECT_NE(makeCredential(device.get(), {.verify = true}).first, FIDO_OK);
}

TEST_F(SoftKeyCeremonyTest, TheUsersAnswerDecidesTheWait) {
    key.setTouch(Touch::refused());
    EXPECT_EQ(makeCredential(device.get(), {}).first, FIDO_ERR_OPERATION_DENIED);
    key.setTouch(Touch::afterDelay(std::chrono::milliseconds(30)));
    EXPECT_EQ(makeCredential(device.get(), {}).first, FIDO_OK);
    // Of the two registrations only the touched one left a credential; the refused one stored
    // nothing.
    EXPECT_EQ(key.credentials().size(), 1u);
}

TEST_F(SoftKeyCeremonyTest, CancelFromTheHostEndsTheTouchWait) {
    key.setTouch(Touch::never());
    // With a touch that never comes the registration blocks, so it runs on a thread of its own
    // while this one sends the cancel.
    auto pending = std::async(std::launch::async, [&] { return makeCredential(device.get(), {}).first; });
    // The cancel must wait until the key is really waiting for the user; sent earlier, it would
    // find no touch wait to end.
    ASSERT_TRUE(key.waitUntilWaitingForUser());
    EXPECT_EQ(fido_dev_cancel(device.get()), FIDO_OK);
    // Taking the result also waits for the ceremony to end, so the two checks that follow see the
    // key's final state.
    EXPECT_EQ(pending.get(), FIDO_ERR_KEEPALIVE_CANCEL);
    EXPECT_FALSE(key.isWaitingForUser());
    EXPECT_TRUE(key.credentials().empty());
}

TEST_F(SoftKeyCeremonyTest, AScriptedStatusAnswersTheNextCommandOfItsKind) {
    // The scripted status is tied to one command and is used up by it: the retry query passes, the
    // first registration is refused and the second succeeds.
    key.answerNextWith(status::keyStoreFull, command::makeCredential);
    EXPECT_EQ(pinRetriesOf(device.get()), 8);  // another command passes untouched
    EXPECT_EQ(makeCredential(device.get(), {}).first, FIDO_ERR_KEY_STORE_FULL);
    EXPECT_EQ(makeCredential(device.get(), {}).first, FIDO_OK);
    auto seen = key.commandsSeen();
    ASSERT_GE(seen.size(), 3u);
    // Counted from the end, because opening the device may already have sent commands. The last
    // three are the retry query, which is clientPIN with subcommand 1, then the refused and the
    // successful registration, which have no subcommand.
    EXPECT_EQ(seen[seen.size() - 3], (SeenCommand{command::clientPIN, 1}));
    EXPECT_EQ(seen[seen.size() - 1], (SeenCommand{command::makeCredential, std::nullopt}));
}

TEST(SoftKeySeedTest, TheSameSeedMakesTheSameCredentials) {
    // Each call builds a new key and device, so the seed is the sole thing that can make two ids
    // equal or different.
    auto firstId = [](std::uint64_t seed) {
        SoftKeyConfig config;
        config.seed = seed;
        SoftKey key(config);
        SoftKeyFidoDevice device(key);
        auto [result, cred] = makeCredential(device.get(), {});
        EXPECT_EQ(result, FIDO_OK);
        return idOf(cred.get());
    };
    EXPECT_EQ(firstId(7), firstId(7));
    EXPECT_NE(firstId(7), firstId(8));
}

struct ProtocolCase {
    std::string name;
    std::vector<std::uint64_t> protocols;
    friend void PrintTo(const ProtocolCase& c, std::ostream* out) { *out << c.name; }
};

class SoftKeyPinTest : public ::testing::TestWithParam<ProtocolCase> {
protected:
    SoftKeyConfig configured() {
        SoftKeyConfig config;
        config.pinUvAuthProtocols = GetParam().protocols;
        // Six is the limit that makes the five digits of 12345 too short in the first PIN test.
        config.minPINLength = 6;
        return config;
    }
    SoftKey key{configured()};
    // Held by pointer because replug has to destroy the device and open a new one in the middle of
    // a test.
    std::unique_ptr<SoftKeyFidoDevice> device = std::make_unique<SoftKeyFidoDevice>(key);
    fido_dev_t* dev() { return device->get(); }
    void replug() {
        // The device is closed before the key is unplugged and a new one is opened after it is
        // plugged back in. The old handle is gone by then, so tests call dev() afresh each time
        // instead of keeping its result.
        device.reset();
        key.unplug();
        key.plug();
        device = std::make_unique<SoftKeyFidoDevice>(key);
        ASSERT_EQ(device->openResult(), FIDO_OK);
    }
};

TEST_P(SoftKeyPinTest, SetAndChangeThePin) {
    EXPECT_EQ(fido_dev_set_pin(dev(), "12345", nullptr), FIDO_ERR_PIN_POLICY_VIOLATION);
    ASSERT_EQ(fido_dev_set_pin(dev(), "123456", nullptr), FIDO_OK);
    EXPECT_EQ(key.pin(), "123456");
    // Once a PIN is set, it cannot be set again without giving the current one.
    EXPECT_EQ(fido_dev_set_pin(dev(), "654321", nullptr), FIDO_ERR_PIN_AUTH_INVALID);
    EXPECT_EQ(fido_dev_set_pin(dev(), "654321", "000000"), FIDO_ERR_PIN_INVALID);
    // Seven, not six: the wrong PIN just above cost one retry, while the attempt without a current
    // PIN cost nothing.
    EXPECT_EQ(key.pinRetries(), 7);
    ASSERT_EQ(fido_dev_set_pin(dev(), "654321", "123456"), FIDO_OK);
    EXPECT_EQ(key.pin(), "654321");
    // Giving the right current PIN restored the full count of 8.
    EXPECT_EQ(key.pinRetries(), 8);
}

TEST_P(SoftKeyPinTest, ThePinVerifiesTheUserInCeremonies) {
    ASSERT_EQ(fido_dev_set_pin(dev(), "123456", nullptr), FIDO_OK);
    // With a PIN set, a registration that does not give it is refused, whereas an assertion
    // without it still succeeds, as the end of this test shows.
    EXPECT_EQ(makeCredential(dev(), {}).first, status::puatRequired);
    auto [made, cred] = makeCredential(dev(), {.pin = "123456"});
    ASSERT_EQ(made, FIDO_OK);
    EXPECT_EQ(fido_cred_flags(cred.get()) & 0x04, 0x04);
    EXPECT_EQ(fido_cred_verify_self(cred.get()), FIDO_OK);
    auto [asserted, assertion] = getAssertion(dev(), {idOf(cred.get())}, "123456");
    ASSERT_EQ(asserted, FIDO_OK);
    // 0x05 combines user present, 0x01, and user verified, 0x04. With the PIN both bits are set;
    // without it, further down, the same mask leaves 0x01.
    EXPECT_EQ(fido_assert_flags(assertion.get(), 0) & 0x05, 0x05);
    EXPECT_EQ(verifyAssertion(assertion.get(), 0, cred.get()), FIDO_OK);
    // Without the PIN the user is present but not verified.
    auto [plain, unverified] = getAssertion(dev(), {idOf(cred.get())});
    ASSERT_EQ(plain, FIDO_OK);
    EXPECT_EQ(fido_assert_flags(unverified.get(), 0) & 0x05, 0x01);
}

// Eight wrong entries in all, split by replugs. The first three take the count from 8 to 5 and
// block until a replug, the next three take it from 5 to 2 and block again, and the last two take
// it from 2 to 0, where the PIN itself is blocked.
TEST_P(SoftKeyPinTest, ThreeMismatchesBlockUntilReplugAndEightBlockThePin) {
    ASSERT_EQ(fido_dev_set_pin(dev(), "123456", nullptr), FIDO_OK);
    EXPECT_EQ(makeCredential(dev(), {.pin = "000000"}).first, FIDO_ERR_PIN_INVALID);
    EXPECT_EQ(makeCredential(dev(), {.pin = "000000"}).first, FIDO_ERR_PIN_INVALID);
    EXPECT_EQ(makeCredential(dev(), {.pin = "000000"}).first, FIDO_ERR_PIN_AUTH_BLOCKED);
    // Even the right PIN waits for the replug.
    EXPECT_EQ(makeCredential(dev(), {.pin = "123456"}).first, FIDO_ERR_PIN_AUTH_BLOCKED);
    // Still 5: the right PIN tried during the block was neither accepted nor counted.
    EXPECT_EQ(pinRetriesOf(dev()), 5);
    replug();
    for (int retriesLeft : {4, 3}) {
        EXPECT_EQ(makeCredential(dev(), {.pin = "000000"}).first, FIDO_ERR_PIN_INVALID);
        EXPECT_EQ(pinRetriesOf(dev()), retriesLeft);
    }
    // The third mismatch in a row since the replug is answered as blocked, although two retries
    // remain.
    EXPECT_EQ(makeCredential(dev(), {.pin = "000000"}).first, FIDO_ERR_PIN_AUTH_BLOCKED);
    replug();
    EXPECT_EQ(makeCredential(dev(), {.pin = "000000"}).first, FIDO_ERR_PIN_INVALID);
    EXPECT_EQ(makeCredential(dev(), {.pin = "000000"}).first, FIDO_ERR_PIN_BLOCKED);
    EXPECT_EQ(pinRetriesOf(dev()), 0);
    // A replug lifts the temporary block but does not bring back retries, so at 0 even the right
    // PIN is refused.
    replug();
    EXPECT_EQ(makeCredential(dev(), {.pin = "123456"}).first, FIDO_ERR_PIN_BLOCKED);
}

TEST_P(SoftKeyPinTest, TheRightPinResetsTheRetries) {
    ASSERT_EQ(fido_dev_set_pin(dev(), "123456", nullptr), FIDO_OK);
    // Takes the count from 8 to 7, so the 8 read at the end shows a reset and not merely an
    // untouched counter.
    EXPECT_EQ(makeCredential(dev(), {.pin = "000000"}).first, FIDO_ERR_PIN_INVALID);
    EXPECT_EQ(makeCredential(dev(), {.pin = "123456"}).first, FIDO_OK);
    EXPECT_EQ(pinRetriesOf(dev()), 8);
}

INSTANTIATE_TEST_SUITE_P(Protocols, SoftKeyPinTest,
                         ::testing::Values(ProtocolCase{"ProtocolTwo", {2, 1}}, ProtocolCase{"ProtocolOne", {1}}),
                         [](const auto& info) { return info.param.name; });

TEST(SoftKeyForcedPinChangeTest, ThePinMustBeChangedBeforeItIsUsed) {
    SoftKeyConfig config;
    config.pin = "123456";
    config.forcePINChange = true;
    SoftKey key(config);
    SoftKeyFidoDevice device(key);
    EXPECT_EQ(makeCredential(device.get(), {.pin = "123456"}).first, FIDO_ERR_PIN_POLICY_VIOLATION);
    // Changing the PIN to the same value does not count as a change.
    EXPECT_EQ(fido_dev_set_pin(device.get(), "123456", "123456"), FIDO_ERR_PIN_POLICY_VIOLATION);
    ASSERT_EQ(fido_dev_set_pin(device.get(), "24680", "123456"), FIDO_OK);
    // The change has lifted the demand, so the new PIN now works in a ceremony.
    EXPECT_EQ(makeCredential(device.get(), {.pin = "24680"}).first, FIDO_OK);
}

class SoftKeyFingerprintTest : public ::testing::Test {
protected:
    static SoftKeyConfig configured() {
        SoftKeyConfig config;
        config.pin = "123456";
        config.fingerprintEnrolled = true;
        return config;
    }
    SoftKey key{configured()};
    SoftKeyFidoDevice device{key};
};

TEST_F(SoftKeyFingerprintTest, AMatchingFingerVerifiesTheUser) {
    // No PIN is passed although the key has one, so the verification has to come from the
    // fingerprint.
    auto [made, cred] = makeCredential(device.get(), {.verify = true});
    ASSERT_EQ(made, FIDO_OK);
    // 0x05 means that the user was both present, 0x01, and verified, 0x04.
    EXPECT_EQ(fido_cred_flags(cred.get()) & 0x05, 0x05);
    EXPECT_EQ(fido_cred_verify_self(cred.get()), FIDO_OK);
}

TEST_F(SoftKeyFingerprintTest, MismatchesCountDownToABlockedSensor) {
    key.setFingerprint(Fingerprint::mismatch);
    EXPECT_EQ(makeCredential(device.get(), {.verify = true}).first, FIDO_ERR_UV_INVALID);
    int retries = -1;
    ASSERT_EQ(fido_dev_get_uv_retry_count(device.get(), &retries), FIDO_OK);
    // One mismatch leaves 2 tries. The second mismatch is still answered as invalid, and the third
    // uses up the last try and is answered as blocked.
    EXPECT_EQ(retries, 2);
    EXPECT_EQ(makeCredential(device.get(), {.verify = true}).first, FIDO_ERR_UV_INVALID);
    EXPECT_EQ(makeCredential(device.get(), {.verify = true}).first, FIDO_ERR_UV_BLOCKED);
    // A matching finger comes too late: once blocked, the sensor is refused whatever it reads.
    key.setFingerprint(Fingerprint::match);
    EXPECT_EQ(makeCredential(device.get(), {.verify = true}).first, FIDO_ERR_UV_BLOCKED);
    // The PIN still works.
    EXPECT_EQ(makeCredential(device.get(), {.pin = "123456"}).first, FIDO_OK);
}

}  // namespace
