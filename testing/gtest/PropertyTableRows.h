#pragma once

// Drives the property tables row by row: every row of a table becomes a
// PropertyRow that knows its columns, what its key class answers, which
// members its accessor class has, and how to check its getter and setter
// against a recording container. Rows are constant data, so that tables of
// hundreds of rows cost the compiler little:
//
//     static constexpr testkit::PropertyRow rows[] = {
//     #define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(KeyClass, AccessorClass, __VA_ARGS__)
//     #include "datamodel/tables/Base.inc"
//     #undef VX_PROPERTY
//     };

#include <cstddef>
#include <map>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include <OrvexSDKKit/datamodel/BaseObjectProperties.h>
#include <OrvexSDKKit/datamodel/VXDataPropertyAccessor.h>
#include <OrvexSDKKit/datamodel/VXDataPropertyValues.h>

namespace testkit {

// Checks one row's getter (and setter, where there is one) against a
// recording container; failures are reported to the running test.
struct PropertyRowCheck {
    virtual void operator()(const std::string& key) const = 0;
};

struct PropertyRow {
    const char* valueType;
    const char* property;
    const char* key;
    const char* access;
    const std::string& (*keyConstant)();  // the key class's member for the row
    bool hasGetter;                       // the accessor class has a member named like the property
    bool hasSetter;                       // the accessor class has a member named "set" + key
    const PropertyRowCheck* check;        // null for a key-only row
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

PropertyCounts countRows(std::span<const PropertyRow> rows);
PropertyCounts operator+(PropertyCounts a, const PropertyCounts& b);

// Runs every row's checks, naming the table and key of a failing row.
void checkRows(const std::string& table, std::span<const PropertyRow> rows);

// A row as the document format's own tables give it: class, property, key,
// value type and access. Transcribed from those tables and kept apart from the
// .inc files the library is built from, so that a key misspelt or two keys
// swapped there (which would read and write the wrong document entry) cannot
// pass unseen. Keys are the host's stored data: letter for letter, odd
// capitals included.
struct PublishedPropertyRow {
    const char* className;
    const char* property;
    const char* key;
    const char* valueType;
    const char* access;
};

// Rows of one class as the library declares them; a class whose rows come in
// several tables has one of these per table, in declaration order.
struct ClassPropertyRows {
    std::string className;
    std::span<const PropertyRow> rows;
};

// Compares the library's rows with the published ones class by class, row by
// row in declaration order and letter for letter, and each row's key constant
// with its key; every row that differs is named.
void expectRowsArePublished(const std::vector<ClassPropertyRows>& tables,
                            std::span<const PublishedPropertyRow> published);

// The checks of a row, for a value type, on an accessor of the row's class:
// - the getter sends the value type's read with the row's key and nothing
//   else, and returns the container's answer;
// - the setter sends the value type's write with the key and the value;
// - a failure with an error raises that very error; one without an error
//   raises the generic error;
// - without a container, both raise dataContainerNilError and send nothing.
// The row's members are reached through small thunks over the common base,
// so that the checks are compiled once per value type, not once per class.
template <class ValueType>
struct PropertyRowCheckOf final : PropertyRowCheck {
    using Accessor = VXDataPropertyAccessors::OrvexDocument::Base;
    using Make = std::shared_ptr<Accessor> (*)(const std::shared_ptr<VXDataContainer>& container);
    using Getter = typename ValueType::Value (*)(const Accessor& accessor);
    using Setter = void (*)(const Accessor& accessor, typename ValueType::Argument value);

    constexpr PropertyRowCheckOf(Make make, Getter getter, Setter setter)
        : make(make), getter(getter), setter(setter) {}
    void operator()(const std::string& key) const override;

    Make make;
    Getter getter;
    Setter setter;
};

// Compiled once, in the test kit.
extern template struct PropertyRowCheckOf<VXDataPropertyValues::String>;
extern template struct PropertyRowCheckOf<VXDataPropertyValues::Bool>;
extern template struct PropertyRowCheckOf<VXDataPropertyValues::Int32>;
extern template struct PropertyRowCheckOf<VXDataPropertyValues::Int64>;
extern template struct PropertyRowCheckOf<VXDataPropertyValues::Double>;
extern template struct PropertyRowCheckOf<VXDataPropertyValues::UUID>;
extern template struct PropertyRowCheckOf<VXDataPropertyValues::Date>;
extern template struct PropertyRowCheckOf<VXDataPropertyValues::StringArray>;
extern template struct PropertyRowCheckOf<VXDataPropertyValues::Data>;

template <class Accessor>
std::shared_ptr<VXDataPropertyAccessors::OrvexDocument::Base> makeAccessor(
    const std::shared_ptr<VXDataContainer>& container) {
    return std::make_shared<Accessor>(container);
}

template <class Accessor, class ValueType, auto getter>
typename ValueType::Value callGetter(const VXDataPropertyAccessors::OrvexDocument::Base& accessor) {
    return (static_cast<const Accessor&>(accessor).*getter)();
}

template <class Accessor, class ValueType, auto setter>
void callSetter(const VXDataPropertyAccessors::OrvexDocument::Base& accessor, typename ValueType::Argument value) {
    (static_cast<const Accessor&>(accessor).*setter)(value);
}

template <class Accessor, class ValueType, auto getter, auto setter>
inline constexpr PropertyRowCheckOf<ValueType> propertyRowCheck{
    &makeAccessor<Accessor>, &callGetter<Accessor, ValueType, getter>, &callSetter<Accessor, ValueType, setter>};

template <class Accessor, class ValueType, auto getter>
inline constexpr PropertyRowCheckOf<ValueType> propertyRowCheck<Accessor, ValueType, getter, nullptr>{
    &makeAccessor<Accessor>, &callGetter<Accessor, ValueType, getter>, nullptr};

}  // namespace testkit

#define VX_TEST_PROPERTY_ROW(KeyClass, AccessorClass, ValueType, property, Key, Access) \
    testkit::PropertyRow{#ValueType,                                                    \
                         #property,                                                     \
                         #Key,                                                          \
                         #Access,                                                       \
                         &KeyClass::property,                                           \
                         []<class C>(C*) {                                              \
                             return requires(const C& c) { c.property(); };             \
                         }(static_cast<AccessorClass*>(nullptr)),                       \
                         []<class C>(C*) {                                              \
                             return requires { &C::set##Key; };                         \
                         }(static_cast<AccessorClass*>(nullptr)),                       \
                         VX_TEST_ROW_CHECK_##Access(AccessorClass, ValueType, property, Key)},

#define VX_TEST_ROW_CHECK_KeyOnly(AccessorClass, ValueType, property, Key) nullptr
// Readers inside an unsafe-reflection context are driven by the data context
// tests; as rows they only give their names.
#define VX_TEST_ROW_CHECK_UnsafeReflection(AccessorClass, ValueType, property, Key) nullptr
#define VX_TEST_ROW_CHECK_ReadOnly(AccessorClass, ValueType, property, Key) \
    &testkit::propertyRowCheck<AccessorClass, VXDataPropertyValues::ValueType, &AccessorClass::property, nullptr>
#define VX_TEST_ROW_CHECK_ReadWrite(AccessorClass, ValueType, property, Key)                             \
    &testkit::propertyRowCheck<AccessorClass, VXDataPropertyValues::ValueType, &AccessorClass::property, \
                               &AccessorClass::set##Key>
