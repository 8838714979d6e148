#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <variant>

namespace platform {

// A boxed number as the host hands numbers across the container boundary.
//
// Conversions follow one rule, so that no value is undefined behaviour:
// - to bool: true when the value is not zero (NaN counts as not zero);
// - integer to a narrower integer: two's-complement truncation, as the
//   platform's number object does (0x1_0000_0001 read as Int32 is 1);
// - floating point to an integer: truncated toward zero and clamped to the
//   target's range; NaN gives 0;
// - to double: the nearest double.
class ORVEXSDKKIT_EXPORT Number {
public:
    using Storage = std::variant<bool, std::int64_t, std::uint64_t, double>;

    constexpr Number() : value_(std::int64_t{0}) {}
    constexpr Number(bool value) : value_(value) {}
    constexpr Number(std::int32_t value) : value_(std::int64_t{value}) {}
    constexpr Number(std::int64_t value) : value_(value) {}
    constexpr Number(std::uint32_t value) : value_(std::uint64_t{value}) {}
    constexpr Number(std::uint64_t value) : value_(value) {}
    constexpr Number(double value) : value_(value) {}

    const Storage& storage() const { return value_; }
    bool isBool() const { return std::holds_alternative<bool>(value_); }
    bool isFloatingPoint() const { return std::holds_alternative<double>(value_); }

    bool boolValue() const;
    std::int32_t int32Value() const;
    std::int64_t int64Value() const;
    std::uint32_t uint32Value() const;
    std::uint64_t uint64Value() const;
    double doubleValue() const;

    // Equal when both hold the same numeric value, whatever their storage.
    friend ORVEXSDKKIT_EXPORT bool operator==(const Number& a, const Number& b);

private:
    Storage value_;
};

}  // namespace platform
