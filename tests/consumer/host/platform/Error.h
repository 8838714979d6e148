// The host's own error type, in a header that a host may well call
// platform/Error.h. The SDK keeps its headers under <OrvexSDKKit/...>, so
// this file is never read in place of one of them.
#pragma once

#include <string>

namespace host {

struct Error {
    int code = 0;
    std::string message;
};

}  // namespace host

#define HOST_PLATFORM_ERROR_H 1
