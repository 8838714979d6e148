#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include <OrvexSDKKit/platform/values/Number.h>
#include <OrvexSDKKit/platform/base/Object.h>

// How a .NET wrapper turns a platform value into the type it declares. The
// value converts when it holds exactly that type, or when it is the bridged
// form of it: text for std::string, a platform::Number for an arithmetic type
// (with the library's one number conversion rule), a platform object of the
// right class for a std::shared_ptr, and any of these for a std::optional of
// them. Anything else does not convert.
namespace VXDotNETDetail {

template <class T>
struct IsSharedPointer : std::false_type {};
template <class U>
struct IsSharedPointer<std::shared_ptr<U>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
std::optional<T> numberAs(const platform::Number& number) {
    if constexpr (std::is_same_v<T, bool>) {
        return number.boolValue();
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(number.doubleValue());
    } else if constexpr (std::is_signed_v<T> && sizeof(T) == 4) {
        return static_cast<T>(number.int32Value());
    } else if constexpr (std::is_signed_v<T> && sizeof(T) == 8) {
        return static_cast<T>(number.int64Value());
    } else if constexpr (std::is_unsigned_v<T> && sizeof(T) == 4) {
        return static_cast<T>(number.uint32Value());
    } else if constexpr (std::is_unsigned_v<T> && sizeof(T) == 8) {
        return static_cast<T>(number.uint64Value());
    } else {
        // Narrow character and short types have no number conversion of the
        // platform; they take only values of exactly their type.
        return std::nullopt;
    }
}

template <class T>
std::optional<T> convertPlatformValue(const std::any& value) {
    if (!value.has_value()) return std::nullopt;
    if (const T* exact = std::any_cast<T>(&value)) return *exact;
    if constexpr (std::is_same_v<T, std::string>) {
        if (const auto* text = std::any_cast<const char*>(&value); text && *text) return std::string(*text);
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (const auto* number = std::any_cast<platform::Number>(&value)) return numberAs<T>(*number);
    } else if constexpr (IsSharedPointer<T>::value) {
        if (const auto* object = std::any_cast<platform::ObjectPtr>(&value)) {
            if (auto cast = std::dynamic_pointer_cast<typename T::element_type>(*object)) return T(std::move(cast));
        }
    } else if constexpr (IsOptional<T>::value) {
        if (auto inner = convertPlatformValue<typename T::value_type>(value)) return T(std::move(*inner));
    }
    return std::nullopt;
}

}  // namespace VXDotNETDetail
