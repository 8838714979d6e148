/*
 * Runs WebAuthn registrations and authentications against a security key over libfido2 and reports
 * their progress as a stream of statuses. Each public call makes a stream and spawns runCeremony,
 * which awaits the ceremony and turns its result into a final status or its exception into a
 * stream failure. The ceremony checks the page's options, reads the key's capabilities on the
 * connection's worker, settles the verification and the extensions, and hands a finished request
 * to verifiedCall. That runs the blocking call on the worker while a CeremonyLink watches the
 * incoming reports, yields statuses and can send a cancel. Facts must be read before extensions
 * are chosen, and everything libfido2 returns is copied out before its object is freed.
 */
#include <OrvexSDKKit/platform/fido/detail/Fido2WebAuthnClient.h>

#include <fido.h>
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include <OrvexSDKKit/platform/fido/Base64URL.h>
#include <OrvexSDKKit/platform/fido/ClientData.h>
#include <OrvexSDKKit/platform/fido/FidoStatus.h>
#include <OrvexSDKKit/platform/fido/KeyClientError.h>
#include <OrvexSDKKit/platform/fido/KeySessionError.h>
#include <OrvexSDKKit/platform/fido/RelyingPartyID.h>
#include <OrvexSDKKit/platform/fido/WebAuthnJSON.h>
#include <OrvexSDKKit/platform/fido/detail/ExtensionInputs.h>
#include <OrvexSDKKit/platform/fido/detail/HidrawConnection.h>
#include <OrvexSDKKit/platform/tasks/TaskHandle.h>

namespace platform::fido::detail {

// What the ceremonies of one client share. It is held through a shared pointer to const, so a
// running ceremony keeps its connection and origin when the client object is gone. The connection
// may be null; both ceremonies check for that before anything else.
struct Fido2WebAuthnClient::Context {
    std::shared_ptr<HidrawConnection> connection;
    WebAuthnOrigin origin;
    std::set<std::string> allowedExtensions;
    PublicSuffixPredicate isPublicSuffix;
};

namespace {

// The COSE identifier of the one algorithm this client registers. The check of pubKeyCredParams,
// the COSE_ES256 type given to libfido2 and the publicKeyAlgorithm of the response must agree on
// it.
constexpr std::int64_t es256 = -7;
constexpr std::uint8_t keepaliveCommand = 0xBB, cancelCommand = 0x91;
constexpr std::uint8_t keepaliveProcessing = 1, keepaliveUserPresenceNeeded = 2;

// The same error serves a client made without a connection, a key that goes away during a call,
// and a session found closed afterwards, so the caller sees one kind for all three.
KeyClientError notAvailable() {
    return KeyClientError(KeyClientError::Kind::authenticatorNotAvailable, "the security key is not connected");
}

Bytes sha256(const Bytes& data) {
    Bytes digest(SHA256_DIGEST_LENGTH);
    SHA256(data.data(), data.size(), digest.data());
    return digest;
}

// The authenticator data libfido2 keeps of an assertion is wrapped in a CBOR
// byte string; this is its content.
Bytes unwrapByteString(const unsigned char* data, std::size_t length) {
    // The top three bits of the first byte are the CBOR major type, and 2 is a byte string. The
    // low five bits are the length itself or tell how many bytes hold it. For 0x58 0x25 the type
    // is 2 and info is 24, so width is 1, header becomes 2 and size 37; the content starts at the
    // third byte.
    if (length == 0 || (data[0] >> 5) != 2) return {};
    const std::uint8_t info = data[0] & 0x1F;
    std::size_t header = 1, size = info;
    if (info >= 24 && info <= 27) {
        // 24, 25, 26 and 27 give 1, 2, 4 and 8 length bytes, most significant first. They must all
        // be present before the loop reads them.
        const std::size_t width = std::size_t{1} << (info - 24);
        if (length < 1 + width) return {};
        size = 0;
        for (std::size_t i = 0; i < width; ++i) size = size << 8 | data[1 + i];
        header += width;
    } else if (info > 27) {
        // 28 to 30 are reserved and 31 means an indefinite length, which has no size to check
        // against; both count as unreadable and give an empty result.
        return {};
    }
    // The earlier checks make header at most length, so the subtraction cannot wrap. Comparing
    // this way round also avoids header + size, which could overflow for a huge announced size.
    if (length - header < size) return {};
    return Bytes(data + header, data + header + size);
}

// The credential's P-256 key (x and y as libfido2 gives them) as a
// SubjectPublicKeyInfo.
Bytes subjectPublicKeyInfo(const unsigned char* xy, std::size_t length) {
    // The prefix below carries lengths fixed for exactly 64 bytes of coordinates, so another size
    // cannot be encoded with it. The empty result makes readRegistration leave publicKey unset.
    if (length != 64) return {};
    Bytes der = {0x30, 0x59, 0x30, 0x13, 0x06, 0x07, 0x2A, 0x86, 0x48, 0xCE, 0x3D, 0x02, 0x01, 0x06,
                 0x08, 0x2A, 0x86, 0x48, 0xCE, 0x3D, 0x03, 0x01, 0x07, 0x03, 0x42, 0x00, 0x04};
    // x and y follow the prefix unchanged: 27 bytes of prefix and 64 of key make 91.
    der.insert(der.end(), xy, xy + length);
    return der;
}

// What the key says of itself that decides how a user is verified.
struct KeyFacts {
    // The clientPin option carries two facts: its presence says that the key can have a PIN, its
    // value whether one is set. A key that does not list it leaves both false.
    bool pinSupported = false;
    bool pinSet = false;
    // True only when the key lists uv with the value true. A key without the option and one that
    // reports it as false are treated alike.
    bool builtInVerification = false;
    bool forcePINChange = false;
    bool residentKeys = false;
    std::set<std::string> extensions;
    bool largeBlobs = false;
    // The two limits are in bytes and are compared with the page's data before the ceremony call,
    // so that data which is too long fails with a message naming the limit.
    std::uint64_t maxCredBlobLength = 0;
    std::uint64_t maxLargeBlobArray = 0;

