#pragma once

// The value types of document properties and the container messages behind
// each. Every generated getter and setter goes through one of these, so a
// value type is read and written the same way on every object type.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/values/Date.h>
#include <OrvexSDKKit/platform/values/UUID.h>

class VXDataContainer;
class VXDataContext;

namespace VXDataPropertyValues {

// Each value type gives its C++ form (Value), how a setter takes it
// (Argument), the read and write on a container, and the read inside a data
// context. Reads and writes raise the container's error unchanged, or the
// generic error when the container reports failure without one.
#define VX_DATA_PROPERTY_VALUE_TYPE(Name, ValueType, ArgumentType)                                  \
    struct Name {                                                                                   \
        using Value = ValueType;                                                                    \
        using Argument = ArgumentType;                                                              \
        static constexpr const char* name = #Name;                                                  \
        static Value read(VXDataContainer& container, const std::string& key);                      \
        static void write(VXDataContainer& container, const std::string& key, Argument value);      \
        static Value readWithinContext(VXDataContainer& container, const std::string& key,          \
                                       const std::shared_ptr<VXDataContext>& context);              \
    };

VX_DATA_PROPERTY_VALUE_TYPE(String, std::string, const std::string&)
VX_DATA_PROPERTY_VALUE_TYPE(Bool, bool, bool)
VX_DATA_PROPERTY_VALUE_TYPE(Int32, std::int32_t, std::int32_t)
VX_DATA_PROPERTY_VALUE_TYPE(Int64, std::int64_t, std::int64_t)
VX_DATA_PROPERTY_VALUE_TYPE(Double, double, double)
VX_DATA_PROPERTY_VALUE_TYPE(UUID, platform::UUID, const platform::UUID&)
VX_DATA_PROPERTY_VALUE_TYPE(Date, platform::Date, const platform::Date&)
VX_DATA_PROPERTY_VALUE_TYPE(StringArray, std::vector<std::string>, const std::vector<std::string>&)
VX_DATA_PROPERTY_VALUE_TYPE(Data, platform::Data, const platform::Data&)

#undef VX_DATA_PROPERTY_VALUE_TYPE

}  // namespace VXDataPropertyValues
