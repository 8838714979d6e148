/*
 * Checks a raw status against the listed cases before the cast, so 3 gives nullopt while 4 gives
 * status4.
 */
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerResponse.h>

std::optional<VXOrvexServerResponseStatus> VXOrvexServerResponseStatusFromRawValue(std::int64_t value) {
    switch (value) {
        case -1:
        case 0:
        case 1:
        case 2:
        case 4:
        case 8:
        case 16:
        // An enumerator added to the header needs a case here too, or its raw value yields
        // nullopt.
        case 32: return static_cast<VXOrvexServerResponseStatus>(value);
        default: return std::nullopt;
    }
}
