/*
 * Runs the CTAP2 commands of a software key for tests, from raw request bytes to status byte and
 * CBOR reply. handle() decodes and dispatches; makeCredential and getAssertion first check the
 * whole request, then pack the remaining work into a closure that runs at once or is handed back
 * as a UserWait until the user acts. Keys, IDs and secrets come from one seeded random source, so
 * the order of draws shapes the results. An assertion with several matches queues the others for
 * getNextAssertion, and another dispatched command drops that queue. Large-blob writes gather in a
 * buffer and replace the stored array only when complete and intact.
 */
#include <OrvexSDKKit/testing/softkey/SoftKeyCtap2.h>

#include <algorithm>

namespace softkey {

namespace {

namespace flag {
// Bits of the flags byte in the authenticator data. They are combined with OR, so a verified new
// credential with extension outputs carries 0x01 | 0x04 | 0x40 | 0x80 = 0xC5.
constexpr std::uint8_t userPresent = 0x01, userVerified = 0x04, attestedData = 0x40, extensionData = 0x80;
}

// Fragments of the large-blob storage: the message size less room for the
// command around it.
constexpr std::size_t maxMessageSize = 1200, maxLargeBlobFragment = maxMessageSize - 64;

// Keeps the first 16 bytes of the SHA-256 digest. The initial array and the check at the end of a
// write both use this, so the two must agree on the length.
Bytes truncatedDigest(const Bytes& data) {
    Bytes digest = sha256(data);
    digest.resize(16);
    return digest;
}

// The empty array with its digest, as a key starts out.
Bytes emptyLargeBlobArray() {
    // 0x80 is the CBOR encoding of an empty array. With the 16 digest bytes this makes 17 bytes,
    // which is also the smallest length that largeBlobs accepts for a write.
    Bytes array{0x80};
    const auto digest = truncatedDigest(array);
    array.insert(array.end(), digest.begin(), digest.end());
    return array;
}

// Lowest byte first, as the message authenticated for a large-blob write needs its offset: 1136
// (0x470) becomes 70 04 00 00. The counter in the authenticator data uses bigEndian32 instead, so
// the two are not interchangeable.
Bytes littleEndian32(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

// A successful reply is the status byte followed directly by the encoded map. Failures go through
// statusReply and carry no map.
Bytes ok(const Cbor& map) {
    Bytes out{status::ok};
    auto body = cborEncode(map.get());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Takes `a` by value so that callers can move a buffer in and have it extended, while a caller
// that passes an lvalue, such as authData before signing, keeps its own copy unchanged.
Bytes append(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Highest byte first, as the signature counter is laid out: 258 becomes 00 00 01 02.
Bytes bigEndian32(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

// The credential IDs of an exclude or allow list; nothing when it is malformed.
std::optional<std::vector<Bytes>> descriptorIds(const cbor_item_t* list) {
    std::vector<Bytes> ids;
    // An absent list is valid and gives no IDs. Callers that must tell an absent list from an
    // empty one have to look at the request itself, as getAssertion does.
    if (!list) return ids;
    if (!cbor_isa_array(list)) return std::nullopt;
    for (std::size_t i = 0; i < cbor_array_size(list); ++i) {
        // cbor_array_get returns a new reference, so the item is handed to a Cbor instead of being
        // held as a raw pointer.
        Cbor entry(cbor_array_get(list, i));
        auto id = cborAsBytes(cborMapValue(entry.get(), std::string("id")));
        auto type = cborAsText(cborMapValue(entry.get(), std::string("type")));
        // One entry without a byte-string ID or a text type makes the whole list malformed. An
        // entry of an unknown type is well-formed and is just left out of the result.
        if (!id || !type) return std::nullopt;
        if (*type == "public-key") ids.push_back(*id);
    }
    return ids;
}

// Maps a wait that did not end in a touch to its status. Everything except a refusal counts as a
// timeout, so callers must deal with UserAction::touched first.
Bytes waitFailure(UserAction action) {
    return statusReply(action == UserAction::refused ? status::operationDenied : status::userActionTimeout);
}

}  // namespace

// Members are initialised in the order the class declares them, and later ones build on earlier
// ones: random_ and store_ read config_, because the parameter has been moved from by then, and
// clientPin_ is given config_ and random_. The script is held by reference and must outlive this
// object.
SoftKeyCtap2::SoftKeyCtap2(SoftKeyConfig config, SoftKeyScript& script)
    : config_(std::move(config)),
      script_(script),
      random_(config_.seed),
      store_(config_.maxDiscoverableCredentials),
      clientPin_(config_, random_, script_.fingerprint),
      largeBlobArray_(emptyLargeBlobArray()) {}

// Drops the assertions waiting for getNextAssertion, so a sequence cannot go on across a restart.
// The credential store and the stored large-blob array are kept, and random_ continues from its
// current counter instead of starting again from the seed.
void SoftKeyCtap2::powerCycle() {
    clientPin_.powerCycle();
    nextAssertions_.clear();
}

// Order matters here: malformed requests are answered first, then the command is recorded, then a
// scripted status may replace the real answer, and only then does the command run. A malformed
// request is therefore neither recorded nor does it use up the scripted status.
Outcome SoftKeyCtap2::handle(const Bytes& request) {
    if (request.empty()) return statusReply(status::invalidLength);
    const std::uint8_t commandByte = request[0];
    Cbor parameters;
    // A request of one byte has no parameters, and `parameters` stays empty. Commands that need
    // them check for that in the switch below. Decoding starts at index 1 to skip the command
    // byte.
    if (request.size() > 1) {
        parameters = cborDecode(request, 1);
        if (!parameters) return statusReply(status::invalidCbor);
        if (!cbor_isa_map(parameters.get())) return statusReply(status::cborUnexpectedType);
    }
    SeenCommand seen{commandByte, std::nullopt};
    if (commandByte == command::clientPIN)
        if (auto sub = cborAsInteger(cborMapValue(parameters.get(), 2)))
            seen.pinSubCommand = static_cast<std::uint8_t>(*sub);
    // Recorded before the scripted status is looked at, so tests also see the commands that were
    // answered from the script.
    script_.seen.push_back(seen);

    // A status set for one command stays pending while other commands pass. Once it is used, both
    // fields are reset, so it answers a single command. Returning here also leaves the queue of
    // next assertions as it was.
    if (script_.nextStatus && (!script_.nextStatusFor || *script_.nextStatusFor == commandByte)) {
        const auto answer = *script_.nextStatus;
        script_.nextStatus.reset();
        script_.nextStatusFor.reset();
        return statusReply(answer);
    }
    // getNextAssertion only continues the getAssertion directly before it. Another command that
    // gets this far ends the sequence, even one that the switch then rejects as unknown.
    if (commandByte != command::getNextAssertion) nextAssertions_.clear();
    switch (commandByte) {
        case command::getInfo: return getInfo();
        case command::makeCredential:
            if (!parameters) return statusReply(status::missingParameter);
            return makeCredential(parameters.get());
        case command::getAssertion:
            if (!parameters) return statusReply(status::missingParameter);
            return getAssertion(parameters.get());
        case command::getNextAssertion: return getNextAssertion();
        case command::largeBlobs:
            if (!parameters) return statusReply(status::missingParameter);
            return largeBlobs(parameters.get());
        case command::clientPIN:
            if (!parameters) return statusReply(status::missingParameter);
            return clientPin_.handle(parameters.get());
        default: return statusReply(status::invalidCommand);
    }
}

// Builds the reply from the configuration and the current PIN and fingerprint state, so the answer
// can change after a PIN is set or a finger is enrolled.
Bytes SoftKeyCtap2::getInfo() const {
    std::vector<Cbor> versions, extensions;
    for (const auto& version : config_.versions) versions.push_back(cborText(version));
    for (const auto& extension : config_.extensions) extensions.push_back(cborText(extension));
    CborMapBuilder options;
    options.add("rk", cborBool(config_.residentKeys)).add("up", cborBool(true));
    // Three states are reported: no entry means that PINs are not supported, false means supported
    // but not set, and true means set. The uv option below follows the same pattern for
    // fingerprints.
    if (clientPin_.isPinSupported()) options.add("clientPin", cborBool(clientPin_.isPinSet()));
    if (clientPin_.hasBuiltInVerification()) options.add("uv", cborBool(clientPin_.isFingerprintEnrolled()));
    const bool ctap21 = std::find(config_.versions.begin(), config_.versions.end(), "FIDO_2_1") !=
                        config_.versions.end();
    if (ctap21 && (clientPin_.isPinSupported() || clientPin_.hasBuiltInVerification()))
        options.add("pinUvAuthToken", cborBool(true));
    // A maximum of zero turns the large-blob storage off. The option and the size entry are then
    // both left out, and largeBlobs answers invalidCommand.
    if (config_.maxSerializedLargeBlobArray) options.add("largeBlobs", cborBool(true));
    std::vector<Cbor> protocols;
    for (auto protocol : config_.pinUvAuthProtocols)
        protocols.push_back(cborInteger(static_cast<std::int64_t>(protocol)));
    CborMapBuilder info;
    info.add(1, cborArray(std::move(versions)));
    if (!extensions.empty()) info.add(2, cborArray(std::move(extensions)));
    info.add(3, cborBytes(Bytes(config_.aaguid.begin(), config_.aaguid.end())))
        .add(4, options.build())
        .add(5, cborInteger(static_cast<std::int64_t>(maxMessageSize)));
    if (!protocols.empty()) info.add(6, cborArray(std::move(protocols)));
    if (config_.maxSerializedLargeBlobArray)
        info.add(0x0B, cborInteger(static_cast<std::int64_t>(config_.maxSerializedLargeBlobArray)));
    if (ctap21) {
        info.add(0x0C, cborBool(clientPin_.forcePINChange()))
            .add(0x0D, cborInteger(static_cast<std::int64_t>(clientPin_.minPINLength())));
    }
    if (config_.supports("credBlob")) info.add(0x0F, cborInteger(static_cast<std::int64_t>(config_.maxCredBlobLength)));
    return ok(info.build());
}

// Lays out 32 bytes of RP ID hash, one flags byte and four counter bytes, 37 in all, followed by
// `attested`. The caller passes in that last part whatever follows the counter, be it credential
// data, extension outputs or both, and must set the matching flag bits itself.
Bytes SoftKeyCtap2::authenticatorData(const std::string& rpId, std::uint8_t flags, std::uint32_t counter,
                                      const Bytes& attested) const {
    Bytes data = sha256(rpId);
    data.push_back(flags);
    data = append(std::move(data), bigEndian32(counter));
    return append(std::move(data), attested);
}

// Decides how the user is verified without asking for any action. A pinUvAuthParam takes
// precedence, and the uv option is then not looked at. With neither, the default result is
// returned: status ok and not verified. Callers must check `status` before the other fields, since
// a failed token check still fills in the UV flag.
SoftKeyCtap2::Verification SoftKeyCtap2::verifyUser(const cbor_item_t* request, std::int64_t paramKey,
                                                    const Bytes& clientDataHash, std::uint8_t permission,
                                                    const std::string& rpId, bool uvOption) {
    // The protocol version follows the pinUvAuthParam in both commands.
    if (auto param = cborAsBytes(cborMapValue(request, paramKey))) {
        // The protocol is read from the key after the param: makeCredential passes 8, so it is
        // read from 9, and getAssertion passes 6, so it is read from 7.
        auto check = clientPin_.checkToken(cborMapValue(request, paramKey + 1), *param, clientDataHash, permission,
                                           rpId);
        return {check.status, flag::userVerified, check.userPresent, false};
    }
    if (!uvOption) return {};
    if (!clientPin_.isFingerprintEnrolled()) return {status::invalidOption};
    // The UV flag is set here before the finger has been read. The caller's closure must run
    // verifyFingerprint when fingerprintNeeded is set, and fail if that fails, or the reply would
    // claim a verification that did not happen.
    return {status::ok, flag::userVerified, false, true};
}

// Checks the request in full before asking for a touch, so malformed or unsupported input is
// answered at once. Whatever changes the key, from drawing random bytes to storing the credential,
// happens in `finish`.
Outcome SoftKeyCtap2::makeCredential(const cbor_item_t* request) {
    auto clientDataHash = cborAsBytes(cborMapValue(request, 1));
    const cbor_item_t* rp = cborMapValue(request, 2);
    const cbor_item_t* user = cborMapValue(request, 3);
    const cbor_item_t* algorithms = cborMapValue(request, 4);
    if (!clientDataHash || !rp || !user || !algorithms) return statusReply(status::missingParameter);
    auto rpId = cborAsText(cborMapValue(rp, std::string("id")));
    auto userId = cborAsBytes(cborMapValue(user, std::string("id")));
    if (!rpId || !userId || !cbor_isa_array(algorithms)) return statusReply(status::cborUnexpectedType);
    bool es256 = false;
    for (std::size_t i = 0; i < cbor_array_size(algorithms); ++i) {
        Cbor entry(cbor_array_get(algorithms, i));
        // Comparing an empty optional with a value gives false, so entries with a missing or
        // wrongly typed field are passed over and do not fail the request. One matching entry
        // anywhere in the list is enough, because P-256 with ES256 is the only algorithm offered.
        if (cborAsInteger(cborMapValue(entry.get(), std::string("alg"))) == -7 &&
            cborAsText(cborMapValue(entry.get(), std::string("type"))) == "public-key")
            es256 = true;
    }
    if (!es256) return statusReply(status::unsupportedAlgorithm);
    auto excluded = descriptorIds(cborMapValue(request, 5));
    if (!excluded) return statusReply(status::cborUnexpectedType);

    const cbor_item_t* options = cborMapValue(request, 7);
    const bool rk = cborAsBool(cborMapValue(options, std::string("rk"))).value_or(false);
    const bool uvOption = cborAsBool(cborMapValue(options, std::string("uv"))).value_or(false);
    // Only an explicit up=false is refused. An absent option is an empty optional, which does not
    // compare equal to false.
    if (cborAsBool(cborMapValue(options, std::string("up"))) == false) return statusReply(status::invalidOption);
    if (rk && !config_.residentKeys) return statusReply(status::unsupportedOption);

    // Extensions the key does not process are ignored, as a key does.
    struct Requested {
        bool hmacSecret = false;
        // Zero means that credProtect was not requested. The accepted levels are 1 to 3, so zero
        // cannot clash with a real one.
        std::uint8_t protection = 0;
        std::optional<Bytes> credBlob;
        bool largeBlobKey = false;
        bool minPinLength = false;
    } asked;
    if (const cbor_item_t* extensions = cborMapValue(request, 6)) {
        if (!cbor_isa_map(extensions)) return statusReply(status::cborUnexpectedType);
        auto input = [extensions](const char* name) { return cborMapValue(extensions, std::string(name)); };
        if (config_.supports("hmac-secret")) asked.hmacSecret = cborAsBool(input("hmac-secret")).value_or(false);
        if (config_.supports("credProtect"))
            if (auto level = cborAsInteger(input("credProtect"))) {
                if (*level < 1 || *level > 3) return statusReply(status::invalidParameter);
                asked.protection = static_cast<std::uint8_t>(*level);
            }
        if (config_.supports("credBlob")) asked.credBlob = cborAsBytes(input("credBlob"));
        if (config_.supports("largeBlobKey"))
            if (auto wanted = cborAsBool(input("largeBlobKey"))) {
                // Only a discoverable credential has a large blob.
                if (!*wanted || !rk) return statusReply(status::invalidOption);
                asked.largeBlobKey = true;
            }
        if (config_.supports("minPinLength")) asked.minPinLength = cborAsBool(input("minPinLength")).value_or(false);
    }

    auto verification = verifyUser(request, 8, *clientDataHash, permission::makeCredential, *rpId, uvOption);
    if (verification.status != status::ok) return statusReply(verification.status);
    // Once a PIN is set, a credential cannot be made without user verification. The platform
    // learns from this status that it has to get a token first.
    if (!verification.verified && clientPin_.isPinSet()) return statusReply(status::puatRequired);
    const std::uint8_t flags = flag::userPresent | flag::attestedData | verification.verified;
    const bool presenceGiven = verification.presenceGiven;
    const bool fingerprintNeeded = verification.fingerprintNeeded;

    // The result is only noted here. `finish` reports an excluded credential after the touch, so
    // the platform does not learn that it exists without the user taking part.
    const bool isExcluded = std::any_of(excluded->begin(), excluded->end(),
                                        [&](const Bytes& id) { return store_.find(*rpId, id) != nullptr; });
    // The two empty braces are the ID and the key pair, which `finish` fills in once the user has
    // agreed.
    StoredCredential credential{{},
                                *rpId,
                                *userId,
                                cborAsText(cborMapValue(user, std::string("name"))),
                                cborAsText(cborMapValue(user, std::string("displayName"))),
                                {},
                                rk,
                                0};
    // May run long after handle() has returned and freed the decoded request, so it captures
    // copies and keeps no pointers into the CBOR. It does capture `this`, so the key must outlive
    // the wait. It is mutable because it completes the captured credential.
    auto finish = [this, isExcluded, fingerprintNeeded, flags, asked, credential = std::move(credential),
                   clientDataHash = *clientDataHash](UserAction action) mutable -> Bytes {
        if (action != UserAction::touched) return waitFailure(action);
        if (isExcluded) return statusReply(status::credentialExcluded);
        if (fingerprintNeeded)
            if (auto verified = clientPin_.verifyFingerprint(); verified != status::ok) return statusReply(verified);
        // The order of the draws from random_ is part of the repeatable behaviour: ID, key pair,
        // the two hmac-secret values, then the large-blob key. Moving one of them changes the
        // values a given seed produces from there on.
        credential.id = random_.bytes(32);
        credential.key = P256Key::generate(random_);
        auto coseKey = CborMapBuilder()
                           .add(1, cborInteger(2))
                           .add(3, cborInteger(-7))
                           .add(-1, cborInteger(1))
                           .add(-2, cborBytes(credential.key.x()))
                           .add(-3, cborBytes(credential.key.y()))
                           .build();
        Bytes attested(config_.aaguid.begin(), config_.aaguid.end());
        // The ID length takes two bytes, highest first, so 32 is written as 00 20. The ID and the
        // COSE public key follow without further framing.
        attested.push_back(static_cast<std::uint8_t>(credential.id.size() >> 8));
        attested.push_back(static_cast<std::uint8_t>(credential.id.size()));
        attested = append(append(std::move(attested), credential.id), cborEncode(coseKey.get()));
        CborMapBuilder outputs;
        std::size_t outputCount = 0;
        if (asked.hmacSecret) {
            // Two separate secrets, so that the same salt gives different outputs with and without
            // user verification. assertionReply picks one by the UV flag.
            credential.credRandomWithUV = random_.bytes(32);
            credential.credRandomWithoutUV = random_.bytes(32);
            outputs.add("hmac-secret", cborBool(true));
            ++outputCount;
        }
        if (asked.protection) {
            credential.protection = asked.protection;
            outputs.add("credProtect", cborInteger(asked.protection));
            ++outputCount;
        }
        if (asked.credBlob) {
            // A blob that is too long does not fail the command. The credential is made without
            // it, and the output false tells the platform.
            const bool stored = asked.credBlob->size() <= config_.maxCredBlobLength;
            if (stored) credential.credBlob = *asked.credBlob;
            outputs.add("credBlob", cborBool(stored));
            ++outputCount;
        }
        const auto& listed = config_.minPinLengthRPIDs;
        // The minimum PIN length is disclosed only to RP IDs on the configured list. For others
        // the output is left out and the command still succeeds.
        if (asked.minPinLength && std::find(listed.begin(), listed.end(), credential.rpId) != listed.end()) {
            outputs.add("minPinLength", cborInteger(static_cast<std::int64_t>(clientPin_.minPINLength())));
            ++outputCount;
        }
        // Not counted as an output, because the key is returned as entry 5 of the reply and not
        // inside the signed authenticator data.
        if (asked.largeBlobKey) credential.largeBlobKey = random_.bytes(32);
        // The map is appended only when it has entries, and the same count sets the extension flag
        // below. The two must stay in step, or a parser would misread the end of the data.
        if (outputCount) attested = append(std::move(attested), cborEncode(outputs.build().get()));
        const std::uint8_t allFlags = flags | (outputCount ? flag::extensionData : 0);
        auto authData = authenticatorData(credential.rpId, allFlags, credential.signCount, attested);
        CborMapBuilder statement;
        std::string format = "none";
        if (config_.attestation == AttestationFormat::packed) {
            format = "packed";
            // The new credential signs its own attestation, over the authenticator data followed
            // by the client data hash. With the format "none" the statement stays an empty map.
            statement.add("alg", cborInteger(-7))
                .add("sig", cborBytes(credential.key.sign(append(authData, clientDataHash))));
        }
        // Stored last, when each field has its final value, and before the reply is built, so that
        // a full store never leads to a success answer for a credential that was not kept.
        if (!store_.add(credential)) return statusReply(status::keyStoreFull);
        CborMapBuilder reply;
        reply.add(1, cborText(format)).add(2, cborBytes(authData)).add(3, statement.build());
        if (!credential.largeBlobKey.empty()) reply.add(5, cborBytes(credential.largeBlobKey));
        return ok(reply.build());
    };
    // A token that already carries user presence saves a second touch, except for an excluded
    // credential, which still waits for one before it is reported.
    if (presenceGiven && !isExcluded) return finish(UserAction::touched);
    return UserWait{fingerprintNeeded ? UserWait::Kind::verification : UserWait::Kind::presence, std::move(finish)};
}

// Picks the matching credentials before any wait and takes a snapshot of the request in each
// Assertion, so that assertionReply can later answer without the CBOR. The reply itself is made in
// `finish`.
Outcome SoftKeyCtap2::getAssertion(const cbor_item_t* request) {
    auto rpId = cborAsText(cborMapValue(request, 1));
    auto clientDataHash = cborAsBytes(cborMapValue(request, 2));
    if (!rpId || !clientDataHash) return statusReply(status::missingParameter);
    auto allowed = descriptorIds(cborMapValue(request, 3));
    if (!allowed) return statusReply(status::cborUnexpectedType);
    const cbor_item_t* options = cborMapValue(request, 5);
    const bool up = cborAsBool(cborMapValue(options, std::string("up"))).value_or(true);
    const bool uvOption = cborAsBool(cborMapValue(options, std::string("uv"))).value_or(false);

    std::optional<HmacSecret> hmacSecret;
    bool credBlob = false, largeBlobKey = false;
    if (const cbor_item_t* extensions = cborMapValue(request, 4)) {
        if (!cbor_isa_map(extensions)) return statusReply(status::cborUnexpectedType);
        auto input = [extensions](const char* name) { return cborMapValue(extensions, std::string(name)); };
        if (const cbor_item_t* salted = input("hmac-secret"); salted && config_.supports("hmac-secret")) {
            // Returns either a status or the agreed protocol and shared secret. The secret is kept
            // in HmacSecret, because assertionReply encrypts the outputs with it.
            auto agreement = clientPin_.agree(cborMapValue(salted, 1), cborMapValue(salted, 4));
            if (auto* failed = std::get_if<std::uint8_t>(&agreement)) return statusReply(*failed);
            auto& agreed = std::get<SoftKeyClientPin::Agreement>(agreement);
            auto saltEnc = cborAsBytes(cborMapValue(salted, 2));
            auto saltAuth = cborAsBytes(cborMapValue(salted, 3));
            if (!saltEnc || !saltAuth) return statusReply(status::missingParameter);
            // The salts are authenticated before they are decrypted. Their length is checked after
            // decryption to be 32 or 64 bytes, which the loop in assertionReply relies on when it
            // steps through them by 32.
            if (!agreed.protocol.verify(agreed.secret, *saltEnc, *saltAuth)) return statusReply(status::pinAuthInvalid);
            auto salts = agreed.protocol.decrypt(agreed.secret, *saltEnc);
            if (!salts || (salts->size() != 32 && salts->size() != 64)) return statusReply(status::invalidLength);
            hmacSecret = HmacSecret{agreed.protocol, agreed.secret, *salts};
        }
        if (config_.supports("credBlob")) credBlob = cborAsBool(input("credBlob")).value_or(false);
        if (config_.supports("largeBlobKey"))
            if (auto wanted = cborAsBool(input("largeBlobKey"))) {
                if (!*wanted) return statusReply(status::invalidOption);
                largeBlobKey = true;
            }
    }

    auto verification = verifyUser(request, 6, *clientDataHash, permission::getAssertion, *rpId, uvOption);
    if (verification.status != status::ok) return statusReply(verification.status);
    // With up=false the presence bit stays clear, so the signed data does not claim a touch that
    // was never asked for.
    const std::uint8_t flags = (up ? flag::userPresent : 0) | verification.verified;
    const bool presenceGiven = verification.presenceGiven;
    const bool fingerprintNeeded = verification.fingerprintNeeded;

    // credProtect: level 2 hides a credential from a request that does not
    // name it, level 3 from every request without user verification.
    const bool verified = verification.verified != 0;
    auto visible = [verified](const StoredCredential& credential, bool named) {
        return verified || credential.protection == 1 || (credential.protection == 2 && named);
    };
    std::vector<Assertion> found;
    // Whether a list was sent decides, not what it yields. A list with only unknown types must
    // find nothing and not fall back to the discoverable credentials.
    const bool fromAllowList = cborMapValue(request, 3) != nullptr;
    if (fromAllowList) {
        for (const auto& id : *allowed)
            if (auto* credential = store_.find(*rpId, id); credential && visible(*credential, true)) {
                found.push_back(
                    {id, *rpId, *clientDataHash, flags, false, std::nullopt, hmacSecret, credBlob, largeBlobKey});
                // One assertion answers an allow list: the first ID in request order that is
                // stored and visible. No count is set and nothing is queued.
                break;
            }
    } else {
        for (auto* credential : store_.discoverable(*rpId))
            if (visible(*credential, false))
                found.push_back({credential->id, *rpId, *clientDataHash, flags, true, std::nullopt, hmacSecret,
                                 credBlob, largeBlobKey});
        // Only the first reply carries the count, and only when there is a choice. With three
        // matches it says 3, and two stay queued for getNextAssertion.
        if (found.size() > 1) found.front().numberOfCredentials = found.size();
    }
    if (found.empty()) return statusReply(status::noCredentials);

    auto finish = [this, fingerprintNeeded, found = std::move(found)](UserAction action) -> Bytes {
        if (action != UserAction::touched) return waitFailure(action);
        if (fingerprintNeeded)
            if (auto verified = clientPin_.verifyFingerprint(); verified != status::ok) return statusReply(verified);
        // Queued only after the touch and the fingerprint check, so a refused or failed request
        // leaves nothing for getNextAssertion. `found` is known not to be empty here, which makes
        // begin() + 1 valid.
        nextAssertions_.assign(found.begin() + 1, found.end());
        return assertionReply(found.front());
    };
    // Without a presence request nobody has to touch the key, so the closure runs at once as if
    // touched. The fingerprint check inside it still applies when uv was asked for.
    if (!up || presenceGiven) return finish(UserAction::touched);
    return UserWait{fingerprintNeeded ? UserWait::Kind::verification : UserWait::Kind::presence, std::move(finish)};
}

// Needs no new touch: the queued assertion holds the flags and inputs of the getAssertion that
// created it. It is taken off the queue before the reply is made, so a failed reply is not
// repeated.
Bytes SoftKeyCtap2::getNextAssertion() {
    if (nextAssertions_.empty()) return statusReply(status::notAllowed);
    auto next = nextAssertions_.front();
    nextAssertions_.pop_front();
    return assertionReply(next);
}

Bytes SoftKeyCtap2::assertionReply(const Assertion& assertion) {
    // The credential is looked up again by ID, because an Assertion holds no pointer into the
    // store. The pointer found here leads to the stored entry, so the counter change below lasts.
    auto* credential = store_.find(assertion.rpId, assertion.credentialId);
    if (!credential) return statusReply(status::noCredentials);
    // Raised before the authenticator data is built, so the signed value is the new one. Each
    // reply counts, including those to getNextAssertion.
    ++credential->signCount;
    CborMapBuilder outputs;
    std::size_t outputCount = 0;
    if (assertion.credBlob) {
        outputs.add("credBlob", cborBytes(credential->credBlob));
        ++outputCount;
    }
    // A credential made without hmac-secret has no such values, and the output is then left out
    // without an error.
    if (assertion.hmacSecret && !credential->credRandomWithUV.empty()) {
        const auto& input = *assertion.hmacSecret;
        const Bytes& credRandom = (assertion.flags & flag::userVerified) ? credential->credRandomWithUV
                                                                         : credential->credRandomWithoutUV;
        Bytes results;
        // One HMAC of 32 bytes per salt, joined in order: 64 bytes of salts are read at 0 and 32
        // and give 64 bytes of output.
        for (std::size_t at = 0; at < input.salts.size(); at += 32)
            results = append(std::move(results),
                             hmacSha256(credRandom, Bytes(input.salts.begin() + static_cast<std::ptrdiff_t>(at),
                                                          input.salts.begin() + static_cast<std::ptrdiff_t>(at + 32))));
        outputs.add("hmac-secret", cborBytes(input.protocol.encrypt(input.secret, results, random_)));
        ++outputCount;
    }
    const Bytes extensionOutputs = outputCount ? cborEncode(outputs.build().get()) : Bytes{};
    const std::uint8_t flags = assertion.flags | (outputCount ? flag::extensionData : 0);
    auto authData = authenticatorData(assertion.rpId, flags, credential->signCount, extensionOutputs);
    // Signs exactly the bytes sent as entry 2, followed by the client data hash. The flags,
    // counter and extension outputs must be final by this point.
    auto signature = credential->key.sign(append(authData, assertion.clientDataHash));
    CborMapBuilder reply;
    reply.add(1, CborMapBuilder().add("id", cborBytes(credential->id)).add("type", cborText("public-key")).build())
        .add(2, cborBytes(authData))
        .add(3, cborBytes(signature));
    // User details are sent only for credentials found without an allow list, where the platform
    // does not yet know the account. Name and display name also need user verification, so without
    // it only the user ID is given.
    if (assertion.withUser) {
        CborMapBuilder user;
        user.add("id", cborBytes(credential->userId));
        if (assertion.flags & flag::userVerified) {
            if (credential->userName) user.add("name", cborText(*credential->userName));
            if (credential->userDisplayName) user.add("displayName", cborText(*credential->userDisplayName));
        }
        reply.add(4, user.build());
    }
    if (assertion.numberOfCredentials)
        reply.add(5, cborInteger(static_cast<std::int64_t>(*assertion.numberOfCredentials)));
    if (assertion.largeBlobKey && !credential->largeBlobKey.empty()) reply.add(7, cborBytes(credential->largeBlobKey));
    return ok(reply.build());
}

// authenticatorLargeBlobs: reads in fragments, and writes in fragments that
// are stored only once the whole array with its digest has arrived.
Bytes SoftKeyCtap2::largeBlobs(const cbor_item_t* request) {
    if (!config_.maxSerializedLargeBlobArray) return statusReply(status::invalidCommand);
    auto get = cborAsInteger(cborMapValue(request, 1));
    auto set = cborAsBytes(cborMapValue(request, 2));
    auto offset = cborAsInteger(cborMapValue(request, 3));
    // Exactly one of get and set must be present: the comparison is true both when neither is
    // there and when both are.
    if (!offset || *offset < 0 || get.has_value() == set.has_value()) return statusReply(status::invalidParameter);
    const auto at = static_cast<std::size_t>(*offset);
    if (get) {
        if (*get < 0 || static_cast<std::size_t>(*get) > maxLargeBlobFragment)
            return statusReply(status::invalidLength);
        // An offset equal to the size is allowed and gives an empty fragment, which marks the end
        // for a reader. Past the start of the tail, std::min shortens the count: 100 bytes asked
        // at offset 10 of a 17-byte array give 7.
        if (at > largeBlobArray_.size()) return statusReply(status::invalidParameter);
        const auto count = std::min(static_cast<std::size_t>(*get), largeBlobArray_.size() - at);
        const auto from = largeBlobArray_.begin() + static_cast<std::ptrdiff_t>(at);
        return ok(CborMapBuilder().add(1, cborBytes(Bytes(from, from + static_cast<std::ptrdiff_t>(count)))).build());
    }
    if (set->size() > maxLargeBlobFragment) return statusReply(status::invalidLength);
    // The fragment at offset 0 starts a write, states the whole length and discards an unfinished
    // one. Later fragments must continue exactly where the last ended: an array of 1500 bytes can
    // arrive as 1136 bytes at 0 and 364 at 1136.
    if (at == 0) {
        auto length = cborAsInteger(cborMapValue(request, 4));
        if (!length) return statusReply(status::invalidParameter);
        if (static_cast<std::size_t>(*length) > config_.maxSerializedLargeBlobArray)
            return statusReply(status::largeBlobStorageFull);
        if (*length < 17) return statusReply(status::invalidParameter);
        largeBlobWrite_.clear();
        largeBlobWriteLength_ = static_cast<std::size_t>(*length);
    } else if (!largeBlobWriteLength_ || at != largeBlobWrite_.size()) {
        return statusReply(status::invalidSequence);
    }
    const bool protectedKey = clientPin_.isPinSet() || clientPin_.isFingerprintEnrolled();
    if (auto param = cborAsBytes(cborMapValue(request, 5))) {
        // The token authenticates 32 bytes of 0xff, the command byte, a zero byte, the offset and
        // the hash of this fragment, 70 bytes in all. Covering the offset ties the proof to this
        // position, so each fragment needs its own.
        Bytes message(32, 0xff);
        message.push_back(command::largeBlobs);
        message.push_back(0x00);
        message = append(append(std::move(message), littleEndian32(static_cast<std::uint32_t>(at))), sha256(*set));
        // Large blobs belong to no single RP, so no RP ID is given to the token check.
        auto check = clientPin_.checkToken(cborMapValue(request, 6), *param, message, permission::largeBlobWrite,
                                           std::nullopt);
        if (check.status != status::ok) return statusReply(check.status);
    } else if (protectedKey) {
        return statusReply(status::puatRequired);
    }
    // A fragment that would run past the announced length is refused before it is appended, so the
    // bytes gathered so far stay as they were.
    if (at + set->size() > *largeBlobWriteLength_) return statusReply(status::invalidParameter);
    largeBlobWrite_ = append(std::move(largeBlobWrite_), *set);
    if (largeBlobWrite_.size() < *largeBlobWriteLength_) return statusReply(status::ok);
    // The announced length is at least 17, so there are always 16 digest bytes to split off here,
    // with at least one byte of body before them.
    const auto bodyEnd = largeBlobWrite_.end() - 16;
    const Bytes body(largeBlobWrite_.begin(), bodyEnd);
    // Reset before the digest check, so that the write is over whichever way the check goes. After
    // a mismatch the next write has to start at offset 0, and the old array remains stored.
    largeBlobWriteLength_.reset();
    if (!sameBytes(truncatedDigest(body), Bytes(bodyEnd, largeBlobWrite_.end())))
        return statusReply(status::integrityFailure);
    largeBlobArray_ = std::move(largeBlobWrite_);
    largeBlobWrite_.clear();
    return statusReply(status::ok);
}

}  // namespace softkey
