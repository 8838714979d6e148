#include <OrvexSDKKit/testing/softkey/SoftKeyCtap2.h>

#include <algorithm>

namespace softkey {

namespace {

namespace flag {
constexpr std::uint8_t userPresent = 0x01, userVerified = 0x04, attestedData = 0x40;
}

Bytes ok(const Cbor& map) {
    Bytes out{status::ok};
    auto body = cborEncode(map.get());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes append(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes bigEndian32(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

// The credential IDs of an exclude or allow list; nothing when it is malformed.
std::optional<std::vector<Bytes>> descriptorIds(const cbor_item_t* list) {
    std::vector<Bytes> ids;
    if (!list) return ids;
    if (!cbor_isa_array(list)) return std::nullopt;
    for (std::size_t i = 0; i < cbor_array_size(list); ++i) {
        Cbor entry(cbor_array_get(list, i));
        auto id = cborAsBytes(cborMapValue(entry.get(), std::string("id")));
        auto type = cborAsText(cborMapValue(entry.get(), std::string("type")));
        if (!id || !type) return std::nullopt;
        if (*type == "public-key") ids.push_back(*id);
    }
    return ids;
}

Bytes waitFailure(UserAction action) {
    return statusReply(action == UserAction::refused ? status::operationDenied : status::userActionTimeout);
}

}  // namespace

SoftKeyCtap2::SoftKeyCtap2(SoftKeyConfig config, SoftKeyScript& script)
    : config_(std::move(config)),
      script_(script),
      random_(config_.seed),
      store_(config_.maxDiscoverableCredentials),
      clientPin_(config_, random_, script_.fingerprint) {}

void SoftKeyCtap2::powerCycle() {
    clientPin_.powerCycle();
    nextAssertions_.clear();
}

Outcome SoftKeyCtap2::handle(const Bytes& request) {
    if (request.empty()) return statusReply(status::invalidLength);
    const std::uint8_t commandByte = request[0];
    Cbor parameters;
    if (request.size() > 1) {
        parameters = cborDecode(request, 1);
        if (!parameters) return statusReply(status::invalidCbor);
        if (!cbor_isa_map(parameters.get())) return statusReply(status::cborUnexpectedType);
    }
    SeenCommand seen{commandByte, std::nullopt};
    if (commandByte == command::clientPIN)
        if (auto sub = cborAsInteger(cborMapValue(parameters.get(), 2)))
            seen.pinSubCommand = static_cast<std::uint8_t>(*sub);
    script_.seen.push_back(seen);

    if (script_.nextStatus && (!script_.nextStatusFor || *script_.nextStatusFor == commandByte)) {
        const auto answer = *script_.nextStatus;
        script_.nextStatus.reset();
        script_.nextStatusFor.reset();
        return statusReply(answer);
    }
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
        case command::clientPIN:
            if (!parameters) return statusReply(status::missingParameter);
            return clientPin_.handle(parameters.get());
        default: return statusReply(status::invalidCommand);
    }
}

Bytes SoftKeyCtap2::getInfo() const {
    std::vector<Cbor> versions, extensions;
    for (const auto& version : config_.versions) versions.push_back(cborText(version));
    for (const auto& extension : config_.extensions) extensions.push_back(cborText(extension));
    CborMapBuilder options;
    options.add("rk", cborBool(config_.residentKeys)).add("up", cborBool(true));
    if (clientPin_.isPinSupported()) options.add("clientPin", cborBool(clientPin_.isPinSet()));
    if (clientPin_.hasBuiltInVerification()) options.add("uv", cborBool(clientPin_.isFingerprintEnrolled()));
    const bool ctap21 = std::find(config_.versions.begin(), config_.versions.end(), "FIDO_2_1") !=
                        config_.versions.end();
    if (ctap21 && (clientPin_.isPinSupported() || clientPin_.hasBuiltInVerification()))
        options.add("pinUvAuthToken", cborBool(true));
    std::vector<Cbor> protocols;
    for (auto protocol : config_.pinUvAuthProtocols)
        protocols.push_back(cborInteger(static_cast<std::int64_t>(protocol)));
    CborMapBuilder info;
    info.add(1, cborArray(std::move(versions)));
    if (!extensions.empty()) info.add(2, cborArray(std::move(extensions)));
    info.add(3, cborBytes(Bytes(config_.aaguid.begin(), config_.aaguid.end())))
        .add(4, options.build())
        .add(5, cborInteger(1200));
    if (!protocols.empty()) info.add(6, cborArray(std::move(protocols)));
    if (ctap21) {
        info.add(0x0C, cborBool(clientPin_.forcePINChange()))
            .add(0x0D, cborInteger(static_cast<std::int64_t>(clientPin_.minPINLength())));
    }
    return ok(info.build());
}

Bytes SoftKeyCtap2::authenticatorData(const std::string& rpId, std::uint8_t flags, std::uint32_t counter,
                                      const Bytes& attested) const {
    Bytes data = sha256(rpId);
    data.push_back(flags);
    data = append(std::move(data), bigEndian32(counter));
    return append(std::move(data), attested);
}

SoftKeyCtap2::Verification SoftKeyCtap2::verifyUser(const cbor_item_t* request, std::int64_t paramKey,
                                                    const Bytes& clientDataHash, std::uint8_t permission,
                                                    const std::string& rpId, bool uvOption) {
    // The protocol version follows the pinUvAuthParam in both commands.
    if (auto param = cborAsBytes(cborMapValue(request, paramKey))) {
        auto check = clientPin_.checkToken(cborMapValue(request, paramKey + 1), *param, clientDataHash, permission,
                                           rpId);
        return {check.status, flag::userVerified, check.userPresent, false};
    }
    if (!uvOption) return {};
    if (!clientPin_.isFingerprintEnrolled()) return {status::invalidOption};
    return {status::ok, flag::userVerified, false, true};
}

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
    if (cborAsBool(cborMapValue(options, std::string("up"))) == false) return statusReply(status::invalidOption);
    if (rk && !config_.residentKeys) return statusReply(status::unsupportedOption);

    auto verification = verifyUser(request, 8, *clientDataHash, permission::makeCredential, *rpId, uvOption);
    if (verification.status != status::ok) return statusReply(verification.status);
    if (!verification.verified && clientPin_.isPinSet()) return statusReply(status::puatRequired);
    const std::uint8_t flags = flag::userPresent | flag::attestedData | verification.verified;
    const bool presenceGiven = verification.presenceGiven;
    const bool fingerprintNeeded = verification.fingerprintNeeded;

    const bool isExcluded = std::any_of(excluded->begin(), excluded->end(),
                                        [&](const Bytes& id) { return store_.find(*rpId, id) != nullptr; });
    StoredCredential credential{{},
                                *rpId,
                                *userId,
                                cborAsText(cborMapValue(user, std::string("name"))),
                                cborAsText(cborMapValue(user, std::string("displayName"))),
                                {},
                                rk,
                                0};
    auto finish = [this, isExcluded, fingerprintNeeded, flags, credential = std::move(credential),
                   clientDataHash = *clientDataHash](UserAction action) mutable -> Bytes {
        if (action != UserAction::touched) return waitFailure(action);
        if (isExcluded) return statusReply(status::credentialExcluded);
        if (fingerprintNeeded)
            if (auto verified = clientPin_.verifyFingerprint(); verified != status::ok) return statusReply(verified);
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
        attested.push_back(static_cast<std::uint8_t>(credential.id.size() >> 8));
        attested.push_back(static_cast<std::uint8_t>(credential.id.size()));
        attested = append(append(std::move(attested), credential.id), cborEncode(coseKey.get()));
        auto authData = authenticatorData(credential.rpId, flags, credential.signCount, attested);
        CborMapBuilder statement;
        std::string format = "none";
        if (config_.attestation == AttestationFormat::packed) {
            format = "packed";
            statement.add("alg", cborInteger(-7))
                .add("sig", cborBytes(credential.key.sign(append(authData, clientDataHash))));
        }
        if (!store_.add(credential)) return statusReply(status::keyStoreFull);
        return ok(
            CborMapBuilder().add(1, cborText(format)).add(2, cborBytes(authData)).add(3, statement.build()).build());
    };
    if (presenceGiven && !isExcluded) return finish(UserAction::touched);
    return UserWait{fingerprintNeeded ? UserWait::Kind::verification : UserWait::Kind::presence, std::move(finish)};
}

Outcome SoftKeyCtap2::getAssertion(const cbor_item_t* request) {
    auto rpId = cborAsText(cborMapValue(request, 1));
    auto clientDataHash = cborAsBytes(cborMapValue(request, 2));
    if (!rpId || !clientDataHash) return statusReply(status::missingParameter);
    auto allowed = descriptorIds(cborMapValue(request, 3));
    if (!allowed) return statusReply(status::cborUnexpectedType);
    const cbor_item_t* options = cborMapValue(request, 5);
    const bool up = cborAsBool(cborMapValue(options, std::string("up"))).value_or(true);
    const bool uvOption = cborAsBool(cborMapValue(options, std::string("uv"))).value_or(false);

    auto verification = verifyUser(request, 6, *clientDataHash, permission::getAssertion, *rpId, uvOption);
    if (verification.status != status::ok) return statusReply(verification.status);
    const std::uint8_t flags = (up ? flag::userPresent : 0) | verification.verified;
    const bool presenceGiven = verification.presenceGiven;
    const bool fingerprintNeeded = verification.fingerprintNeeded;

    std::vector<Assertion> found;
    const bool fromAllowList = cborMapValue(request, 3) != nullptr;
    if (fromAllowList) {
        for (const auto& id : *allowed)
            if (store_.find(*rpId, id)) {
                found.push_back({id, *rpId, *clientDataHash, flags, false, std::nullopt});
                break;
            }
    } else {
        for (auto* credential : store_.discoverable(*rpId))
            found.push_back({credential->id, *rpId, *clientDataHash, flags, true, std::nullopt});
        if (found.size() > 1) found.front().numberOfCredentials = found.size();
    }
    if (found.empty()) return statusReply(status::noCredentials);

    auto finish = [this, fingerprintNeeded, found = std::move(found)](UserAction action) -> Bytes {
        if (action != UserAction::touched) return waitFailure(action);
        if (fingerprintNeeded)
            if (auto verified = clientPin_.verifyFingerprint(); verified != status::ok) return statusReply(verified);
        nextAssertions_.assign(found.begin() + 1, found.end());
        return assertionReply(found.front());
    };
    if (!up || presenceGiven) return finish(UserAction::touched);
    return UserWait{fingerprintNeeded ? UserWait::Kind::verification : UserWait::Kind::presence, std::move(finish)};
}

Bytes SoftKeyCtap2::getNextAssertion() {
    if (nextAssertions_.empty()) return statusReply(status::notAllowed);
    auto next = nextAssertions_.front();
    nextAssertions_.pop_front();
    return assertionReply(next);
}

Bytes SoftKeyCtap2::assertionReply(const Assertion& assertion) {
    auto* credential = store_.find(assertion.rpId, assertion.credentialId);
    if (!credential) return statusReply(status::noCredentials);
    ++credential->signCount;
    auto authData = authenticatorData(assertion.rpId, assertion.flags, credential->signCount);
    auto signature = credential->key.sign(append(authData, assertion.clientDataHash));
    CborMapBuilder reply;
    reply.add(1, CborMapBuilder().add("id", cborBytes(credential->id)).add("type", cborText("public-key")).build())
        .add(2, cborBytes(authData))
        .add(3, cborBytes(signature));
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
    return ok(reply.build());
}

}  // namespace softkey
