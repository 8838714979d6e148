/*
 * Fills in the session and connection errors; a status error keeps its number beside the text, so
 * callers need not parse the message.
 */
#include <OrvexSDKKit/platform/fido/KeySessionError.h>

#include <cstdio>

namespace platform::fido {

KeySessionError::KeySessionError(Kind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

KeySessionError KeySessionError::ctap(std::uint8_t status) {
    // The longest text, 34 characters and the terminator, fits.
    char text[48];
    std::snprintf(text, sizeof text, "the key answered CTAP2 status 0x%02X", status);
    KeySessionError error(Kind::ctapStatus, text);
    error.status_ = status;
    return error;
}

KeyConnectionError::KeyConnectionError(Kind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

}  // namespace platform::fido
