#pragma once

// Drives the property tables row by row: every row of a table becomes a
// PropertyRow that knows its columns, what its key class answers, which
// members its accessor class has, and how to check its getter and setter
// against a recording container.
//
//     const std::vector<testkit::PropertyRow> rows = {
//     #define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(KeyClass, AccessorClass, __VA_ARGS__)
//     #include "datamodel/tables/Base.inc"
//     #undef VX_PROPERTY
//     };

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "datamodel/VXDataPropertyAccessor.h"
#include "datamodel/VXDataPropertyValues.h"

namespace testkit {

struct PropertyRow {
    std::string valueType;
    std::string property;
    std::string key;
    std::string access;
    std::string keyConstant;  // what the key class answers for the row
    bool hasGetter = false;   // the accessor class has a member named like the property
    bool hasSetter = false;   // the accessor class has a member named "set" + key
    // Checks the getter (and the setter, where there is one) against a
    // recording container; failures are reported to the running test.
    std::function<void()> check;
};

// One table's rows counted: rows with accessor members per value type,
// read-only rows and key-only rows.
struct PropertyCounts {
    std::map<std::string, int> valueTypes;
    int readOnly = 0;
    int keyOnly = 0;

    friend bool operator==(const PropertyCounts&, const PropertyCounts&) = default;
};
std::ostream& operator<<(std::ostream& out, const PropertyCounts& counts);

PropertyCounts countRows(const std::vector<PropertyRow>& rows);
PropertyCounts operator+(PropertyCounts a, const PropertyCounts& b);

// Runs every row's checks, naming the table and key of a failing row.
void checkRows(const std::string& table, const std::vector<PropertyRow>& rows);

// The checks of one row, for an accessor class and a value type:
// - the getter sends the value type's read with the row's key and nothing
//   else, and returns the container's answer;
// - the setter sends the value type's write with the key and the value;
// - a failure with an error raises that very error; one without an error
//   raises the generic error;
// - without a container, both raise dataContainerNilError and send nothing.
template <class Accessor, class ValueType>
std::function<void()> propertyRowCheck(
    std::string key, std::function<typename ValueType::Value(const Accessor&)> getter,
    std::function<void(const Accessor&, typename ValueType::Argument)> setter = nullptr);

}  // namespace testkit

#define VX_TEST_PROPERTY_ROW(KeyClass, AccessorClass, ValueType, property, Key, Access)                \
    testkit::PropertyRow{                                                                              \
        #ValueType,                                                                                    \
        #property,                                                                                     \
        #Key,                                                                                          \
        #Access,                                                                                       \
        KeyClass::property(),                                                                          \
        []<class C>(C*) { return requires(const C& c) { c.property(); }; }(                            \
            static_cast<AccessorClass*>(nullptr)),                                                     \
        []<class C>(C*) { return requires { &C::set##Key; }; }(static_cast<AccessorClass*>(nullptr)), \
        VX_TEST_ROW_CHECK_##Access(AccessorClass, ValueType, property, Key)},

#define VX_TEST_ROW_CHECK_KeyOnly(AccessorClass, ValueType, property, Key) nullptr
#define VX_TEST_ROW_CHECK_ReadOnly(AccessorClass, ValueType, property, Key)                   \
    testkit::propertyRowCheck<AccessorClass, VXDataPropertyValues::ValueType>(                \
        #Key, [](const AccessorClass& accessor) { return accessor.property(); })
#define VX_TEST_ROW_CHECK_ReadWrite(AccessorClass, ValueType, property, Key)                  \
    testkit::propertyRowCheck<AccessorClass, VXDataPropertyValues::ValueType>(                \
        #Key, [](const AccessorClass& accessor) { return accessor.property(); },              \
        [](const AccessorClass& accessor, VXDataPropertyValues::ValueType::Argument value) { \
            accessor.set##Key(value);                                                         \
        })

#include "testkit/detail/PropertyRowCheck.h"
