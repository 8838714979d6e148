#pragma once

#include <optional>
#include <type_traits>

#include <OrvexSDKKit/platform/base/Error.h>

namespace platform {

// Runs raising work for a host form, which reports failure through an
// out-parameter instead: the work's result (true for work without one), or
// nothing (false) with the raised error in `error`.
template <class Work>
auto reportingErrors(ErrorPtr* error, Work work) {
    using Result = decltype(work());
    try {
        if constexpr (std::is_void_v<Result>) {
            work();
            return true;
        } else {
            return std::optional<Result>(work());
        }
    } catch (const ErrorException& exception) {
        setError(error, exception.error());
        if constexpr (std::is_void_v<Result>) {
            return false;
        } else {
            return std::optional<Result>();
        }
    }
}

}  // namespace platform
