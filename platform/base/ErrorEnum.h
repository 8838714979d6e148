#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <OrvexSDKKit/platform/base/Error.h>

namespace platform {

// An enumeration of errors becomes a platform error: the domain is the
// enumeration's qualified name, the code is the case's position and the
// localized description is the case's text. Specialise ErrorEnumInfo with
// `static constexpr std::string_view domain` and
// `static std::string_view description(E)`.
template <class E>
struct ErrorEnumInfo;

template <class E>
ErrorPtr errorFrom(E value) {
    return Error::make(std::string(ErrorEnumInfo<E>::domain), static_cast<std::int64_t>(value),
                       std::string(ErrorEnumInfo<E>::description(value)));
}

template <class E>
[[noreturn]] void raise(E value) {
    raise(errorFrom(value));
}

// True when the error is the platform form of that case.
template <class E>
bool isError(const ErrorPtr& error, E value) {
    return error && error->domain() == ErrorEnumInfo<E>::domain && error->code() == static_cast<std::int64_t>(value);
}

}  // namespace platform
