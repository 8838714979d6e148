#pragma once

// The value types of document properties and the container messages behind
// each. Every generated getter and setter goes through one of these, so a
// value type is read and written the same way on every object type.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/core/VXGenericError.h>
#include <OrvexSDKKit/datamodel/VXDataContainer.h>
#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/values/Date.h>
#include <OrvexSDKKit/platform/values/UUID.h>

namespace VXDataPropertyValues {

// Each value type gives its C++ form (Value), how a setter takes it
// (Argument), the read and write on a container, and the read inside a data
// context. Reads and writes raise the container's error unchanged, or the
// generic error when the container reports failure without one.
#define VX_DATA_PROPERTY_VALUE_TYPE(Name, ValueType, ArgumentType)                             \
    struct Name {                                                                              \
        using Value = ValueType;                                                               \
        using Argument = ArgumentType;                                                         \
        static constexpr const char* name = #Name;                                             \
        static Value read(VXDataContainer& container, const std::string& key);                 \
        static void write(VXDataContainer& container, const std::string& key, Argument value); \
        static Value readWithinContext(VXDataContainer& container, const std::string& key,     \
                                       const std::shared_ptr<VXDataContext>& context);         \
    };

namespace detail {

// The host's getter and setter sent; a failure raised as the host's own
// error, or as the generic error when the host gave none.
template <class Getter>
auto hostRead(VXDataContainer& container, Getter getter, const std::string& key) {
    platform::ErrorPtr error;
    auto value = (container.*getter)(key, &error);
    if (!value) VXGenericError::raiseHostFailure(std::move(error));
    return std::move(*value);
}
// A boxed number read and converted where it lies. Copying the box out of
// the answer first would load its 16 bytes whole right after the host's
// narrower stores to them, which stalls until those stores are done.
template <class Getter, class Conversion>
auto hostReadNumber(VXDataContainer& container, Getter getter, const std::string& key, Conversion conversion) {
    platform::ErrorPtr error;
    auto number = (container.*getter)(key, &error);
    if (!number) VXGenericError::raiseHostFailure(std::move(error));
    return ((*number).*conversion)();
}
template <class Setter, class Value>
void hostWrite(VXDataContainer& container, Setter setter, const Value& value, const std::string& key) {
    platform::ErrorPtr error;
    if (!(container.*setter)(value, key, &error)) VXGenericError::raiseHostFailure(std::move(error));
}

}  // namespace detail

// Booleans and numbers are read as the container's typed reads (boolFor,
// int32For, ...) read them and written with the host's setter, here in the
// header, so that a generated member sends its message directly.
#define VX_DATA_PROPERTY_BOXED_VALUE_TYPE(Name, ValueType, getter, conversion, setter)                              \
    struct Name {                                                                                                   \
        using Value = ValueType;                                                                                    \
        using Argument = ValueType;                                                                                 \
        static constexpr const char* name = #Name;                                                                  \
        static Value read(VXDataContainer& container, const std::string& key) {                                     \
            return detail::hostReadNumber(container, &VXDataContainer::getter, key, &platform::Number::conversion); \
        }                                                                                                           \
        static void write(VXDataContainer& container, const std::string& key, Argument value) {                     \
            detail::hostWrite(container, &VXDataContainer::setter, value, key);                                     \
        }                                                                                                           \
        static Value readWithinContext(VXDataContainer& container, const std::string& key,                          \
                                       const std::shared_ptr<VXDataContext>& context);                              \
    };

VX_DATA_PROPERTY_VALUE_TYPE(String, std::string, const std::string&)
VX_DATA_PROPERTY_BOXED_VALUE_TYPE(Bool, bool, boolNumberForKey, boolValue, setBool)
VX_DATA_PROPERTY_BOXED_VALUE_TYPE(Int32, std::int32_t, int32NumberForKey, int32Value, setInt32)
VX_DATA_PROPERTY_BOXED_VALUE_TYPE(Int64, std::int64_t, int64NumberForKey, int64Value, setInt64)
VX_DATA_PROPERTY_BOXED_VALUE_TYPE(Double, double, doubleNumberForKey, doubleValue, setDouble)
VX_DATA_PROPERTY_VALUE_TYPE(UUID, platform::UUID, const platform::UUID&)
VX_DATA_PROPERTY_VALUE_TYPE(Date, platform::Date, const platform::Date&)
VX_DATA_PROPERTY_VALUE_TYPE(StringArray, std::vector<std::string>, const std::vector<std::string>&)
VX_DATA_PROPERTY_VALUE_TYPE(Data, platform::Data, const platform::Data&)

#undef VX_DATA_PROPERTY_VALUE_TYPE
#undef VX_DATA_PROPERTY_BOXED_VALUE_TYPE

}  // namespace VXDataPropertyValues
