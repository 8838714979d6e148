#include "testkit/PropertyTableRows.h"

#include <gtest/gtest.h>

#include <ostream>

namespace testkit {

std::ostream& operator<<(std::ostream& out, const PropertyCounts& counts) {
    out << '{';
    for (const auto& [valueType, count] : counts.valueTypes) out << valueType << ": " << count << ", ";
    return out << "read-only: " << counts.readOnly << ", key-only: " << counts.keyOnly << '}';
}

PropertyCounts countRows(const std::vector<PropertyRow>& rows) {
    PropertyCounts counts;
    for (const auto& row : rows) {
        if (row.access == "KeyOnly") {
            ++counts.keyOnly;
            continue;
        }
        ++counts.valueTypes[row.valueType];
        if (row.access == "ReadOnly") ++counts.readOnly;
    }
    return counts;
}

PropertyCounts operator+(PropertyCounts a, const PropertyCounts& b) {
    for (const auto& [valueType, count] : b.valueTypes) a.valueTypes[valueType] += count;
    a.readOnly += b.readOnly;
    a.keyOnly += b.keyOnly;
    return a;
}

void checkRows(const std::string& table, const std::vector<PropertyRow>& rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(table + " row \"" + row.key + "\" (" + row.property + ")");
        EXPECT_EQ(row.keyConstant, row.key);
        const bool isKeyOnly = row.access == "KeyOnly";
        EXPECT_EQ(row.hasGetter, !isKeyOnly);
        EXPECT_EQ(row.hasSetter, row.access == "ReadWrite");
        EXPECT_EQ(static_cast<bool>(row.check), !isKeyOnly);
        if (row.check) row.check();
    }
}

}  // namespace testkit
