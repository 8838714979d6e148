// Every row of the document model's own property tables, driven through its
// key class and accessor class, and each table's counts against the counts
// the object types are known to have.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <OrvexSDKKit/datamodel/AppSettingsProperties.h>
#include <OrvexSDKKit/datamodel/CredentialProperties.h>
#include <OrvexSDKKit/datamodel/DocumentProperties.h>
#include <OrvexSDKKit/datamodel/InformationProperties.h>
#include <OrvexSDKKit/datamodel/TaskProperties.h>
#include "PublishedDocumentProperties.h"
#include <OrvexSDKKit/testing/gtest/PropertyTableRows.h>

namespace {

namespace Keys = VXDataKeys::OrvexDocument;
namespace Accessors = VXDataPropertyAccessors::OrvexDocument;
using testkit::PropertyCounts;
using testkit::PropertyRow;

// One table under test. The span does not own its rows: it points into one of the constexpr arrays
// below, which live for the whole run. The text of the name before its first space must be the
// class name, because classOf cuts there and the published comparison and the uniqueness check
// both go by the result.
struct PropertyTable {
    std::string name;
    std::span<const PropertyRow> rows;
    // Holds the number of accessors per value type, then how many of those are read-only, then how
    // many keys have no accessor at all. The last two differ: read-only rows are already in the
    // per-type numbers, keys without an accessor are not. For Folder::Document that is 11 + 4 + 8
    // + 1 = 24 accessors, 6 of them read-only, plus 1 bare key, 25 rows in total.
    PropertyCounts expected;
};

// The table file expands VX_PROPERTY once per property, so the macro has to be defined before the
// include and undefined after it; the next array defines it again with other classes. This table's
// one key has no accessor, which is why its expected counts name no value type.
constexpr testkit::PropertyRow storeRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Store, Accessors::Base, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/Store.inc>
#undef VX_PROPERTY
};

// This array must stay second in tables(), since the seventy-two key test finds it by position.
constexpr testkit::PropertyRow baseRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Base, Accessors::Base, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/Base.inc>
#undef VX_PROPERTY
};

constexpr testkit::PropertyRow configElementRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::ConfigElement, Accessors::ConfigElement, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/ConfigElement.inc>
#undef VX_PROPERTY
};

constexpr testkit::PropertyRow objectRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Object, Accessors::Object, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/Object.inc>
#undef VX_PROPERTY
};

constexpr testkit::PropertyRow folderRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Folder, Accessors::Folder, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/Folder.inc>
#undef VX_PROPERTY
};

// The nested key class and the nested accessor class are given by their full path, and the table's
// name in tables() uses the same path.
constexpr testkit::PropertyRow folderDynamicFolderRows[] = {
#define VX_PROPERTY(...) \
    VX_TEST_PROPERTY_ROW(Keys::Folder::DynamicFolder, Accessors::Folder::DynamicFolder, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/DynamicFolder.inc>
#undef VX_PROPERTY
};

constexpr testkit::PropertyRow informationRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Information, Accessors::Information, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/Information.inc>
#undef VX_PROPERTY
};

constexpr testkit::PropertyRow credentialRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Credential, Accessors::Credential, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/Credential.inc>
#undef VX_PROPERTY
};

constexpr testkit::PropertyRow taskRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Task, Accessors::Task, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/Task.inc>
#undef VX_PROPERTY
};

constexpr testkit::PropertyRow taskCommandTaskRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Task::CommandTask, Accessors::Task::CommandTask, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/CommandTask.inc>
#undef VX_PROPERTY
};

constexpr testkit::PropertyRow taskKeySequenceTaskRows[] = {
#define VX_PROPERTY(...) \
    VX_TEST_PROPERTY_ROW(Keys::Task::KeySequenceTask, Accessors::Task::KeySequenceTask, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/KeySequenceTask.inc>
#undef VX_PROPERTY
};

constexpr testkit::PropertyRow folderDocumentRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Folder::Document, Accessors::Folder::Document, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/Document.inc>
#undef VX_PROPERTY
};

// The AppSettings properties are spread over three table files. All three arrays name the same key
// class and the same accessor class, and they count as one class wherever classOf is used.
constexpr testkit::PropertyRow appSettingsFirstGroupRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::AppSettings, Accessors::AppSettings, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/AppSettingsTabsStartUpWindows.inc>
#undef VX_PROPERTY
};

constexpr testkit::PropertyRow appSettingsSecondGroupRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::AppSettings, Accessors::AppSettings, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/AppSettingsLayoutsGridsLogging.inc>
#undef VX_PROPERTY
};

constexpr testkit::PropertyRow appSettingsThirdGroupRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::AppSettings, Accessors::AppSettings, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/AppSettingsHintsDisplayPolicies.inc>
#undef VX_PROPERTY
};

// These rows pair a key class nested in Base with the Base accessor. They are not listed in
// tables(), so the loops over it do not see them; the published comparison adds them by hand.
constexpr testkit::PropertyRow unsafeReflectionRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Base::UnsafeReflection, Accessors::Base, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/UnsafeReflection.inc>
#undef VX_PROPERTY
};

