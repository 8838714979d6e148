#pragma once

#include <string>

#include "platform/Error.h"

namespace platform {

// The domain of errors that carry a system error number as their code.
inline constexpr const char* posixErrorDomain = "NSPOSIXErrorDomain";

// An error in the POSIX domain: the code is the error number, the description
// is `what`, a colon and the system's text for the number.
ErrorPtr posixError(int errorNumber, const std::string& what);
[[noreturn]] void raisePosixError(int errorNumber, const std::string& what);

}  // namespace platform