    bool supports(const char* extension) const { return extensions.count(extension) != 0; }
    // Both are needed: the option says that the key stores large blobs, the extension that it
    // hands out the per-credential key with which a blob is read or written.
    bool storesLargeBlobs() const { return largeBlobs && supports("largeBlobKey"); }
};

// Exactly one way is used per call: builtIn sets libfido2's uv option, pin passes a PIN, and none
// does neither.
enum class Verification { none, builtIn, pin };

// Picks the way by priority: the key's own sensor, then the PIN, then nothing. With "preferred", a
// sensor and a set PIN the answer is builtIn; if the policy skips the sensor it is pin; with
// neither it is none. Only "required" makes the absence of both an error.
Verification chooseVerification(const KeyFacts& key, UserVerificationRequirement requirement,
                                UserVerificationPolicy policy, bool keyNeedsPinWhenSet) {
    const bool wanted = requirement != UserVerificationRequirement::discouraged;
    if (wanted && key.builtInVerification && policy != UserVerificationPolicy::skipped) return Verification::builtIn;
    // keyNeedsPinWhenSet brings in the PIN even when the page discourages verification.
    // Registration passes true and authentication false, so a discouraged authentication does not
    // ask for a PIN.
    if (key.pinSet && (wanted || keyNeedsPinWhenSet)) {
        // Checked only on the PIN path, because the sensor is chosen before it. verifiedCall
        // therefore repeats this check when the user switches from the sensor to the PIN.
        if (key.forcePINChange) throw KeyClientError(KeyClientError::Kind::forcePinChange);
        return Verification::pin;
    }
    // Neither way was usable. A key that supports a PIN but has none set gets its own error kind,
    // since the user can remedy that by setting one.
    if (requirement == UserVerificationRequirement::required) {
        if (key.pinSupported) throw KeyClientError(KeyClientError::Kind::pinNotSet);
        throw KeyClientError(KeyClientError::Kind::notSupported, "the key cannot verify its user");
    }
    return Verification::none;
}

// One ceremony's traffic with the key: its statuses from the keepalives and
// its cancel, which reaches the key even while libfido2 waits in a read.
template <class Result>
class CeremonyLink : public std::enable_shared_from_this<CeremonyLink<Result>> {
public:
    using Status = CeremonyStatus<Result>;
    using Producer = typename CeremonyStatusStream<Result>::Producer;

    // The object must be owned by a shared_ptr, as verifiedCall makes it: watch and the two
    // actions use weak_from_this, which is empty otherwise, and then no report would be seen and
    // no cancel sent.
    CeremonyLink(std::shared_ptr<HidrawConnection> connection, Producer producer)
        : connection_(std::move(connection)), producer_(std::move(producer)) {}

    const Producer& producer() const { return producer_; }
    bool isCancelled() const { return cancelled_.load(); }
    bool fallBackToPIN() const { return fallBackToPIN_.load(); }
    // Prepares the link for the second call, with the PIN. A leftover cancelled_ would cancel that
    // call at its first keepalive, and clearing the last status lets a status already shown for
    // the sensor be reported again. The channel is kept.
    void resetForPIN() {
        cancelled_ = false;
        lastStatus_ = 0;
    }

    // Watches the reports of one libfido2 call; `verifying` tells whether a
    // touch request is the sensor's.
    void watch(bool verifying, bool offerPIN) {
        // The observer holds the link weakly, so the connection's channel does not keep a finished
        // ceremony's link alive. A report that arrives after the link is gone is ignored.
        std::weak_ptr<CeremonyLink> weak = this->weak_from_this();
        connection_->channel().setReportObserver(
            [weak, verifying, offerPIN](const unsigned char* report, std::size_t length) {
                if (auto self = weak.lock()) self->observe(report, length, verifying, offerPIN);
            });
    }
    void unwatch() { connection_->channel().setReportObserver({}); }

    // The returned action may outlive the ceremony, since it travels to the caller inside a
    // status. It holds the link weakly, so using it after the ceremony has ended does nothing.
    CeremonyAction cancelAction() {
        std::weak_ptr<CeremonyLink> weak = this->weak_from_this();
        return [weak] { return requestCancel(weak, false); };
    }
    CeremonyAction usePINAction() {
        std::weak_ptr<CeremonyLink> weak = this->weak_from_this();
        return [weak] { return requestCancel(weak, true); };
    }

private:
    static Task<void> requestCancel(std::weak_ptr<CeremonyLink> weak, bool toPIN) {
        if (auto self = weak.lock()) {
            // Set before cancelled_, so that whoever sees the cancellation also sees its reason.
            // In the other order the failure could be taken for a plain cancel and end the
            // ceremony instead of asking for the PIN.
            if (toPIN) self->fallBackToPIN_ = true;
            self->cancelled_ = true;
            self->sendCancel();
        }
        co_return;
    }

    void sendCancel() {
        const std::uint32_t channel = channel_.load();
        // Zero means that no keepalive has been seen and the channel is unknown. cancelled_ is
        // already set by then, so observe learns the channel from the next keepalive and sends the
        // cancel itself.
        if (channel == 0) return;  // sent with the next keepalive
        unsigned char report[65] = {0};
        // Byte 0 of an outgoing report stays zero and the channel starts at byte 1, whereas
        // observe finds it at byte 0. Channel 0x01020304 is written as 01 02 03 04 into bytes 1 to
        // 4, the command follows in byte 5, and the zeros after it announce an empty payload.
        for (int i = 0; i < 4; ++i) report[1 + i] = static_cast<unsigned char>(channel >> (24 - 8 * i));
        report[5] = cancelCommand;
        connection_->channel().write(report, sizeof report);
    }