// The list is built on the first call and shared by the tests after that. A new array takes part
// in the row, count, uniqueness and published checks once it has an entry here.
const std::vector<PropertyTable>& tables() {
    // Allocated with new and never deleted, so no destructor runs at exit and the reference stays
    // valid for as long as the process lives.
    static const auto& tables = *new std::vector<PropertyTable>{
        {"Store", storeRows, {{}, 0, 1}},
        {"Base",
         baseRows,
         {{{"String", 35}, {"Bool", 31}, {"Date", 2}, {"StringArray", 2}, {"Int32", 1}, {"UUID", 1}}, 9, 0}},
        {"ConfigElement", configElementRows, {{{"Bool", 1}}, 1, 0}},
        {"Object", objectRows, {{{"Bool", 14}, {"String", 12}, {"Int32", 7}, {"UUID", 7}, {"Data", 1}}, 0, 0}},
        {"Folder", folderRows, {{{"Bool", 2}}, 0, 0}},
        {"Folder::DynamicFolder",
         folderDynamicFolderRows,
         {{{"String", 6}, {"Bool", 4}, {"Int32", 2}, {"StringArray", 2}}, 1, 0}},
        {"Information", informationRows, {{{"String", 1}, {"Int32", 1}}, 0, 0}},
        {"Credential",
         credentialRows,
         {{{"String", 10}, {"Int32", 8}, {"StringArray", 1}, {"Data", 1}, {"Bool", 1}}, 0, 0}},
        {"Task", taskRows, {{{"String", 3}, {"Bool", 3}, {"Int32", 1}, {"UUID", 1}}, 0, 0}},
        {"Task::CommandTask", taskCommandTaskRows, {{{"String", 6}, {"Bool", 3}}, 0, 0}},
        {"Task::KeySequenceTask", taskKeySequenceTaskRows, {{{"String", 1}, {"Int32", 1}}, 0, 0}},
        // 25 keys, 24 with accessors: 6 read-only (5 Bool, 1 Int32) and 18
        // read-write (8 String, 6 Bool, 3 Int32, 1 list).
        {"Folder::Document",
         folderDocumentRows,
         {{{"Bool", 11}, {"Int32", 4}, {"String", 8}, {"StringArray", 1}}, 6, 1}},
        {"AppSettings (tabs, start-up, updates and windows)",
         appSettingsFirstGroupRows,
         {{{"Bool", 38}, {"Int32", 28}, {"String", 28}, {"StringArray", 6}, {"Double", 2}}, 0, 0}},
        {"AppSettings (layouts, grids, recent lists, logging and hints)",
         appSettingsSecondGroupRows,
         {{{"Bool", 59}, {"String", 26}, {"Int32", 17}, {"StringArray", 5}, {"Int64", 1}}, 0, 0}},
        {"AppSettings (hints, generator, interpreters, display and policies)",
         appSettingsThirdGroupRows,
         {{{"Bool", 76}, {"String", 22}, {"Int32", 17}, {"StringArray", 5}}, 0, 1}},
    };
    return tables;
}

// The table name goes along with the rows so that a failure can be traced to its table.
TEST(DocumentPropertyTables, EveryRowReadsAndWritesUnderItsKey) {
    for (const auto& table : tables()) testkit::checkRows(table.name, table.rows);
}

// Table names start with their class.
std::string classOf(const PropertyTable& table) { return table.name.substr(0, table.name.find(' ')); }

// Compares the declared rows, labelled with their class, with the published list. The three
// AppSettings tables go in as three entries with the same class name, so the comparison has to
// take them together.
TEST(DocumentPropertyTables, EveryRowIsThePublishedOneLetterForLetter) {
    std::vector<testkit::ClassPropertyRows> declared;
    for (const auto& table : tables()) declared.push_back({classOf(table), table.rows});
    // Appended here because tables() has no entry for it. Without this line its rows would be
    // missing from the declared side.
    declared.push_back({"Base::UnsafeReflection", unsafeReflectionRows});
    testkit::expectRowsArePublished(declared, testkit::publishedDocumentProperties);
}

// Compares the whole count record at once, so a property that changes its type, loses its setter
// or loses its accessor shows up even when the number of rows stays the same.
TEST(DocumentPropertyTables, CountsPerValueTypeAreTheObjectTypes) {
    for (const auto& table : tables()) EXPECT_EQ(testkit::countRows(table.rows), table.expected) << table.name;
}

// Index 1 is Base. Its expected counts give the same total: 35 + 31 + 2 + 2 + 1 + 1 = 72, with no
// bare keys.
TEST(DocumentPropertyTables, TheBaseObjectHasSeventyTwoKeys) { EXPECT_EQ(tables().at(1).rows.size(), 72u); }

TEST(DocumentPropertyTables, KeysAreUniqueWithinEachClass) {
    // One set per class, not one per table: the same key may appear in two different classes, but
    // not twice in one class, even when the two rows come from different AppSettings tables.
    std::map<std::string, std::set<std::string>> keysByClass;
    for (const auto& table : tables()) {
        // A name without a space is kept whole, because find then returns npos and substr takes
        // everything: "Folder::Document" stays as it is, while "AppSettings (tabs, ...)" becomes
        // "AppSettings".
        auto className = classOf(table);
        for (const auto& row : table.rows) {
            // The second member of insert's result is false when the key was already in the set,
            // so a duplicate fails here and is printed with its class.
            EXPECT_TRUE(keysByClass[className].insert(row.key).second) << className << " " << row.key;
        }
    }
}

}  // namespace
