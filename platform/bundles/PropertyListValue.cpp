/*
 * Gives typed access to a property list value. The plain accessors ask the variant for one kind
 * and return a pointer to the content it holds, or null when it holds another kind, so the pointer
 * is good only while that content lives. The exact conversions start from number(), visit its
 * stored type and answer only when nothing is lost; exactBool builds on exactDouble.
 */
#include <OrvexSDKKit/platform/bundles/PropertyListValue.h>

#include <cmath>
#include <limits>

namespace platform {

namespace {

template <class T, class Variant>
const T* held(const Variant& value) {
    return std::get_if<T>(&value);
}

template <class T, class Variant>
const T* heldShared(const Variant& value) {
    // Containers sit in the variant behind a shared pointer, so the result points at the one
    // object that copies of the value share.
    auto shared = std::get_if<std::shared_ptr<const T>>(&value);
    return shared ? shared->get() : nullptr;
}

// 2^63 as a double: the first value past the signed 64-bit range.
constexpr double twoToThe63 = 9223372036854775808.0;

}  // namespace

const std::string* PropertyListValue::string() const { return held<std::string>(value_); }
const Number* PropertyListValue::number() const { return held<Number>(value_); }
const Date* PropertyListValue::date() const { return held<Date>(value_); }
const Data* PropertyListValue::data() const { return held<Data>(value_); }
const PropertyListValue::Array* PropertyListValue::array() const { return heldShared<Array>(value_); }
const PropertyListValue::Dictionary* PropertyListValue::dictionary() const { return heldShared<Dictionary>(value_); }

std::optional<bool> PropertyListValue::exactBool() const {
    auto value = exactDouble();
    // NaN equals neither 0 nor 1, so it is refused here just like 0.5.
    if (!value || (*value != 0 && *value != 1)) return std::nullopt;
    return *value == 1;
}

std::optional<std::int64_t> PropertyListValue::exactInt64() const {
    const Number* n = number();
    if (!n) return std::nullopt;
    return std::visit(
        [](auto value) -> std::optional<std::int64_t> {
            using T = decltype(value);
            if constexpr (std::is_same_v<T, bool>) {
                return value ? 1 : 0;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return value;
            } else if constexpr (std::is_same_v<T, std::uint64_t>) {
                if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
                return static_cast<std::int64_t>(value);
            } else {
                // The negated range test also refuses NaN and must run before the cast, which is
                // undefined out of range. -2^63 passes, 2^63 does not, and 2.5 fails because it
                // truncates to 2.
                if (!(value >= -twoToThe63 && value < twoToThe63) || std::trunc(value) != value) return std::nullopt;
                return static_cast<std::int64_t>(value);
            }
        },
        n->storage());
}

std::optional<double> PropertyListValue::exactDouble() const {
    const Number* n = number();
    if (!n) return std::nullopt;
    return std::visit(
        [](auto value) -> std::optional<double> {
            using T = decltype(value);
            if constexpr (std::is_same_v<T, bool>) {
                return value ? 1.0 : 0.0;
            } else if constexpr (std::is_same_v<T, double>) {
                return value;
            } else {
                double converted = static_cast<double>(value);
                // Rounding up to the type's limit (2^63, 2^64) is no exact value.
                if (converted >= twoToThe63 * (std::is_signed_v<T> ? 1 : 2)) return std::nullopt;
                // Casting back exposes lost digits: 2^53 + 1 converts to 2^53, which differs from
                // the stored integer.
                if (static_cast<T>(converted) != value) return std::nullopt;
                return converted;
            }
        },
        n->storage());
}

}  // namespace platform