    void observe(const unsigned char* report, std::size_t length, bool verifying, bool offerPIN) {
        // The status is read from byte 7, so shorter reports are dropped along with those that are
        // not keepalives. Nothing is consumed here: the function only looks at the report.
        if (length < 8 || report[4] != keepaliveCommand) return;
        channel_ = static_cast<std::uint32_t>(report[0]) << 24 | static_cast<std::uint32_t>(report[1]) << 16 |
                   static_cast<std::uint32_t>(report[2]) << 8 | report[3];
        // Comes after the channel is stored, which is what lets a cancel requested too early go
        // out now. Once cancelled, each further keepalive sends the cancel again and no more
        // statuses are yielded.
        if (cancelled_) return sendCancel();
        const std::uint8_t status = report[7];
        // The key repeats its keepalives while it waits, and only a change is passed on. The
        // sequence 1, 1, 2, 2, 1 gives three statuses, not five.
        if (status == lastStatus_.exchange(status)) return;
        if (status == keepaliveProcessing) {
            producer_.yield(Status{typename Status::Processing{}});
        } else if (status == keepaliveUserPresenceNeeded && verifying) {
            std::optional<CeremonyAction> usePIN;
            // Stays empty when the key has no PIN set, so the caller can tell that there is
            // nothing to switch to.
            if (offerPIN) usePIN = usePINAction();
            producer_.yield(Status{typename Status::WaitingForUserVerification{cancelAction(), std::move(usePIN)}});
        } else if (status == keepaliveUserPresenceNeeded) {
            producer_.yield(Status{typename Status::WaitingForUser{cancelAction()}});
        }
    }

