/*
 * Counts, checks and compares rows of the property tables. checkRows holds each row against its
 * key constant and its accessor's members, then runs the row's own check; expectRowsArePublished
 * sets the rows against a separately kept list. Both use non-fatal expectations, so one run
 * reports all the rows that differ.
 */
#include <OrvexSDKKit/testing/gtest/PropertyTableRows.h>

#include <OrvexSDKKit/testing/gtest/detail/PropertyRowCheck.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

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
        if (access == "KeyOnly") {
            ++counts.keyOnly;
            continue;
        }
        // Read-only rows count here as well as in readOnly, key-only rows do not: a ReadWrite
        // String, a ReadOnly String and a KeyOnly String give String: 2, read-only: 1, key-only:
        // 1.
        ++counts.valueTypes[row.valueType];
        if (access == "ReadOnly") ++counts.readOnly;
    }
    return counts;
}

PropertyCounts operator+(PropertyCounts a, const PropertyCounts& b) {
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
        EXPECT_EQ(row.hasGetter, access != "KeyOnly");
        EXPECT_EQ(row.hasSetter, access == "ReadWrite");
        EXPECT_EQ(row.check != nullptr, access != "KeyOnly");
        // The expectation above does not stop the test, so the pointer can still be null here.
        if (row.check) (*row.check)(row.key);
    }
}

namespace {

// One row's names as one text, so that a difference shows in one line.
std::string describe(const char* property, const char* key, const char* valueType, const char* access) {
    return std::string(property) + " \"" + key + "\" " + valueType + " " + access;
}

}  // namespace

void expectRowsArePublished(const std::vector<ClassPropertyRows>& tables,
                            std::span<const PublishedPropertyRow> published) {
    // Keyed by class, so that a class's several tables run together into one list in the order
    // given.
    std::map<std::string, std::vector<std::string>> declared, expected;
    for (const auto& table : tables) {
        for (const auto& row : table.rows) {
            declared[table.className].push_back(describe(row.property, row.key, row.valueType, row.access));
            EXPECT_EQ(row.keyConstant(), row.key) << table.className << "::" << row.property;
        }
    }
    for (const auto& row : published)
        expected[row.className].push_back(describe(row.property, row.key, row.valueType, row.access));
    for (const auto& [className, rows] : expected) {
        // For a published class that was not declared, this inserts an empty list, and the size
        // check below reports 0 rows.
        const auto& actual = declared[className];
        EXPECT_EQ(actual.size(), rows.size()) << className << ": number of rows";
        // Stops at the shorter list. With A, B, C published and A, C declared, the sizes differ
        // and row 2 is named.
        for (std::size_t i = 0; i < std::min(actual.size(), rows.size()); ++i)
            EXPECT_EQ(actual[i], rows[i]) << className << " row " << i + 1;
    }
    for (const auto& [className, rows] : declared)
        EXPECT_TRUE(expected.contains(className)) << className << " is no published class";
}

// Pairs with the header's extern template lines; a value type declared there but not here fails to
// link when used.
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
