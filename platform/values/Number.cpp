/*
 * Converts a boxed number by visiting whichever alternative its storage holds. The integer getters
 * share convert, which sends doubles through a clamping step and casts integers directly. Equality
 * builds on the same getters, so a change to a conversion also changes which numbers compare
 * equal.
 */
#include <OrvexSDKKit/platform/values/Number.h>

#include <cmath>
#include <limits>

namespace platform {

namespace {

// Casting a double outside the target's range is undefined, so NaN and both bounds are dealt with
// before the cast. For an unsigned target the lower bound is 0, so -5.0 gives 0.
template <class Target>
Target fromDouble(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<Target>::min())) return std::numeric_limits<Target>::min();
    // The maximum of a 64-bit type is not exactly a double; compare with the
    // first double above it.
    const double upper = std::ldexp(1.0, std::numeric_limits<Target>::digits);
    // For int32 the bound is 2^31: 2147483648.0 clamps to 2147483647, while 2147483647.5 passes
    // and truncates to the same value.
    if (value >= upper) return std::numeric_limits<Target>::max();
    return static_cast<Target>(std::trunc(value));
}

template <class Target>
Target convert(const Number::Storage& storage) {
    return std::visit(
        [](auto value) -> Target {
            using Source = decltype(value);
            if constexpr (std::is_same_v<Source, double>) {
                return fromDouble<Target>(value);
            } else if constexpr (std::is_same_v<Source, bool>) {
                return value ? 1 : 0;
            } else {
                return static_cast<Target>(value);
            }
        },
        storage);
}

}  // namespace

bool Number::boolValue() const {
    return std::visit([](auto value) { return value != 0; }, value_);
}
std::int32_t Number::int32Value() const { return convert<std::int32_t>(value_); }
std::int64_t Number::int64Value() const { return convert<std::int64_t>(value_); }
std::uint32_t Number::uint32Value() const { return convert<std::uint32_t>(value_); }
std::uint64_t Number::uint64Value() const { return convert<std::uint64_t>(value_); }

double Number::doubleValue() const {
    return std::visit([](auto value) { return static_cast<double>(value); }, value_);
}

bool operator==(const Number& a, const Number& b) {
    if (a.isFloatingPoint() || b.isFloatingPoint()) return a.doubleValue() == b.doubleValue();
    // Without the sign check, a signed -1 and the largest unsigned 64-bit value would convert to
    // the same uint64 and compare equal.
    bool aNegative = std::holds_alternative<std::int64_t>(a.value_) && std::get<std::int64_t>(a.value_) < 0;
    bool bNegative = std::holds_alternative<std::int64_t>(b.value_) && std::get<std::int64_t>(b.value_) < 0;
    if (aNegative != bNegative) return false;
    return a.uint64Value() == b.uint64Value();
}

}  // namespace platform