    std::shared_ptr<HidrawConnection> connection_;
    Producer producer_;
    // These four are atomic because an action can run while the blocking call is reading reports.
    // The channel is zero until the first keepalive arrives.
    std::atomic<std::uint32_t> channel_{0};
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> fallBackToPIN_{false};
    std::atomic<std::uint8_t> lastStatus_{0};
};

// Asks the key once per ceremony and copies what matters into plain values. Options the key does
// not list keep the defaults of KeyFacts, so a missing option reads as unsupported.
KeyFacts readFacts(fido_dev_t* device) {
    fido_cbor_info_t* info = fido_cbor_info_new();
    if (!info) throw KeyClientError::internalError("out of memory");
    const int result = fido_dev_get_cbor_info(device, info);
    if (result != FIDO_OK) {
        fido_cbor_info_free(&info);
        throw keyClientErrorForFidoStatus(result);
    }
    KeyFacts facts;
    // Names and values are parallel arrays owned by info. They stay valid only until it is freed
    // below, which is why the names are copied into strings.
    char** names = fido_cbor_info_options_name_ptr(info);
    const bool* values = fido_cbor_info_options_value_ptr(info);
    for (std::size_t i = 0; i < fido_cbor_info_options_len(info); ++i) {
        const std::string name = names[i];
        if (name == "clientPin") {
            facts.pinSupported = true;
            facts.pinSet = values[i];
        } else if (name == "uv") {
            facts.builtInVerification = values[i];
        } else if (name == "rk") {
            facts.residentKeys = values[i];
        } else if (name == "largeBlobs") {
            facts.largeBlobs = values[i];
        }
    }
    char** extensions = fido_cbor_info_extensions_ptr(info);
    for (std::size_t i = 0; i < fido_cbor_info_extensions_len(info); ++i) facts.extensions.insert(extensions[i]);
    facts.maxCredBlobLength = fido_cbor_info_maxcredbloblen(info);
    facts.maxLargeBlobArray = fido_cbor_info_maxlargeblob(info);
    facts.forcePINChange = fido_cbor_info_new_pin_required(info);
    fido_cbor_info_free(&info);
    return facts;
}

// A failed libfido2 call as the ceremony's error, with the retries the key
// reports after a rejected PIN or fingerprint.
KeyClientError ceremonyErrorFor(HidrawConnection& connection, const KeyClientError& error, bool cancelled) {
    using Kind = KeyClientError::Kind;
    // The order matters. A key that has gone is reported as gone even if the user also cancelled,
    // and a cancelled call is reported as cancelled whatever status the key ended it with. Only
    // then is the key asked for its retries.
    if (connection.isGone()) return notAvailable();
    if (cancelled) return KeyClientError(Kind::cancelled);
    int retries = -1;
    // If the count cannot be read, the condition fails and the original error is returned without
    // one.
    if (error.kind() == Kind::pinRejected && fido_dev_get_retry_count(connection.device(), &retries) == FIDO_OK)
        return KeyClientError::pinRejected(retries);
    if (error.kind() == Kind::uvRejected && fido_dev_get_uv_retry_count(connection.device(), &retries) == FIDO_OK)
        return KeyClientError::uvRejected(retries);
    return error;
}

// Runs one blocking libfido2 ceremony call on the worker, with the wait bound
// by the page's timeout (or none: the key's own timeout ends a touch wait)
// and the key's statuses followed meanwhile.
template <class Result>
struct CallScope {
    HidrawConnection& connection;
    CeremonyLink<Result>& link;
    CallScope(HidrawConnection& c, CeremonyLink<Result>& l, std::optional<std::uint32_t> timeout, bool verifying,
              bool offerPIN)
        : connection(c), link(l) {
        // libfido2 takes an int of milliseconds, and -1 waits without limit. A page timeout of
        // 4294967295 is therefore cut to 2147483647 instead of turning negative.
        fido_dev_set_timeout(connection.device(),
                             timeout ? static_cast<int>(std::min<std::uint32_t>(*timeout, INT32_MAX)) : -1);
        link.watch(verifying, offerPIN);
    }
    // Runs on success and on an exception alike. Without it the ceremony's long or unlimited wait
    // would stay in force for later calls on the same device, and the observer would stay
    // installed.
    ~CallScope() {
        link.unwatch();
        fido_dev_set_timeout(connection.device(), connection.answerTimeout());
    }
};

std::string validatedRelyingParty(const Fido2WebAuthnClient::Context& context, const std::optional<std::string>& id) {
    // A page that names no relying party gets the host of its origin. The identifier returned here
    // goes to the key, so a ceremony must use this value and not the option it came from.
    const std::string rpId = id.value_or(context.origin.host);
    if (!isRegistrableDomainSuffixOrEqual(rpId, context.origin.host, context.isPublicSuffix))
        throw KeyClientError(KeyClientError::Kind::invalidRequest,
                             "the relying party identifier is not valid for this origin");
    return rpId;
}

// The PIN from the caller, or the ceremony ends as cancelled.
Task<std::string> askForPIN(const CeremonyAuthorization& authorization) {
    // A caller without a PIN prompt and a user who dismisses it end the same way, as a cancelled
    // ceremony.
    if (!authorization.providePIN) throw KeyClientError(KeyClientError::Kind::cancelled);
    PINAnswer answer = co_await authorization.providePIN();
    if (answer.kind != PINAnswer::Kind::pin) throw KeyClientError(KeyClientError::Kind::cancelled);
    co_return std::move(answer.pin);
}

template <class Result>
void failStream(const typename CeremonyStatusStream<Result>::Producer& producer, std::exception_ptr error,
                HidrawConnection* connection) {
    // An answer our channel refused makes libfido2 fail as if the key had
    // gone; the refusal says what the key did wrong.
    if (auto refused = connection ? connection->takeRefusal() : std::nullopt)
        return producer.fail(KeyClientError::internalError(*refused));
    try {
        std::rethrow_exception(error);
    } catch (const KeyClientError&) {
        // Already in the form the stream reports, so the original exception is passed on as it is.
        // The handlers below turn other exceptions into a KeyClientError.
        producer.fail(error);
    } catch (const KeySessionError& failure) {
        // A closed session and a vanished device look alike to the user, so both become the error
        // for a key that is not connected. The connection is null when the client was made without
        // one.
        if (failure.isConnectionClosed() || (connection && connection->isGone())) {
            producer.fail(notAvailable());
        } else {
            producer.fail(KeyClientError::internalError(failure.what()));
        }
    } catch (const std::exception& failure) {
        producer.fail(KeyClientError::internalError(failure.what()));
    } catch (...) {
        producer.fail(KeyClientError::internalError("unknown failure"));
    }
}

// Calls the key until it answers: once, or again with the PIN when the user
// switched from the sensor to the PIN while the key waited.
template <class Result, class Request>
Task<Result> verifiedCall(std::shared_ptr<HidrawConnection> connection, const Request& request, KeyFacts key,
                          Verification verification, const CeremonyAuthorization& authorization,
                          typename CeremonyStatusStream<Result>::Producer producer,
                          Result (*onKey)(HidrawConnection&, const Request&, bool builtIn, const char* pin)) {
    // One link serves both rounds of the loop, so a status action handed out earlier still refers
    // to it. It ends with this coroutine.
    auto link = std::make_shared<CeremonyLink<Result>>(connection, producer);
    HidrawConnection* on = connection.get();
    while (true) {
        // A fresh string for each round. The wipe object is declared after it and is therefore
        // destroyed first, while the string still exists.
        std::string pin;
        if (verification == Verification::pin) pin = co_await askForPIN(authorization);
        WipedOnExit wipe{pin};
        const bool builtIn = verification == Verification::builtIn;
        const bool usePIN = verification == Verification::pin;
        const bool offerPIN = builtIn && key.pinSet;
        CeremonyLink<Result>* watched = link.get();
        // The job borrows the request, the PIN and the link from coroutine frames, so these must
        // stay in place until the worker has run it. Awaiting the job below keeps this frame
        // suspended meanwhile.
        std::function<Result()> job = [on, &request, watched, &pin, builtIn, usePIN, offerPIN, onKey] {
            CallScope<Result> scope(*on, *watched, request.options.timeout, builtIn, offerPIN);
            try {
                return onKey(*on, request, builtIn, usePIN ? pin.c_str() : nullptr);
            } catch (const KeyClientError& error) {
                // An internal error is passed on unchanged, even after a cancel, so that it is not
                // hidden behind a cancelled ceremony.
                if (error.kind() == KeyClientError::Kind::internalError) throw;
                throw ceremonyErrorFor(*on, error, watched->isCancelled());
            }
        };
        std::exception_ptr failure;
        try {
            co_return co_await connection->onWorker<Result>(std::move(job));
        } catch (const KeyClientError& error) {
            // Only a cancelled sensor call whose cancel came from the PIN action continues; other
            // failures leave the loop here. As the next round has builtIn false, the loop runs at
            // most twice.
            if (!(builtIn && link->fallBackToPIN() && error.kind() == KeyClientError::Kind::cancelled)) throw;
        }
        // chooseVerification does not look at this when it picks the sensor, so it is checked now,
        // before the user is asked for a PIN that the key would want changed first.
        if (key.forcePINChange) throw KeyClientError(KeyClientError::Kind::forcePinChange);
        link->resetForPIN();
        verification = Verification::pin;
    }
}

// The page's extension inputs, or the ceremony fails as an invalid request
// before the key is asked.
template <class Read>
auto readExtensionInputs(Read read) {
    try {
        return read();
    } catch (const WebAuthnJSONError& error) {
        throw KeyClientError(KeyClientError::Kind::invalidRequest, error.what());
    }
}

using ordered_json = nlohmann::ordered_json;

std::string jsonText(const ordered_json& value) { return value.dump(); }

// A registration as the key call needs it. It is completed on the coroutine's side before the
// worker sees it and is const from then on; the fields for the key stay zero or empty for whatever
// is not sent.
struct RegistrationRequest {
    RegistrationOptions options;
    std::string rpId;
    Bytes clientDataJSON;
    Bytes clientDataHash;
    bool residentKey = false;
    detail::RegistrationExtensionInputs extensions;
    // What goes to the key: libfido2's extension flags, credProtect's level
    // and the credBlob.
    int keyExtensions = 0;
    int protection = 0;
    Bytes credBlob;
};

// The client's results of a registration, from what the key answered.
ExtensionValues registrationResults(const fido_cred_t* cred, const RegistrationRequest& request,
                                    const Bytes& authenticatorData) {
    const auto& asked = request.extensions;
    const auto outputs = detail::registrationExtensionOutputs(authenticatorData);
    ExtensionValues results;
    // Reports the decision made in registration, not an answer from the key: a request for a
    // discoverable credential gives {"rk":true}.
    if (asked.credProps) results["credProps"] = jsonText({{"rk", request.residentKey}});
    // An output the key did not give counts as false, here and for credBlob. The page thus gets an
    // answer for an extension it asked for even when the key does not have it.
    if (asked.prf) results["prf"] = jsonText({{"enabled", outputs.hmacSecret.value_or(false)}});
    if (asked.credBlob) results["credBlob"] = jsonText(outputs.credBlob.value_or(false));
    if (asked.largeBlob != detail::LargeBlobSupport::none)
        results["largeBlob"] = jsonText({{"supported", fido_cred_largeblob_key_len(cred) > 0}});
    return results;
}

// Copies everything the response needs, so the credential can be freed afterwards. The AAGUID is
// cleared before the attestation object is built, so that the object and the separate
// authenticatorData agree.
RegistrationResponse readRegistration(const fido_cred_t* cred, const RegistrationRequest& request) {
    RegistrationResponse response;
    response.credentialId.assign(fido_cred_id_ptr(cred), fido_cred_id_ptr(cred) + fido_cred_id_len(cred));
    response.clientDataJSON = request.clientDataJSON;
    response.authenticatorData.assign(fido_cred_authdata_raw_ptr(cred),
                                      fido_cred_authdata_raw_ptr(cred) + fido_cred_authdata_raw_len(cred));
    std::string format = fido_cred_fmt(cred) ? fido_cred_fmt(cred) : "none";
    Bytes statement(fido_cred_attstmt_ptr(cred), fido_cred_attstmt_ptr(cred) + fido_cred_attstmt_len(cred));
    if (request.options.attestation == AttestationConveyance::none) {
        // Nothing that could single the key out: no statement, a zero AAGUID.
        format = "none";
        statement.clear();
        // The AAGUID takes 16 bytes after the relying party hash (32), the flags (1) and the
        // counter (4), that is bytes 37 to 52. Data shorter than 53 bytes does not hold a whole
        // one and is left as it is.
        if (response.authenticatorData.size() >= 53) std::fill_n(response.authenticatorData.begin() + 37, 16, 0);
    }
    // The statement has to be a CBOR map even when it holds nothing, and 0xA0 is the empty map.
    if (statement.empty()) statement = {0xA0};
    response.attestationObject = makeAttestationObject(format, statement, response.authenticatorData);
    response.transports = {"usb"};
    auto key = subjectPublicKeyInfo(fido_cred_pubkey_ptr(cred), fido_cred_pubkey_len(cred));
    if (!key.empty()) response.publicKey = std::move(key);
    response.publicKeyAlgorithm = es256;
    response.clientExtensionResults = registrationResults(cred, request, response.authenticatorData);
    return response;
}

// Runs on the worker and blocks until the key answers. A null pin means that none is sent. The
// credential object is freed on the failure path before the throw and again after the response has
// been copied out of it.
RegistrationResponse makeCredentialOnKey(HidrawConnection& connection, const RegistrationRequest& request, bool builtIn,
                                         const char* pin) {
    fido_cred_t* cred = fido_cred_new();
    if (!cred) throw KeyClientError::internalError("out of memory");
    const auto& options = request.options;
    const auto& user = options.user;
    fido_cred_set_type(cred, COSE_ES256);
    fido_cred_set_clientdata_hash(cred, request.clientDataHash.data(), request.clientDataHash.size());
    fido_cred_set_rp(cred, request.rpId.c_str(), options.rp.name.empty() ? nullptr : options.rp.name.c_str());
    fido_cred_set_user(cred, user.id.data(), user.id.size(), user.name ? user.name->c_str() : nullptr,
                       user.displayName ? user.displayName->c_str() : nullptr, nullptr);
    // Left unset when not wanted, as with uv below, so that the option is omitted from the request
    // instead of being sent as false.
    if (request.residentKey) fido_cred_set_rk(cred, FIDO_OPT_TRUE);
    if (builtIn) fido_cred_set_uv(cred, FIDO_OPT_TRUE);
    // A key that already holds one of these credentials refuses the registration. Descriptors of
    // other types are skipped.
    for (const auto& excluded : options.excludeCredentials)
        if (excluded.type == "public-key") fido_cred_exclude(cred, excluded.id.data(), excluded.id.size());
    // The flags first: credProtect and credBlob add their own.
    if (request.keyExtensions) fido_cred_set_extensions(cred, request.keyExtensions);
    if (request.protection) fido_cred_set_prot(cred, request.protection);
    if (!request.credBlob.empty()) fido_cred_set_blob(cred, request.credBlob.data(), request.credBlob.size());
    const int result = fido_dev_make_cred(connection.device(), cred, pin);
    if (result != FIDO_OK) {
        fido_cred_free(&cred);
        throw keyClientErrorForFidoStatus(result);
    }
    auto response = readRegistration(cred, request);
    fido_cred_free(&cred);
    return response;
}

// What of the page's extensions goes to this key. A key without an
// extension makes the ceremony go on without it, except where the page
// requires it.
void chooseKeyExtensions(RegistrationRequest& request, const KeyFacts& key) {
    using Kind = KeyClientError::Kind;
    const auto& asked = request.extensions;
    // A key without hmac-secret gets no flag and the ceremony continues; registrationResults then
    // reports prf as not enabled.
    if (asked.prf && key.supports("hmac-secret")) request.keyExtensions |= FIDO_EXT_HMAC_SECRET;
    if (asked.credProtect) {
        if (key.supports("credProtect")) {
            // Levels 1 to 3 go to the key as they are. When the key lacks the extension, an
            // enforced level 2 or 3 fails the ceremony, while level 1 or a level that is not
            // enforced is dropped silently.
            request.protection = *asked.credProtect;
        } else if (asked.enforceCredProtect && *asked.credProtect > 1) {
            throw KeyClientError(Kind::notSupported, "the key cannot protect the credential as the page requires");
        }
    }
    // An empty blob is not sent. With a limit of 32 bytes a blob of 32 passes and one of 33 is
    // refused; a key without the extension ignores the blob whatever its length.
    if (asked.credBlob && !asked.credBlob->empty() && key.supports("credBlob")) {
        if (asked.credBlob->size() > key.maxCredBlobLength)
            throw KeyClientError(Kind::invalidRequest, "the credBlob is longer than the " +
                                                           std::to_string(key.maxCredBlobLength) +
                                                           " bytes the key stores");
        request.credBlob = *asked.credBlob;
    }
    // Only a discoverable credential has a large blob.
    const bool largeBlob = key.storesLargeBlobs() && request.residentKey;
    // Only "required" fails here. With "preferred" the flag is simply not set, and the result says
    // that large blobs are not supported.
    if (asked.largeBlob == detail::LargeBlobSupport::required && !largeBlob)
        throw KeyClientError(Kind::notSupported, "the key cannot store a large blob for this credential");
    if (asked.largeBlob != detail::LargeBlobSupport::none && largeBlob) request.keyExtensions |= FIDO_EXT_LARGEBLOB_KEY;
    if (asked.minPinLength && key.supports("minPinLength")) request.keyExtensions |= FIDO_EXT_MINPINLEN;
}

Task<RegistrationResponse> registration(std::shared_ptr<const Fido2WebAuthnClient::Context> context,
                                        RegistrationOptions options, CeremonyAuthorization authorization,
                                        CeremonyStatusStream<RegistrationResponse>::Producer producer) {
    // The checks from here to the hash need no answer from the key, so an invalid request fails
    // without touching it or prompting the user.
    if (!context->connection) throw notAvailable();
    RegistrationRequest request;
    request.rpId = validatedRelyingParty(*context, options.rp.id);
    request.extensions = readExtensionInputs(
        [&] { return detail::readRegistrationExtensions(options.extensions, context->allowedExtensions); });
    if (options.user.id.empty() || options.user.id.size() > 64)
        throw KeyClientError(KeyClientError::Kind::invalidRequest, "the user handle must have 1 to 64 bytes");
    // An empty list is accepted and means the default algorithms, which include this one. A list
    // that names only others is refused.
    if (!options.pubKeyCredParams.empty() &&
        std::none_of(options.pubKeyCredParams.begin(), options.pubKeyCredParams.end(),
                     [](const CredentialParameters& p) { return p.type == "public-key" && p.alg == es256; }))
        throw KeyClientError(KeyClientError::Kind::unsupportedAlgorithm);
    // The key signs over the hash of exactly these bytes, and the response returns the same bytes.
    // Building the JSON a second time could give a different text and a signature that does not
    // verify.
    request.clientDataJSON = makeClientDataJSON(ClientDataType::create, options.challenge, context->origin.origin);
    request.clientDataHash = sha256(request.clientDataJSON);
    auto connection = context->connection;
    HidrawConnection* on = connection.get();
    std::function<KeyFacts()> readKey = [on] { return readFacts(on->device()); };
    const KeyFacts key = co_await connection->onWorker<KeyFacts>(std::move(readKey));
    const auto selection = options.authenticatorSelection.value_or(AuthenticatorSelection{});
    // The older boolean is only the starting value, and a stated residentKey overrides it:
    // requireResidentKey true with "discouraged" ends as false. "preferred" follows what the key
    // says it can do.
    request.residentKey = selection.requireResidentKey;
    if (selection.residentKey == ResidentKeyRequirement::required) request.residentKey = true;
    if (selection.residentKey == ResidentKeyRequirement::preferred) request.residentKey = key.residentKeys;
    if (selection.residentKey == ResidentKeyRequirement::discouraged) request.residentKey = false;
    // Must follow the residentKey decision, because large blobs depend on it.
    chooseKeyExtensions(request, key);
    // A key with a PIN set asks for it in every registration.
    const auto verification = chooseVerification(key, selection.userVerification, authorization.uv, true);
    // Moved only now, since the checks above still read options. The request then stays in this
    // frame while verifiedCall works on it by reference.
    request.options = std::move(options);
    co_return co_await verifiedCall<RegistrationResponse, RegistrationRequest>(
        connection, request, key, verification, authorization, producer, &makeCredentialOnKey);
}

// An authentication as the key call needs it, filled in the same order as a registration.
// choosePRF returns pointers into its extensions, so it must outlive the call.
struct AssertionRequest {
    AuthenticationOptions options;
    std::string rpId;
    Bytes clientDataJSON;
    Bytes clientDataHash;
    detail::AuthenticationExtensionInputs extensions;
    // libfido2's extension flags for the key.
    int keyExtensions = 0;
};

// A null pointer gives an empty result, so an output the key did not return can be told by its
// length.
Bytes bytesOf(const unsigned char* data, std::size_t length) { return data ? Bytes(data, data + length) : Bytes{}; }

// An assertion request for the key: the relying party, the client data and
// the credentials the page allows (all of them, or only `only`).
fido_assert_t* newAssertion(const AssertionRequest& request, const std::optional<Bytes>& only) {
    fido_assert_t* assertion = fido_assert_new();
    if (!assertion) throw KeyClientError::internalError("out of memory");
    fido_assert_set_clientdata_hash(assertion, request.clientDataHash.data(), request.clientDataHash.size());
    fido_assert_set_rp(assertion, request.rpId.c_str());
    // With an empty allow list nothing is added, and the key looks for discoverable credentials of
    // the relying party. The caller owns the returned object and frees it.
    for (const auto& allowed : request.options.allowCredentials)
        if (allowed.type == "public-key" && (!only || allowed.id == *only))
            fido_assert_allow_cred(assertion, allowed.id.data(), allowed.id.size());
    return assertion;
}

// Which of several allowed credentials the key holds, asked without the
// user's presence, so that prf evaluates the inputs the page gave for it.
std::optional<Bytes> credentialOnKey(HidrawConnection& connection, const AssertionRequest& request) {
    fido_assert_t* probe = newAssertion(request, std::nullopt);
    fido_assert_set_up(probe, FIDO_OPT_FALSE);
    std::optional<Bytes> found;
    // A failed probe is not an error of the ceremony: the result stays empty and the real
    // assertion goes out with the whole allow list.
    if (fido_dev_get_assert(connection.device(), probe, nullptr) == FIDO_OK && fido_assert_count(probe) > 0)
        found = bytesOf(fido_assert_id_ptr(probe, 0), fido_assert_id_len(probe, 0));
    fido_assert_free(&probe);
    return found;
}

// The prf evaluation for this assertion: the credential's own inputs when the
// page gave some for the credential the key will use, else `eval`.
struct PRFChoice {
    const detail::PRFInputs* inputs = nullptr;
    std::optional<Bytes> onlyCredential;
};

// Say the page allows A and B, gives inputs for B and a general eval. If the key holds B, its own
// inputs are used; if it holds A, the eval is. Either way the assertion is then limited to that
// credential, so the salts match the one that answers. Without inputs per credential no probe is
// made.
PRFChoice choosePRF(HidrawConnection& connection, const AssertionRequest& request) {
    const auto& asked = request.extensions;
    PRFChoice choice;
    // The flag is set only when the page asked for prf and the key has hmac-secret. Otherwise the
    // choice stays empty and the key is not probed.
    if (!(request.keyExtensions & FIDO_EXT_HMAC_SECRET)) return choice;
    if (asked.prfEval) choice.inputs = &*asked.prfEval;
    if (asked.prfByCredential.empty()) return choice;
    const auto& allowed = request.options.allowCredentials;
    // A single allowed credential needs no probe, because no other one can answer.
    choice.onlyCredential = allowed.size() == 1 ? std::optional(allowed.front().id)
                                                : credentialOnKey(connection, request);
    if (!choice.onlyCredential) return choice;
    if (auto own = asked.prfByCredential.find(*choice.onlyCredential); own != asked.prfByCredential.end())
        choice.inputs = &own->second;
    return choice;
}

// The large-blob outputs of one assertion, read or written with the key the
// assertion gave; a key that cannot do it answers no blob, or not written.
std::string largeBlobResult(HidrawConnection& connection, const AssertionRequest& request, const Bytes& blobKey,
                            const char* pin) {
    const auto& asked = request.extensions;
    ordered_json result = ordered_json::object();
    // A read without a blob key or with a failed call leaves "blob" out, so the page gets an empty
    // object. A write always answers: without a blob key the && stops before the key is asked, and
    // "written" is false.
    if (asked.largeBlobRead && !blobKey.empty()) {
        unsigned char* blob = nullptr;
        std::size_t length = 0;
        if (fido_dev_largeblob_get(connection.device(), blobKey.data(), blobKey.size(), &blob, &length) == FIDO_OK)
            result["blob"] = base64urlEncode(bytesOf(blob, length));
        // libfido2 allocates the buffer and leaves it to the caller. It is overwritten before it
        // is freed, so the blob's content does not linger in released memory.
        if (blob) OPENSSL_cleanse(blob, length);
        std::free(blob);
    } else if (asked.largeBlobWrite) {
        const auto& data = *asked.largeBlobWrite;
        result["written"] = !blobKey.empty() &&
                            fido_dev_largeblob_set(connection.device(), blobKey.data(), blobKey.size(), data.data(),
                                                   data.size(), pin) == FIDO_OK;
    }
    return result.dump();
}

// The client's results of one assertion.
ExtensionValues assertionResults(HidrawConnection& connection, const AssertionRequest& request,
                                 const fido_assert_t* assertion, std::size_t index, const char* pin) {
    const auto& asked = request.extensions;
    ExtensionValues results;
    if (asked.prf) {
        ordered_json prf = ordered_json::object();
        const Bytes secret = bytesOf(fido_assert_hmac_secret_ptr(assertion, index),
                                     fido_assert_hmac_secret_len(assertion, index));
        // hmac-secret gives 32 bytes for each salt. 32 bytes fill only "first"; 64 are split into
        // "first" and "second". With another length, as when nothing was evaluated, "prf" is an
        // empty object.
        if (secret.size() == 32 || secret.size() == 64) {
            prf["results"]["first"] = base64urlEncode(Bytes(secret.begin(), secret.begin() + 32));
            if (secret.size() == 64)
                prf["results"]["second"] = base64urlEncode(Bytes(secret.begin() + 32, secret.end()));
        }
        results["prf"] = prf.dump();
    }
    // The flag tells whether the key was asked at all. Without it the member is left out; with it,
    // a credential that has no blob gives an empty string.
    if (asked.getCredBlob && (request.keyExtensions & FIDO_EXT_CRED_BLOB))
        results["getCredBlob"] = ordered_json(base64urlEncode(bytesOf(fido_assert_blob_ptr(assertion, index),
                                                                      fido_assert_blob_len(assertion, index))))
                                     .dump();
    if (asked.largeBlob) {
        const Bytes blobKey = bytesOf(fido_assert_largeblob_key_ptr(assertion, index),
                                      fido_assert_largeblob_key_len(assertion, index));
        // This talks to the key again, after the assertion and within the same worker job. The PIN
        // is passed along because writing a blob may need it, while reading does not use it.
        results["largeBlob"] = largeBlobResult(connection, request, blobKey, pin);
    }
    return results;
}

// Runs on the worker. The prf choice comes first because it may send a probe and decides which
// credentials the assertion allows. The responses are complete, large blob traffic included,
// before the assertion is freed.
std::vector<AuthenticationResponse> getAssertionOnKey(HidrawConnection& connection, const AssertionRequest& request,
                                                      bool builtIn, const char* pin) {
    const PRFChoice prf = choosePRF(connection, request);
    fido_assert_t* assertion = newAssertion(request, prf.onlyCredential);
    int keyExtensions = request.keyExtensions;
    if (prf.inputs) {
        // One salt is 32 bytes, and a second is appended to make 64. That order is what lets
        // assertionResults take the first half of the secret as "first".
        Bytes salts = detail::prfSalt(prf.inputs->first);
        if (prf.inputs->second) {
            const Bytes second = detail::prfSalt(*prf.inputs->second);
            salts.insert(salts.end(), second.begin(), second.end());
        }
        fido_assert_set_hmac_salt(assertion, salts.data(), salts.size());
    } else {
        // Nothing to evaluate for this credential.
        keyExtensions &= ~FIDO_EXT_HMAC_SECRET;
    }
    if (keyExtensions) fido_assert_set_extensions(assertion, keyExtensions);
    if (builtIn) fido_assert_set_uv(assertion, FIDO_OPT_TRUE);
    const int result = fido_dev_get_assert(connection.device(), assertion, pin);
    if (result != FIDO_OK) {
        fido_assert_free(&assertion);
        throw keyClientErrorForFidoStatus(result);
    }
    std::vector<AuthenticationResponse> responses;
    // A key can return several assertions when the page gave no allow list and it holds more than
    // one account for the relying party. Each becomes a response of its own with the same client
    // data.
    for (std::size_t i = 0; i < fido_assert_count(assertion); ++i) {
        AuthenticationResponse response;
        response.credentialId.assign(fido_assert_id_ptr(assertion, i),
                                     fido_assert_id_ptr(assertion, i) + fido_assert_id_len(assertion, i));
        response.clientDataJSON = request.clientDataJSON;
        // Unlike the raw authenticator data that readRegistration uses, this accessor returns it
        // wrapped in CBOR. The page needs the bare bytes, since the signature covers those.
        response.authenticatorData = unwrapByteString(fido_assert_authdata_ptr(assertion, i),
                                                      fido_assert_authdata_len(assertion, i));
        response.signature.assign(fido_assert_sig_ptr(assertion, i),
                                  fido_assert_sig_ptr(assertion, i) + fido_assert_sig_len(assertion, i));
        // A key may leave the user out, and then the response has none. The names are checked one
        // by one, as they can be missing even when the identifier is there.
        if (const std::size_t length = fido_assert_user_id_len(assertion, i)) {
            UserEntity user;
            user.id.assign(fido_assert_user_id_ptr(assertion, i), fido_assert_user_id_ptr(assertion, i) + length);
            if (const char* name = fido_assert_user_name(assertion, i)) user.name = name;
            if (const char* name = fido_assert_user_display_name(assertion, i)) user.displayName = name;
            response.user = std::move(user);
        }
        response.clientExtensionResults = assertionResults(connection, request, assertion, i, pin);
        responses.push_back(std::move(response));
    }
    fido_assert_free(&assertion);
    return responses;
}

// Follows the order of registration: check the page's request, read the key's facts, choose
// verification and extensions, then call. Extensions the key lacks are dropped without an error,
// and the results show what was not done.
Task<std::vector<AuthenticationResponse>> authentication(
    std::shared_ptr<const Fido2WebAuthnClient::Context> context, AuthenticationOptions options,
    CeremonyAuthorization authorization, CeremonyStatusStream<std::vector<AuthenticationResponse>>::Producer producer) {
    if (!context->connection) throw notAvailable();
    AssertionRequest request;
    request.rpId = validatedRelyingParty(*context, options.rpId);
    request.extensions = readExtensionInputs([&] {
        return detail::readAuthenticationExtensions(options.extensions, context->allowedExtensions,
                                                    options.allowCredentials);
    });
    request.clientDataJSON = makeClientDataJSON(ClientDataType::get, options.challenge, context->origin.origin);
    request.clientDataHash = sha256(request.clientDataJSON);
    auto connection = context->connection;
    HidrawConnection* on = connection.get();
    std::function<KeyFacts()> readKey = [on] { return readFacts(on->device()); };
    const KeyFacts key = co_await connection->onWorker<KeyFacts>(std::move(readKey));
    const auto verification = chooseVerification(key, options.userVerification, authorization.uv, false);
    const auto& asked = request.extensions;
    if (asked.prf && key.supports("hmac-secret")) request.keyExtensions |= FIDO_EXT_HMAC_SECRET;
    if (asked.getCredBlob && key.supports("credBlob")) request.keyExtensions |= FIDO_EXT_CRED_BLOB;
    if ((asked.largeBlobRead || asked.largeBlobWrite) && key.storesLargeBlobs()) {
        // The length is checked only for a key that stores large blobs. For other keys the flag
        // stays off, and the write is answered as not written.
        if (asked.largeBlobWrite && asked.largeBlobWrite->size() > key.maxLargeBlobArray)
            throw KeyClientError(KeyClientError::Kind::invalidRequest, "the large blob is longer than the " +
                                                                           std::to_string(key.maxLargeBlobArray) +
                                                                           " bytes the key stores");
        request.keyExtensions |= FIDO_EXT_LARGEBLOB_KEY;
    }
    request.options = std::move(options);
    co_return co_await verifiedCall<std::vector<AuthenticationResponse>, AssertionRequest>(
        connection, request, key, verification, authorization, producer, &getAssertionOnKey);
}

// Runs a ceremony to its end and reports it through the stream.
template <class Result, class Options>
Task<void> runCeremony(std::shared_ptr<const Fido2WebAuthnClient::Context> context, Options options,
                       CeremonyAuthorization authorization, typename CeremonyStatusStream<Result>::Producer producer,
                       Task<Result> (*ceremony)(std::shared_ptr<const Fido2WebAuthnClient::Context>, Options,
                                                CeremonyAuthorization,
                                                typename CeremonyStatusStream<Result>::Producer)) {
    // The task is spawned and nobody awaits it, so an exception must not leave it. What is thrown
    // is kept here and handed to failStream, and the stream ends either with Finished or with an
    // error.
    std::exception_ptr failure;
    try {
        Result result = co_await ceremony(context, std::move(options), std::move(authorization), producer);
        producer.yield(CeremonyStatus<Result>{typename CeremonyStatus<Result>::Finished{std::move(result)}});
        producer.finish();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) failStream<Result>(producer, failure, context->connection.get());
}

}  // namespace

// The parts are moved into one const context that later ceremonies share. Each ceremony receives
// its own reference to it, so it does not depend on the lifetime of this client.
Fido2WebAuthnClient::Fido2WebAuthnClient(std::shared_ptr<HidrawConnection> connection, WebAuthnOrigin origin,
                                         std::set<std::string> allowedExtensions, PublicSuffixPredicate isPublicSuffix)
    : context_(std::make_shared<const Context>(Context{std::move(connection), std::move(origin),
                                                       std::move(allowedExtensions), std::move(isPublicSuffix)})) {}

// Returns the stream without waiting for the key. The options and the authorization move into the
// spawned task, so the caller need not keep them; even an invalid request shows up as a failure of
// the stream.
CeremonyStatusStream<RegistrationResponse> Fido2WebAuthnClient::makeCredential(RegistrationOptions options,
                                                                               CeremonyAuthorization authorization) {
    auto [stream, producer] = CeremonyStatusStream<RegistrationResponse>::make();
    spawn(runCeremony<RegistrationResponse, RegistrationOptions>(context_, std::move(options), std::move(authorization),
                                                                 producer, &registration));
    return stream;
}

// Works like makeCredential, but the final status carries a list, because one authentication can
// yield a response for each of several credentials.
CeremonyStatusStream<std::vector<AuthenticationResponse>> Fido2WebAuthnClient::getAssertion(
    AuthenticationOptions options, CeremonyAuthorization authorization) {
    auto [stream, producer] = CeremonyStatusStream<std::vector<AuthenticationResponse>>::make();
    spawn(runCeremony<std::vector<AuthenticationResponse>, AuthenticationOptions>(
        context_, std::move(options), std::move(authorization), producer, &authentication));
    return stream;
}

}  // namespace platform::fido::detail
