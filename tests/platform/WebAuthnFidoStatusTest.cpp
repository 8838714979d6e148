/*
 * Checks how libfido2 status codes become the errors a key ceremony reports. One table pairs
 * statuses with error kinds, and a second test covers what travels along with the kind: the retry
 * count, the original number and the message text.
 */
#include <gtest/gtest.h>

#include <fido/err.h>

#include <OrvexSDKKit/platform/fido/FidoStatus.h>

namespace {

using platform::fido::keyClientErrorForFidoStatus;
using Kind = platform::fido::KeyClientError::Kind;

TEST(FidoStatusMapping, GivesEachStatusItsCeremonyError) {
    // Several statuses may share a kind, but the blocked states stay apart: PIN, PIN
    // authentication and user verification each have their own. The two CBOR statuses differ too:
    // FIDO_ERR_INVALID_CBOR counts as a bad request, while FIDO_ERR_RX_INVALID_CBOR, raised by the
    // library on a reply it cannot read, is internal.
    const std::pair<int, Kind> cases[] = {
        {FIDO_ERR_INVALID_CBOR, Kind::invalidRequest},
        {FIDO_ERR_MISSING_PARAMETER, Kind::invalidRequest},
        {FIDO_ERR_INVALID_ARGUMENT, Kind::invalidRequest},
        {FIDO_ERR_UNSUPPORTED_ALGORITHM, Kind::unsupportedAlgorithm},
        {FIDO_ERR_CREDENTIAL_EXCLUDED, Kind::credentialExcluded},
        {FIDO_ERR_KEEPALIVE_CANCEL, Kind::cancelled},
        {FIDO_ERR_OPERATION_DENIED, Kind::cancelled},
        {FIDO_ERR_USER_ACTION_TIMEOUT, Kind::timeout},
        {FIDO_ERR_ACTION_TIMEOUT, Kind::timeout},
        {FIDO_ERR_PIN_INVALID, Kind::pinRejected},
        {FIDO_ERR_UV_INVALID, Kind::uvRejected},
        {FIDO_ERR_UV_BLOCKED, Kind::uvBlocked},
        {FIDO_ERR_PIN_BLOCKED, Kind::pinBlocked},
        {FIDO_ERR_PIN_AUTH_BLOCKED, Kind::pinAuthBlocked},
        {FIDO_ERR_PIN_NOT_SET, Kind::pinNotSet},
        {FIDO_ERR_PIN_POLICY_VIOLATION, Kind::pinComplexity},
        {FIDO_ERR_PIN_TOKEN_EXPIRED, Kind::pinTokenExpired},
        {FIDO_ERR_UNSUPPORTED_OPTION, Kind::notSupported},
        {FIDO_ERR_KEY_STORE_FULL, Kind::storageFull},
        {FIDO_ERR_NO_CREDENTIALS, Kind::noCredentials},
        {FIDO_ERR_TX, Kind::authenticatorNotAvailable},
        {FIDO_ERR_RX, Kind::authenticatorNotAvailable},
        {FIDO_ERR_RX_INVALID_CBOR, Kind::internalError},
        {FIDO_ERR_INVALID_SIG, Kind::internalError},
        {FIDO_ERR_INTERNAL, Kind::internalError},
    };
    // The loop does not stop at a mismatch, so the status number in the message tells which row
    // failed.
    for (auto [status, kind] : cases)
        EXPECT_EQ(keyClientErrorForFidoStatus(status).kind(), kind) << "status " << status;
}

TEST(FidoStatusMapping, KeepsRetriesAndUnknownStatuses) {
    EXPECT_EQ(keyClientErrorForFidoStatus(FIDO_ERR_PIN_INVALID, 5).retriesRemaining(), 5);
    EXPECT_EQ(keyClientErrorForFidoStatus(FIDO_ERR_UV_INVALID, 2).retriesRemaining(), 2);
    // Without a count from the caller the result tests false, so no number of retries is made up.
    EXPECT_FALSE(keyClientErrorForFidoStatus(FIDO_ERR_PIN_INVALID).retriesRemaining());
    // A status with no meaning here keeps its number for the error table.
    const auto other = keyClientErrorForFidoStatus(FIDO_ERR_UP_REQUIRED);
    EXPECT_EQ(other.kind(), Kind::ctapError);
    EXPECT_EQ(other.ctapStatus(), FIDO_ERR_UP_REQUIRED);
    // Negative statuses come from the library, not the key, so an unknown one is internal and not
    // a CTAP error. Its number survives in the message text.
    const auto unknownLibraryStatus = keyClientErrorForFidoStatus(-99);
    EXPECT_EQ(unknownLibraryStatus.kind(), Kind::internalError);
    EXPECT_NE(std::string(unknownLibraryStatus.what()).find("-99"), std::string::npos);
}

}  // namespace
