#pragma once

#include <string>

#include "platform/Error.h"
#include "platform/FileError.h"  // posixErrorDomain

namespace platform {

// An error in the POSIX domain: the code is the error number, the description
// is `what`, a colon and the system's text for the number.
ErrorPtr posixError(int errorNumber, const std::string& what);
[[noreturn]] void raisePosixError(int errorNumber, const std::string& what);

}  // namespace platform
