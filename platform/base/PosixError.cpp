/*
 * Builds POSIX errors in one function, which the raising form reuses so both carry the same
 * domain, code and text.
 */
#include <OrvexSDKKit/platform/base/PosixError.h>

#include <cstring>

namespace platform {

ErrorPtr posixError(int errorNumber, const std::string& what) {
    return Error::make(posixErrorDomain, errorNumber, what + ": " + std::strerror(errorNumber));
}

void raisePosixError(int errorNumber, const std::string& what) { raise(posixError(errorNumber, what)); }

}  // namespace platform
