/*
 * Answers the key's client PIN command: retry counts, key agreement, setting and changing the PIN,
 * and issuing tokens after a PIN or a fingerprint. handle() chooses by subcommand; the PIN paths
 * derive a secret from the platform's key, use it to check or decrypt the request, and then change
 * state or issue a token. A single current token is held, and checkToken() tests later requests
 * against it. Helpers return either a result or a status byte, and the first failing status
 * becomes the reply. State that outlives a power cycle is the PIN and the retry counts.
 */
#include <OrvexSDKKit/testing/softkey/SoftKeyClientPin.h>

#include <algorithm>

namespace softkey {

namespace {

namespace sub {
// A number not listed, such as 8, gets invalidSubcommand once its protocol has been accepted.
constexpr std::int64_t getPINRetries = 1, getKeyAgreement = 2, setPIN = 3, changePIN = 4, getPinToken = 5,
                       tokenUsingUv = 6, getUVRetries = 7, tokenUsingPin = 9;
}

namespace key {
// Keys of the request map. Replies number their fields separately: 3 is the platform's key here
// but the PIN retries in a reply.
constexpr std::int64_t protocol = 1, subCommand = 2, keyAgreement = 3, pinUvAuthParam = 4, newPinEnc = 5,
                       pinHashEnc = 6, permissions = 9, rpId = 10;
}

Bytes join(const Bytes& a, const Bytes& b) {
    Bytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// A successful reply is the status byte followed directly by the encoded map.
Bytes reply(Cbor map) { return join(Bytes{status::ok}, cborEncode(map.get())); }

// A COSE key for an elliptic curve: key type 2, curve 1 (P-256), then the two coordinates. agree()
// and the PIN paths read the platform's key by the same -2 and -3.
Cbor coseKey(const P256Key& key, std::int64_t algorithm) {
    return CborMapBuilder()
        .add(1, cborInteger(2))
        .add(3, cborInteger(algorithm))
        .add(-1, cborInteger(1))
        .add(-2, cborBytes(key.x()))
        .add(-3, cborBytes(key.y()))
        .build();
}

// Unicode code points, as PIN lengths are counted.
std::size_t codePoints(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é" (C3 A9) counts as
    // one.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

// config.uvRetries is used twice: as the starting count and as the value a matching fingerprint
// restores.
SoftKeyClientPin::SoftKeyClientPin(const SoftKeyConfig& config, SeededRandom& random, const Fingerprint& fingerprint)
    : random_(random),
      fingerprint_(fingerprint),
      protocols_(config.pinUvAuthProtocols),
      pinSupported_(config.pinSupported),
      fingerprintEnrolled_(config.fingerprintEnrolled),
      maxUvRetries_(config.uvRetries),
      minPINLength_(config.minPINLength),
      forcePINChange_(config.forcePINChange),
      pin_(config.pin),
      uvRetries_(config.uvRetries),
      keyAgreement_(P256Key::generate(random)) {}

// The PIN retries are left alone, so replugging lifts pinAuthBlocked but not pinBlocked.
void SoftKeyClientPin::powerCycle() {
    keyAgreement_ = P256Key::generate(random_);
    token_.reset();
    mismatches_ = 0;
}

std::optional<SoftKeyPinProtocol> SoftKeyClientPin::protocolOf(const cbor_item_t* item) const {
    auto version = cborAsInteger(item);
    // A negative version turns into a huge unsigned number in the cast and so is not found in the
    // list.
    if (!version ||
        std::find(protocols_.begin(), protocols_.end(), static_cast<std::uint64_t>(*version)) == protocols_.end())
        return std::nullopt;
    return SoftKeyPinProtocol(static_cast<int>(*version));
}

Bytes SoftKeyClientPin::keyAgreementReply() const {
    return reply(CborMapBuilder().add(1, coseKey(keyAgreement_, -25)).build());
}

std::variant<Bytes, std::uint8_t> SoftKeyClientPin::sharedSecret(const cbor_item_t* request,
                                                                 const SoftKeyPinProtocol& protocol) {
    return sharedSecretWith(cborMapValue(request, key::keyAgreement), protocol);
}

std::variant<SoftKeyClientPin::Agreement, std::uint8_t> SoftKeyClientPin::agree(const cbor_item_t* platformKey,
                                                                                const cbor_item_t* protocolItem) {
    // A missing protocol item means protocol 1, taken without consulting the configured list; an
    // item that is present must name a configured one.
    std::optional<SoftKeyPinProtocol> protocol = SoftKeyPinProtocol(1);
    if (protocolItem) protocol = protocolOf(protocolItem);
    if (!protocol) return status::invalidParameter;
    auto secret = sharedSecretWith(platformKey, *protocol);
    if (auto* failed = std::get_if<std::uint8_t>(&secret)) return *failed;
    return Agreement{*protocol, std::get<Bytes>(secret)};
}

std::variant<Bytes, std::uint8_t> SoftKeyClientPin::sharedSecretWith(const cbor_item_t* platformKey,
                                                                     const SoftKeyPinProtocol& protocol) {
    // An absent key and a malformed one get different statuses. A key whose coordinates yield no
    // shared point counts as malformed.
    if (!platformKey) return status::missingParameter;
    auto x = cborAsBytes(cborMapValue(platformKey, -2));
    auto y = cborAsBytes(cborMapValue(platformKey, -3));
    if (!x || !y) return status::invalidParameter;
    auto shared = keyAgreement_.sharedX(*x, *y);
    if (!shared) return status::invalidParameter;
    return protocol.sharedSecret(*shared);
}

// Needs a PIN to be set, which callers check first, since it is dereferenced below. On success the
// retries are full again and the mismatch count is zero.
std::uint8_t SoftKeyClientPin::checkPinHash(const SoftKeyPinProtocol& protocol, const Bytes& secret,
                                            const cbor_item_t* request) {
    // The lasting block is tested before the one a power cycle lifts, so it is the one reported
    // when both apply.
    if (pinRetries_ == 0) return status::pinBlocked;
    if (mismatches_ >= mismatchesUntilPowerCycle) return status::pinAuthBlocked;
    auto cipher = cborAsBytes(cborMapValue(request, key::pinHashEnc));
    if (!cipher) return status::missingParameter;
    auto hash = protocol.decrypt(secret, *cipher);
    if (!hash || hash->size() != 16) return status::invalidParameter;
    // The try is charged before the comparison and given back on a match. Requests rejected above,
    // with a missing or undecryptable hash, cost nothing.
    --pinRetries_;
    // The platform sends the first 16 bytes of the PIN's SHA-256, so the stored PIN is hashed and
    // cut the same way.
    Bytes expected = sha256(*pin_);
    expected.resize(16);
    if (!sameBytes(*hash, expected)) {
        // After a miss the old shared secret is worthless: the platform has to fetch the new key
        // before it can try again.
        keyAgreement_ = P256Key::generate(random_);
        ++mismatches_;
        // With one retry left, a miss brings the count to 0 and answers pinBlocked, whatever the
        // mismatch count is.
        if (pinRetries_ == 0) return status::pinBlocked;
        if (mismatches_ >= mismatchesUntilPowerCycle) return status::pinAuthBlocked;
        return status::pinInvalid;
    }
    pinRetries_ = maxPinRetries;
    mismatches_ = 0;
    return status::ok;
}

std::variant<std::string, std::uint8_t> SoftKeyClientPin::newPin(const SoftKeyPinProtocol& protocol,
                                                                 const Bytes& secret, const Bytes& cipher) {
    // The padded PIN is 64 bytes; protocol 2 puts a 16-byte initialisation vector before the
    // ciphertext, which makes 80.
    const std::size_t expected = protocol.version() == 1 ? 64 : 80;
    if (cipher.size() != expected) return status::invalidParameter;
    auto padded = protocol.decrypt(secret, cipher);
    if (!padded || padded->size() != 64) return status::invalidParameter;
    // The PIN ends at the first zero byte. Without one the text is 64 bytes long and the limit of
    // 63 refuses it.
    auto end = std::find(padded->begin(), padded->end(), 0);
    std::string text(padded->begin(), end);
    // The upper limit counts bytes, the lower one code points: "éééé" is 8 bytes but satisfies a
    // minimum of 4.
    if (text.size() > 63 || codePoints(text) < minPINLength_) return status::pinPolicyViolation;
    return text;
}

Bytes SoftKeyClientPin::tokenReply(const SoftKeyPinProtocol& protocol, const Bytes& secret, Token token) {
    // The new value replaces the current token, so one handed out earlier no longer verifies.
    // Encryption comes before the move, which empties the local token.
    token.value = random_.bytes(32);
    auto encrypted = protocol.encrypt(secret, token.value, random_);
    token_ = std::move(token);
    return reply(CborMapBuilder().add(2, cborBytes(encrypted)).build());
}

Outcome SoftKeyClientPin::handle(const cbor_item_t* request) {
    // fingerprintEnrolled_ is optional: absent means no fingerprint support, false means supported
    // but nothing enrolled. The second kind of key still has this command.
    if (!pinSupported_ && !fingerprintEnrolled_) return statusReply(status::invalidCommand);
    auto subCommand = cborAsInteger(cborMapValue(request, key::subCommand));
    if (!subCommand) return statusReply(status::missingParameter);
    // The two retry queries are answered before the protocol is looked at, so they work without
    // one.
    if (*subCommand == sub::getPINRetries) return reply(CborMapBuilder().add(3, cborInteger(pinRetries_)).build());
    if (*subCommand == sub::getUVRetries) return reply(CborMapBuilder().add(5, cborInteger(uvRetries_)).build());
    const cbor_item_t* protocolItem = cborMapValue(request, key::protocol);
    if (!protocolItem) return statusReply(status::missingParameter);
    auto protocol = protocolOf(protocolItem);
    if (!protocol) return statusReply(status::invalidParameter);
    switch (*subCommand) {
        case sub::getKeyAgreement: return keyAgreementReply();
        case sub::setPIN: return setPin(request, *protocol);
        case sub::changePIN: return changePin(request, *protocol);
        case sub::getPinToken: return pinToken(request, *protocol, false);
        case sub::tokenUsingPin: return pinToken(request, *protocol, true);
        case sub::tokenUsingUv: return uvToken(request, *protocol);
        default: return statusReply(status::invalidSubcommand);
    }
}

Bytes SoftKeyClientPin::setPin(const cbor_item_t* request, const SoftKeyPinProtocol& protocol) {
    if (!pinSupported_) return statusReply(status::invalidSubcommand);
    auto param = cborAsBytes(cborMapValue(request, key::pinUvAuthParam));
    auto cipher = cborAsBytes(cborMapValue(request, key::newPinEnc));
    if (!param || !cipher) return statusReply(status::missingParameter);
    // A PIN that exists can just be replaced through changePin(), which asks for the old one.
    if (pin_) return statusReply(status::pinAuthInvalid);
    auto secret = sharedSecret(request, protocol);
    if (auto* failed = std::get_if<std::uint8_t>(&secret)) return statusReply(*failed);
    const Bytes& shared = std::get<Bytes>(secret);
    // The parameter authenticates the encrypted PIN under the shared secret, so it is checked
    // before anything is decrypted.
    if (!protocol.verify(shared, *cipher, *param)) return statusReply(status::pinAuthInvalid);
    auto chosen = newPin(protocol, shared, *cipher);
    if (auto* failed = std::get_if<std::uint8_t>(&chosen)) return statusReply(*failed);
    pin_ = std::get<std::string>(chosen);
    pinRetries_ = maxPinRetries;
    return statusReply(status::ok);
}

Bytes SoftKeyClientPin::changePin(const cbor_item_t* request, const SoftKeyPinProtocol& protocol) {
    if (!pinSupported_) return statusReply(status::invalidSubcommand);
    auto param = cborAsBytes(cborMapValue(request, key::pinUvAuthParam));
    auto cipher = cborAsBytes(cborMapValue(request, key::newPinEnc));
    auto hashCipher = cborAsBytes(cborMapValue(request, key::pinHashEnc));
    if (!param || !cipher || !hashCipher) return statusReply(status::missingParameter);
    if (!pin_) return statusReply(status::pinNotSet);
    auto secret = sharedSecret(request, protocol);
    if (auto* failed = std::get_if<std::uint8_t>(&secret)) return statusReply(*failed);
    const Bytes& shared = std::get<Bytes>(secret);
    // The authenticated message is the new PIN's ciphertext followed by the old hash's ciphertext;
    // another order would not verify.
    if (!protocol.verify(shared, join(*cipher, *hashCipher), *param)) return statusReply(status::pinAuthInvalid);
    // The old PIN is proven before the new one is judged. A new PIN refused below leaves the
    // stored one unchanged, though the retries have already been restored.
    if (auto checked = checkPinHash(protocol, shared, request); checked != status::ok) return statusReply(checked);
    auto chosen = newPin(protocol, shared, *cipher);
    if (auto* failed = std::get_if<std::uint8_t>(&chosen)) return statusReply(*failed);
    // Choosing the same PIN again is refused just while a change is being forced.
    if (forcePINChange_ && std::get<std::string>(chosen) == *pin_) return statusReply(status::pinPolicyViolation);
    pin_ = std::get<std::string>(chosen);
    forcePINChange_ = false;
    // A token obtained under the old PIN ends with it.
    token_.reset();
    return statusReply(status::ok);
}

Bytes SoftKeyClientPin::pinToken(const cbor_item_t* request, const SoftKeyPinProtocol& protocol, bool withPermissions) {
    if (!pinSupported_) return statusReply(status::invalidSubcommand);
    // Without explicit permissions the token allows making credentials and assertions, has no
    // relying party yet and carries no user presence.
    Token token{{}, permission::makeCredential | permission::getAssertion, std::nullopt, false};
    if (withPermissions) {
        auto permissions = cborAsInteger(cborMapValue(request, key::permissions));
        if (!permissions) return statusReply(status::missingParameter);
        // The range 1 to 255 lets the value fit the token's byte and rules out a token that
        // permits nothing.
        if (*permissions <= 0 || *permissions > 0xff) return statusReply(status::invalidParameter);
        token.permissions = static_cast<std::uint8_t>(*permissions);
        token.rpId = cborAsText(cborMapValue(request, key::rpId));
    } else if (cborMapValue(request, key::permissions) || cborMapValue(request, key::rpId)) {
        // The plain PIN token request must not carry the two fields that belong to the variant
        // with permissions.
        return statusReply(status::invalidParameter);
    }
    if (!pin_) return statusReply(status::pinNotSet);
    auto secret = sharedSecret(request, protocol);
    if (auto* failed = std::get_if<std::uint8_t>(&secret)) return statusReply(*failed);
    const Bytes& shared = std::get<Bytes>(secret);
    if (auto checked = checkPinHash(protocol, shared, request); checked != status::ok) return statusReply(checked);
    // Tested after the PIN check, so a wrong PIN still costs a retry and a right one gives no
    // token until it has been changed.
    if (forcePINChange_) return statusReply(status::pinPolicyViolation);
    return tokenReply(protocol, shared, std::move(token));
}

// Does not finish in one step: requests that pass the checks return a wait, and its callback
// produces the token or a status once the user has acted.
Outcome SoftKeyClientPin::uvToken(const cbor_item_t* request, const SoftKeyPinProtocol& protocol) {
    if (!fingerprintEnrolled_) return statusReply(status::invalidSubcommand);
    if (!*fingerprintEnrolled_) return statusReply(status::notAllowed);
    auto permissions = cborAsInteger(cborMapValue(request, key::permissions));
    if (!permissions) return statusReply(status::missingParameter);
    if (*permissions <= 0 || *permissions > 0xff) return statusReply(status::invalidParameter);
    if (uvRetries_ == 0) return statusReply(status::uvBlocked);
    auto secret = sharedSecret(request, protocol);
    if (auto* failed = std::get_if<std::uint8_t>(&secret)) return statusReply(*failed);
    Token token{{}, static_cast<std::uint8_t>(*permissions), cborAsText(cborMapValue(request, key::rpId)), true};
    auto shared = std::get<Bytes>(secret);
    // Protocol, secret and token are captured by value because the callback runs after this call
    // has returned. It is mutable so that the token can be moved out.
    return UserWait{UserWait::Kind::verification, [this, protocol, shared, token](UserAction action) mutable {
                        // A refusal or a timeout returns before the fingerprint is looked at, so
                        // it uses up no retry.
                        if (action == UserAction::refused) return statusReply(status::operationDenied);
                        if (action == UserAction::timedOut) return statusReply(status::userActionTimeout);
                        if (auto verified = verifyFingerprint(); verified != status::ok) return statusReply(verified);
                        return tokenReply(protocol, shared, std::move(token));
                    }};
}

std::uint8_t SoftKeyClientPin::verifyFingerprint() {
    if (uvRetries_ == 0) return status::uvBlocked;
    if (fingerprint_ == Fingerprint::mismatch) {
        // With one retry left a mismatch answers uvBlocked at once. Once blocked, the early return
        // above keeps a matching finger from restoring the count.
        --uvRetries_;
        return uvRetries_ == 0 ? status::uvBlocked : status::uvInvalid;
    }
    uvRetries_ = maxUvRetries_;
    return status::ok;
}

// Checks a token for another command and changes it on success: it may become bound to a relying
// party, and its user presence is used up.
SoftKeyClientPin::TokenCheck SoftKeyClientPin::checkToken(const cbor_item_t* protocolItem, const Bytes& param,
                                                          const Bytes& message, std::uint8_t needed,
                                                          const std::optional<std::string>& rpId) {
    if (!protocolItem) return {status::missingParameter};
    auto protocol = protocolOf(protocolItem);
    if (!protocol) return {status::invalidParameter};
    if (!token_ || !protocol->verify(token_->value, message, param)) return {status::pinAuthInvalid};
    // One shared bit is enough to pass, so a caller that passes several bits asks for any of them,
    // not for all.
    if (!(token_->permissions & needed)) return {status::pinAuthInvalid};
    if (rpId) {
        // The first use with a relying party binds an unbound token: after "a.example", a request
        // for "b.example" is refused.
        if (token_->rpId && *token_->rpId != *rpId) return {status::pinAuthInvalid};
        token_->rpId = *rpId;
    }
    // Presence from a fingerprint counts once: the first successful check reports true and the
    // next one, with the same token, false.
    const bool present = token_->userPresent;
    token_->userPresent = false;
    return {status::ok, present};
}

}  // namespace softkey
