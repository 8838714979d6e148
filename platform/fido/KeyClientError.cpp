/*
 * Builds the errors a key ceremony reports, with one ready-made text for what(). The constructor
 * stores kind and message and calls describe(), which composes the text from whichever fields are
 * set. Factories that add a retry count or a status set it on the finished object and call
 * describe() again, because the first text was made without it. Code that sets another field after
 * construction must do the same, or what() stays stale.
 */
#include <OrvexSDKKit/platform/fido/KeyClientError.h>

#include <array>
#include <cstdio>

namespace platform::fido {

// The kind's number is the index into the table, so the names must stand in the enum's order. A
// new kind needs its name at the same position and a higher kindCount; a name left out would leave
// an empty text at the end of the array.
std::string_view keyClientErrorKindName(KeyClientError::Kind kind) {
    static constexpr std::array<std::string_view, KeyClientError::kindCount> names = {"invalidRequest",
                                                                                      "unsupportedAlgorithm",
                                                                                      "credentialExcluded",
                                                                                      "cancelled",
                                                                                      "timeout",
                                                                                      "pinRejected",
                                                                                      "uvRejected",
                                                                                      "uvBlocked",
                                                                                      "pinBlocked",
                                                                                      "pinAuthBlocked",
                                                                                      "pinNotSet",
                                                                                      "pinComplexity",
                                                                                      "forcePinChange",
                                                                                      "pinTokenExpired",
                                                                                      "notSupported",
                                                                                      "storageFull",
                                                                                      "noCredentials",
                                                                                      "authenticatorNotAvailable",
                                                                                      "ctapError",
                                                                                      "internalError"};
    // A negative value turns into a huge index in the cast, so the one upper-bound test below
    // covers both ends.
    auto index = static_cast<std::size_t>(kind);
    return index < names.size() ? names[index] : std::string_view("unknown");
}

KeyClientError::KeyClientError(Kind kind, std::string message) : kind_(kind), message_(std::move(message)) {
    describe();
}

KeyClientError KeyClientError::withRetries(Kind kind, std::int64_t retriesRemaining) {
    KeyClientError error(kind);
    error.retries_ = retriesRemaining;
    error.describe();
    return error;
}

KeyClientError KeyClientError::pinRejected(std::int64_t retriesRemaining) {
    return withRetries(Kind::pinRejected, retriesRemaining);
}

KeyClientError KeyClientError::uvRejected(std::int64_t retriesRemaining) {
    return withRetries(Kind::uvRejected, retriesRemaining);
}

// The status is kept as a number for ctapStatus() and also shown in the text: 0x31 gives
// "ctapError (CTAP2 status 0x31)".
KeyClientError KeyClientError::ctapError(std::uint8_t status) {
    KeyClientError error(Kind::ctapError);
    error.status_ = status;
    error.describe();
    return error;
}

KeyClientError KeyClientError::internalError(std::string message) {
    return KeyClientError(Kind::internalError, std::move(message));
}

// Assigns what_ anew before appending, so a second call replaces the first text instead of
// extending it. A rejected PIN with 3 tries left reads "pinRejected (3 retries remaining)".
void KeyClientError::describe() {
    what_ = std::string(keyClientErrorKindName(kind_));
    if (retries_) what_ += " (" + std::to_string(*retries_) + " retries remaining)";
    if (status_) {
        // "0x", two digits and the terminator take 5 of the 8 bytes.
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", *status_);
        what_ += std::string(" (CTAP2 status ") + hex + ")";
    }
    if (!message_.empty()) what_ += ": " + message_;
}

}  // namespace platform::fido
