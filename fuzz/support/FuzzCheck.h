#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <OrvexSDKKit/platform/values/Data.h>

// A property that must hold for every input: when it does not, the harness
// stops with the reason, and libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(condition)                                                                            \
    do {                                                                                                 \
        if (!(condition)) {                                                                              \
            std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                                \
        }                                                                                                \
    } while (false)

namespace fuzz {

inline std::string_view text(const std::uint8_t* bytes, std::size_t size) {
    return {reinterpret_cast<const char*>(bytes), size};
}

inline platform::Data data(const std::uint8_t* bytes, std::size_t size) { return platform::Data(bytes, size); }

}  // namespace fuzz
