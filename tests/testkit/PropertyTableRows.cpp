/*
 * Counts and checks tables of property rows. countRows tallies a table by value type and access,
 * operator+ joins the tallies of several tables, and operator<< prints them for failure messages.
 * checkRows instead tests the rows one by one, and the access string of a row decides what it
 * expects.
 */
#include "testkit/PropertyTableRows.h"

#include "testkit/detail/PropertyRowCheck.h"

#include <gtest/gtest.h>

#include <ostream>

namespace testkit {

std::ostream& operator<<(std::ostream& out, const PropertyCounts& counts) {
    out << '{';
    for (const auto& [valueType, count] : counts.valueTypes) out << valueType << ": " << count << ", ";
    return out << "read-only: " << counts.readOnly << ", key-only: " << counts.keyOnly << '}';
}

PropertyCounts countRows(std::span<const PropertyRow> rows) {
    PropertyCounts counts;
    for (const auto& row : rows) {
        const std::string access = row.access;
        // Key-only rows do not enter valueTypes, so its counts add up to the remaining rows. A
        // read-only row counts twice, under its type and in readOnly.
        if (access == "KeyOnly") {
            ++counts.keyOnly;
            continue;
        }
        ++counts.valueTypes[row.valueType];
        if (access == "ReadOnly") ++counts.readOnly;
    }
    return counts;
}

PropertyCounts operator+(PropertyCounts a, const PropertyCounts& b) {
    // A type that a lacks starts at zero.
    for (const auto& [valueType, count] : b.valueTypes) a.valueTypes[valueType] += count;
    a.readOnly += b.readOnly;
    a.keyOnly += b.keyOnly;
    return a;
}

void checkRows(const std::string& table, std::span<const PropertyRow> rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(table + " row \"" + row.key + "\" (" + row.property + ")");
        const std::string access = row.access;
        EXPECT_EQ(row.keyConstant(), row.key);
        // KeyOnly allows no accessor and no check, ReadOnly a getter and a check, ReadWrite all
        // three.
        EXPECT_EQ(row.hasGetter, access != "KeyOnly");
        EXPECT_EQ(row.hasSetter, access == "ReadWrite");
        EXPECT_EQ(row.check != nullptr, access != "KeyOnly");
        // The expectation above does not stop the loop, so a null check still has to be skipped.
        if (row.check) (*row.check)(row.key);
    }
}

template struct PropertyRowCheckOf<VXDataPropertyValues::String>;
template struct PropertyRowCheckOf<VXDataPropertyValues::Bool>;
template struct PropertyRowCheckOf<VXDataPropertyValues::Int32>;
template struct PropertyRowCheckOf<VXDataPropertyValues::Int64>;
template struct PropertyRowCheckOf<VXDataPropertyValues::Double>;
template struct PropertyRowCheckOf<VXDataPropertyValues::UUID>;
template struct PropertyRowCheckOf<VXDataPropertyValues::Date>;
template struct PropertyRowCheckOf<VXDataPropertyValues::StringArray>;
template struct PropertyRowCheckOf<VXDataPropertyValues::Data>;

}  // namespace testkit
