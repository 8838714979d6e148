/*
 * Sorts libfido2 result codes into the kinds of error a ceremony reports. Codes that mean the same
 * to a caller share one kind, and a status the switch does not name goes on to a range check that
 * keeps one-byte CTAP statuses apart from the library's own codes. The text from fido_strerr is
 * attached only to invalid requests and internal errors.
 */
#include <OrvexSDKKit/platform/fido/FidoStatus.h>

#include <fido.h>

#include <string>

namespace platform::fido {

// Call this for failures only: FIDO_OK is zero, so it would miss both the switch and the range
// check and come out as an internal error.
KeyClientError keyClientErrorForFidoStatus(int status, std::optional<std::int64_t> retriesRemaining) {
    using Kind = KeyClientError::Kind;
    switch (status) {
        // The last two of this group are libfido2's own negative codes, the rest CTAP statuses;
        // either way the request itself was not accepted.
        case FIDO_ERR_INVALID_PARAMETER:
        case FIDO_ERR_INVALID_LENGTH:
        case FIDO_ERR_CBOR_UNEXPECTED_TYPE:
        case FIDO_ERR_INVALID_CBOR:
        case FIDO_ERR_MISSING_PARAMETER:
        case FIDO_ERR_INVALID_OPTION:
        case FIDO_ERR_INVALID_CREDENTIAL:
        case FIDO_ERR_REQUEST_TOO_LARGE:
        case FIDO_ERR_INVALID_ARGUMENT:
        case FIDO_ERR_INVALID_PARAM: return KeyClientError(Kind::invalidRequest, fido_strerr(status));
        case FIDO_ERR_UNSUPPORTED_ALGORITHM: return KeyClientError(Kind::unsupportedAlgorithm);
        case FIDO_ERR_CREDENTIAL_EXCLUDED: return KeyClientError(Kind::credentialExcluded);
        case FIDO_ERR_KEEPALIVE_CANCEL:
        case FIDO_ERR_OPERATION_DENIED: return KeyClientError(Kind::cancelled);
        case FIDO_ERR_USER_ACTION_TIMEOUT:
        case FIDO_ERR_ACTION_TIMEOUT:
        case FIDO_ERR_TIMEOUT: return KeyClientError(Kind::timeout);
        // The count is passed on only when there is one, so that an unknown count is not mistaken
        // for zero retries left.
        case FIDO_ERR_PIN_INVALID:
            return retriesRemaining ? KeyClientError::pinRejected(*retriesRemaining)
                                    : KeyClientError(Kind::pinRejected);
        case FIDO_ERR_UV_INVALID:
            return retriesRemaining ? KeyClientError::uvRejected(*retriesRemaining) : KeyClientError(Kind::uvRejected);
        case FIDO_ERR_UV_BLOCKED: return KeyClientError(Kind::uvBlocked);
        case FIDO_ERR_PIN_BLOCKED: return KeyClientError(Kind::pinBlocked);
        case FIDO_ERR_PIN_AUTH_BLOCKED: return KeyClientError(Kind::pinAuthBlocked);
        case FIDO_ERR_PIN_NOT_SET: return KeyClientError(Kind::pinNotSet);
        case FIDO_ERR_PIN_POLICY_VIOLATION: return KeyClientError(Kind::pinComplexity);
        case FIDO_ERR_PIN_TOKEN_EXPIRED: return KeyClientError(Kind::pinTokenExpired);
        case FIDO_ERR_UNSUPPORTED_EXTENSION:
        case FIDO_ERR_UNSUPPORTED_OPTION:
        case FIDO_ERR_INVALID_COMMAND: return KeyClientError(Kind::notSupported);
        case FIDO_ERR_KEY_STORE_FULL:
        case FIDO_ERR_FP_DATABASE_FULL:
        case FIDO_ERR_LARGEBLOB_STORAGE_FULL: return KeyClientError(Kind::storageFull);
        case FIDO_ERR_NO_CREDENTIALS: return KeyClientError(Kind::noCredentials);
        // A failed send or receive is reported as the key being out of reach. Replies that arrived
        // but could not be parsed are internal errors, below.
        case FIDO_ERR_TX:
        case FIDO_ERR_RX: return KeyClientError(Kind::authenticatorNotAvailable);
        case FIDO_ERR_RX_NOT_CBOR:
        case FIDO_ERR_RX_INVALID_CBOR:
        case FIDO_ERR_INVALID_SIG:
        case FIDO_ERR_INTERNAL:
        case FIDO_ERR_NOTFOUND:
        case FIDO_ERR_COMPRESS:
        case FIDO_ERR_USER_PRESENCE_REQUIRED: return KeyClientError::internalError(fido_strerr(status));
        default: break;
    }
    // The range check makes the cast lossless: an unnamed 0x7F is passed on as 0x7F, while an
    // unnamed -100 becomes the text "libfido2 status -100".
    if (status > 0 && status <= 0xff) return KeyClientError::ctapError(static_cast<std::uint8_t>(status));
    return KeyClientError::internalError("libfido2 status " + std::to_string(status));
}

}  // namespace platform::fido
