#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// printf-style formatting with text arguments, of our own: the format may
// come from a translation table, so it never reaches the C library.
//
// "%@" takes the next argument, "%n$@" argument n (counted from 1) and "%%"
// is a percent sign. Every other "%" sequence is left as it stands, as is a
// placeholder without an argument; arguments that no placeholder takes are
// ignored.
ORVEXSDKKIT_EXPORT std::string formatString(std::string_view format, const std::vector<std::string>& arguments);

}  // namespace platform
