/*
 * Talks to the software key's CTAP2 layer in hand-built CBOR messages to check which PIN tokens it
 * honours. The fixture's helpers build on one another: sharedSecret agrees on a key, token trades
 * the encrypted PIN hash for a token, and makeCredential uses that token to authenticate a
 * registration. They share one ctap2 object, whose memory of the current token carries over
 * between calls, so the order of calls within a test matters. The suite runs with PIN protocols 1
 * and 2.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <OrvexSDKKit/testing/softkey/SoftKeyCbor.h>
#include <OrvexSDKKit/testing/softkey/SoftKeyCtap2.h>

namespace {

using namespace softkey;

// The platform's side of the PIN protocol, played by the test itself, so
// that tokens with chosen permissions can be asked for (libfido2 always asks
// for the one permission its call needs).
class SoftKeyTokenTest : public ::testing::TestWithParam<int> {
protected:
    static SoftKeyConfig configured() {
        SoftKeyConfig config;
        // Must stay the same as the PIN hashed in token(), or no token is issued.
        config.pin = "123456";
        return config;
    }
    // Members are initialised in the order they are declared, so script has to come before ctap2,
    // and random before platformKey, which draws on it.
    SoftKeyScript script;
    SoftKeyCtap2 ctap2{configured(), script};
    SeededRandom random{99};
    P256Key platformKey = P256Key::generate(random);
    SoftKeyPinProtocol protocol{GetParam()};
    Bytes clientDataHash = Bytes(32, 0x5A);

    // A message is the command byte followed directly by the CBOR map of its parameters.
    static Bytes request(std::uint8_t command, Cbor parameters) {
        Bytes out{command};
        auto body = cborEncode(parameters.get());
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }
    Bytes reply(const Bytes& message) {
        auto outcome = ctap2.handle(message);
        // When the command waits for the user, the touch is given at once, so the tests do not
        // block.
        if (auto* wait = std::get_if<UserWait>(&outcome)) return wait->finish(UserAction::touched);
        return std::get<Bytes>(outcome);
    }
    Cbor platformCose() const {
        // A COSE key under integer labels: 1 is the key type, 3 the algorithm, -1 the curve, and
        // -2 and -3 the coordinates of the point.
        return CborMapBuilder()
            .add(1, cborInteger(2))
            .add(3, cborInteger(-25))
            .add(-1, cborInteger(1))
            .add(-2, cborBytes(platformKey.x()))
            .add(-3, cborBytes(platformKey.y()))
            .build();
    }
    Bytes sharedSecret() {
        auto answer = reply(request(command::clientPIN,
                                    CborMapBuilder().add(1, cborInteger(GetParam())).add(2, cborInteger(2)).build()));
        // Byte 0 of an answer is the status, so the CBOR starts at offset 1.
        auto decoded = cborDecode(answer, 1);
        const cbor_item_t* keyAgreement = cborMapValue(decoded.get(), 1);
        auto x = platformKey.sharedX(*cborAsBytes(cborMapValue(keyAgreement, -2)),
                                     *cborAsBytes(cborMapValue(keyAgreement, -3)));
        return protocol.sharedSecret(*x);
    }
    // A token for `permissions`, bound to `rpId` when one is given.
    Bytes token(std::int64_t permissions, std::optional<std::string> rpId) {
        // Kept for the whole exchange: the secret that encrypts the PIN hash also decrypts the
        // token in the answer.
        const Bytes secret = sharedSecret();
        Bytes pinHash = sha256(std::string("123456"));
        // The protocol sends just the first 16 of the 32 bytes of the SHA-256 hash.
        pinHash.resize(16);
        CborMapBuilder parameters;
        parameters.add(1, cborInteger(GetParam()))
            .add(2, cborInteger(9))
            .add(3, platformCose())
            .add(6, cborBytes(protocol.encrypt(secret, pinHash, random)))
            .add(9, cborInteger(permissions));
        // Without a relying party the entry is left out altogether, not sent empty.
        if (rpId) parameters.add(10, cborText(*rpId));
        auto answer = reply(request(command::clientPIN, parameters.build()));
        EXPECT_EQ(answer.at(0), status::ok);
        auto decoded = cborDecode(answer, 1);
        return *protocol.decrypt(secret, *cborAsBytes(cborMapValue(decoded.get(), 2)));
    }
    std::uint8_t makeCredential(const Bytes& token, const std::string& rpId) {
        std::vector<Cbor> algorithms;
        algorithms.push_back(CborMapBuilder().add("alg", cborInteger(-7)).add("type", cborText("public-key")).build());
        // Entry 8 proves possession of the token by authenticating the client data hash with it,
        // and entry 9 names the protocol used. The caller gets the status byte alone.
        return reply(
                   request(command::makeCredential, CborMapBuilder()
                                                        .add(1, cborBytes(clientDataHash))
                                                        .add(2, CborMapBuilder().add("id", cborText(rpId)).build())
                                                        .add(3, CborMapBuilder().add("id", cborBytes({1})).build())
                                                        .add(4, cborArray(std::move(algorithms)))
                                                        .add(8, cborBytes(protocol.authenticate(token, clientDataHash)))
                                                        .add(9, cborInteger(GetParam()))
                                                        .build()))
            .at(0);
    }
};

TEST_P(SoftKeyTokenTest, ATokenServesOnlyItsPermissionsAndRelyingParty) {
    // Bit 0x01 permits making credentials; 0x02 does not, so this token fails although it names no
    // other relying party.
    EXPECT_EQ(makeCredential(token(0x02, std::nullopt), "example.com"), status::pinAuthInvalid);
    EXPECT_EQ(makeCredential(token(0x01, "other.org"), "example.com"), status::pinAuthInvalid);
    // A token without a relying party is bound to the first one it serves.
    const Bytes unbound = token(0x01, std::nullopt);
    // Must run before another token is asked for, because a new one would replace this one. The
    // first use ties it to example.com, which is why other.org is then refused.
    EXPECT_EQ(makeCredential(unbound, "example.com"), status::ok);
    EXPECT_EQ(makeCredential(unbound, "other.org"), status::pinAuthInvalid);
    EXPECT_EQ(makeCredential(token(0x01, "example.com"), "example.com"), status::ok);
}

TEST_P(SoftKeyTokenTest, ANewTokenReplacesTheOldOne) {
    const Bytes first = token(0x01, std::nullopt);
    // The returned token is not needed; issuing it is what ends the first. That one had the right
    // permission and no relying party, so its refusal comes from being replaced.
    token(0x01, std::nullopt);
    EXPECT_EQ(makeCredential(first, "example.com"), status::pinAuthInvalid);
}

INSTANTIATE_TEST_SUITE_P(Protocols, SoftKeyTokenTest, ::testing::Values(1, 2),
                         [](const auto& info) { return "Protocol" + std::to_string(info.param); });

}  // namespace
