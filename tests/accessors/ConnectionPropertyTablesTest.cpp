// Every row of the connection, gateway, crash-report, link and to-do
// property tables, driven through its key class and accessor class, and each
// table's counts against the counts the object types are known to have.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <OrvexSDKKit/accessors/AppConnectionProperties.h>
#include <OrvexSDKKit/accessors/CrashReportLinkToDoProperties.h>
#include <OrvexSDKKit/accessors/FileTransferProperties.h>
#include <OrvexSDKKit/accessors/GatewayProperties.h>
#include <OrvexSDKKit/accessors/PerformanceProperties.h>
#include <OrvexSDKKit/accessors/PowerShellProperties.h>
#include <OrvexSDKKit/accessors/RemoteDesktopProperties.h>
#include <OrvexSDKKit/accessors/TeamViewerProperties.h>
#include <OrvexSDKKit/accessors/TerminalProperties.h>
#include <OrvexSDKKit/accessors/VNCProperties.h>
#include <OrvexSDKKit/accessors/WebProperties.h>
#include "PublishedConnectionProperties.h"
#include <OrvexSDKKit/testing/gtest/PropertyTableRows.h>

namespace {

namespace Keys = VXDataKeys::OrvexDocument;
namespace Accessors = VXDataPropertyAccessors::OrvexDocument;
using testkit::PropertyCounts;
using testkit::PropertyRow;

// One property table as the tests see it. Several tables may share a className, as the four
// terminal ones do, so checks that reason per class group by that field, while name is different
// for each table and labels the per-table failures. The rows are only viewed, so they must outlive
// the entry; the arrays below do, having static storage.
struct PropertyTable {
    std::string className;
    std::string name;
    std::span<const PropertyRow> rows;
    // Written by hand rather than computed from the rows, so that a property added, dropped or
    // given another value type in a table file fails a test until the count is changed too.
    PropertyCounts expected;
};

// Each array here is filled the same way: VX_PROPERTY is defined to turn one table entry into a
// PropertyRow for a key class and an accessor class, and the .inc file is then included between
// the braces. The #undef lets the next array bind the same macro to other classes. Because the
// arrays are constexpr, each row must be a constant expression, and an include that yields no rows
// would not compile, since an array of unknown size needs at least one element.
constexpr PropertyRow connectionRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Connection, Accessors::Connection, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/Connection.inc>
#undef VX_PROPERTY
};

// The largest table, with 65 + 25 + 23 + 2 = 115 rows expected.
constexpr PropertyRow remoteDesktopRows[] = {
#define VX_PROPERTY(...) \
    VX_TEST_PROPERTY_ROW(Keys::Connection::RemoteDesktop, Accessors::Connection::RemoteDesktop, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/RemoteDesktop.inc>
#undef VX_PROPERTY
};

// The first of four arrays that bind to the same Terminal key and accessor classes. Only the files
// are split, not the class, so a key used in one of the four must not appear again in another.
constexpr PropertyRow terminalEmulationRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Connection::Terminal, Accessors::Connection::Terminal, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/TerminalEmulation.inc>
#undef VX_PROPERTY
};

// The only table in which Double values are expected, three of them.
constexpr PropertyRow terminalDisplayRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Connection::Terminal, Accessors::Connection::Terminal, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/TerminalDisplay.inc>
#undef VX_PROPERTY
};

constexpr PropertyRow terminalInputRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Connection::Terminal, Accessors::Connection::Terminal, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/TerminalInput.inc>
#undef VX_PROPERTY
};

// The last of the four Terminal arrays. They are expected to hold 82, 84, 81 and 78 rows, 325
// together, and moving a property from one file to another changes two of these counts but not the
// sum.
constexpr PropertyRow terminalSSHRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Connection::Terminal, Accessors::Connection::Terminal, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/TerminalSSH.inc>
#undef VX_PROPERTY
};

constexpr PropertyRow vNCRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Connection::VNC, Accessors::Connection::VNC, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/VNC.inc>
#undef VX_PROPERTY
};

constexpr PropertyRow webRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Connection::Web, Accessors::Connection::Web, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/Web.inc>
#undef VX_PROPERTY
};

constexpr PropertyRow fileTransferRows[] = {
#define VX_PROPERTY(...) \
    VX_TEST_PROPERTY_ROW(Keys::Connection::FileTransfer, Accessors::Connection::FileTransfer, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/FileTransfer.inc>
#undef VX_PROPERTY
};

constexpr PropertyRow appRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Connection::App, Accessors::Connection::App, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/App.inc>
#undef VX_PROPERTY
};

// Binds to Gateway itself, while the next three arrays bind to classes nested in it. Class names
// are compared whole when counts are summed, so the rows of the nested classes do not count as
// Gateway's own.
constexpr PropertyRow gatewayRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Gateway, Accessors::Gateway, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/Gateway.inc>
#undef VX_PROPERTY
};

constexpr PropertyRow orvexServerGatewayRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Gateway::OrvexServer, Accessors::Gateway::OrvexServer, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/OrvexServerGateway.inc>
#undef VX_PROPERTY
};

constexpr PropertyRow secureGatewayRows[] = {
#define VX_PROPERTY(...) \
    VX_TEST_PROPERTY_ROW(Keys::Gateway::SecureGateway, Accessors::Gateway::SecureGateway, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/SecureGateway.inc>
#undef VX_PROPERTY
};

constexpr PropertyRow remoteDesktopGatewayRows[] = {
#define VX_PROPERTY(...) \
    VX_TEST_PROPERTY_ROW(Keys::Gateway::RemoteDesktopGateway, Accessors::Gateway::RemoteDesktopGateway, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/RemoteDesktopGateway.inc>
#undef VX_PROPERTY
};

// The Management class itself; the seven arrays after it belong to classes nested in it. Their
// class names in tables() must keep the prefix "Connection::Management", by which the management
// total finds them.
constexpr PropertyRow managementRows[] = {
#define VX_PROPERTY(...) \
    VX_TEST_PROPERTY_ROW(Keys::Connection::Management, Accessors::Connection::Management, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/Management.inc>
#undef VX_PROPERTY
};

// Two of the three Date values expected in all tables are here; the third is in CrashReport.
constexpr PropertyRow windowsEventsRows[] = {
#define VX_PROPERTY(...)                                              \
    VX_TEST_PROPERTY_ROW(Keys::Connection::Management::WindowsEvents, \
                         Accessors::Connection::Management::WindowsEvents, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/WindowsEvents.inc>
#undef VX_PROPERTY
};

constexpr PropertyRow hyperVRows[] = {
#define VX_PROPERTY(...) \
    VX_TEST_PROPERTY_ROW(Keys::Connection::Management::HyperV, Accessors::Connection::Management::HyperV, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/HyperV.inc>
#undef VX_PROPERTY
};

constexpr PropertyRow proxmoxRows[] = {
#define VX_PROPERTY(...) \
    VX_TEST_PROPERTY_ROW(Keys::Connection::Management::Proxmox, Accessors::Connection::Management::Proxmox, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/Proxmox.inc>
#undef VX_PROPERTY
};

constexpr PropertyRow vMwareRows[] = {
#define VX_PROPERTY(...) \
    VX_TEST_PROPERTY_ROW(Keys::Connection::Management::VMware, Accessors::Connection::Management::VMware, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/VMware.inc>
#undef VX_PROPERTY
};

constexpr PropertyRow windowsProcessesRows[] = {
#define VX_PROPERTY(...)                                                 \
    VX_TEST_PROPERTY_ROW(Keys::Connection::Management::WindowsProcesses, \
                         Accessors::Connection::Management::WindowsProcesses, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/WindowsProcesses.inc>
#undef VX_PROPERTY
};

constexpr PropertyRow windowsServicesRows[] = {
#define VX_PROPERTY(...)                                                \
    VX_TEST_PROPERTY_ROW(Keys::Connection::Management::WindowsServices, \
                         Accessors::Connection::Management::WindowsServices, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/WindowsServices.inc>
#undef VX_PROPERTY
};

// Nested in Management like the arrays above, but left out of the management total, which its 33
// rows would raise from 44 to 77.
constexpr PropertyRow powerShellRows[] = {
#define VX_PROPERTY(...)                                                                                          \
    VX_TEST_PROPERTY_ROW(Keys::Connection::Management::PowerShell, Accessors::Connection::Management::PowerShell, \
                         __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/PowerShell.inc>
#undef VX_PROPERTY
};

// Performance and TeamViewer are nested directly in Connection, so the management total does not
// pick them up.
constexpr PropertyRow performanceRows[] = {
#define VX_PROPERTY(...) \
    VX_TEST_PROPERTY_ROW(Keys::Connection::Performance, Accessors::Connection::Performance, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/Performance.inc>
#undef VX_PROPERTY
};

constexpr PropertyRow teamViewerRows[] = {
#define VX_PROPERTY(...) \
    VX_TEST_PROPERTY_ROW(Keys::Connection::TeamViewer, Accessors::Connection::TeamViewer, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/TeamViewer.inc>
#undef VX_PROPERTY
};

// This class and the two after it stand beside Connection rather than inside it, and their class
// names carry no prefix.
constexpr PropertyRow crashReportRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::CrashReport, Accessors::CrashReport, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/CrashReport.inc>
#undef VX_PROPERTY
};

constexpr PropertyRow linkRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::Link, Accessors::Link, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/Link.inc>
#undef VX_PROPERTY
};

constexpr PropertyRow toDoRows[] = {
#define VX_PROPERTY(...) VX_TEST_PROPERTY_ROW(Keys::ToDo, Accessors::ToDo, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/ToDo.inc>
#undef VX_PROPERTY
};

// The list that every test walks. An array takes part only through its entry here; one without an
// entry would be checked by no test. A new table therefore needs its array, an entry with its
// class name and counts, and new numbers in the totals further down that cover it.
const std::vector<PropertyTable>& tables() {
    // Built on the first call and never deleted, so the returned reference stays valid until the
    // program ends and no destructor runs at exit.
    static const auto& tables = *new std::vector<PropertyTable>{
        {"Connection", "Connection", connectionRows, {{{"Int32", 12}, {"Bool", 10}, {"String", 3}, {"UUID", 1}}, 0, 0}},
        {"Connection::RemoteDesktop",
         "RemoteDesktop",
         remoteDesktopRows,
         {{{"Bool", 65}, {"Int32", 25}, {"String", 23}, {"UUID", 2}}, 0, 0}},
        {"Connection::Terminal",
         "Terminal (emulation, bell and colours)",
         terminalEmulationRows,
         {{{"Bool", 32}, {"Int32", 23}, {"String", 25}, {"StringArray", 2}}, 0, 0}},
        {"Connection::Terminal",
         "Terminal (palette, fonts, window and session kind)",
         terminalDisplayRows,
         {{{"Bool", 35}, {"String", 30}, {"Int32", 16}, {"Double", 3}}, 0, 0}},
        {"Connection::Terminal",
         "Terminal (keyboard, mouse, logging, proxy and serial line)",
         terminalInputRows,
         {{{"Int32", 36}, {"Bool", 31}, {"String", 13}, {"UUID", 1}}, 0, 0}},
        {"Connection::Terminal",
         "Terminal (SSH options)",
         terminalSSHRows,
         {{{"Bool", 26}, {"String", 20}, {"Int32", 19}, {"StringArray", 13}}, 0, 0}},
        {"Connection::VNC", "VNC", vNCRows, {{{"Int32", 19}, {"Bool", 16}, {"String", 9}}, 0, 0}},
        {"Connection::Web",
         "Web",
         webRows,
         {{{"Bool", 29}, {"Int32", 14}, {"String", 14}, {"StringArray", 3}, {"UUID", 1}}, 0, 0}},
        {"Connection::FileTransfer",
         "FileTransfer",
         fileTransferRows,
         {{{"Bool", 15}, {"Int32", 13}, {"String", 15}, {"StringArray", 4}, {"UUID", 1}}, 0, 0}},
        {"Connection::App", "App", appRows, {{{"Bool", 10}, {"String", 6}, {"Int32", 5}}, 0, 0}},
        {"Gateway",
         "Gateway",
         gatewayRows,
         {{{"String", 5}, {"StringArray", 4}, {"Int32", 3}, {"UUID", 2}, {"Bool", 2}}, 0, 0}},
        {"Gateway::OrvexServer",
         "Gateway::OrvexServer",
         orvexServerGatewayRows,
         {{{"String", 5}, {"Int32", 5}, {"UUID", 1}}, 0, 0}},
        {"Gateway::SecureGateway", "Gateway::SecureGateway", secureGatewayRows, {{{"Bool", 1}}, 0, 0}},
        {"Gateway::RemoteDesktopGateway",
         "Gateway::RemoteDesktopGateway",
         remoteDesktopGatewayRows,
         {{{"String", 5}, {"Int32", 2}, {"Bool", 1}, {"UUID", 1}}, 0, 0}},
        {"Connection::Management", "Management", managementRows, {{{"Bool", 7}, {"String", 3}, {"Int32", 2}}, 0, 0}},
        {"Connection::Management::WindowsEvents",
         "Management::WindowsEvents",
         windowsEventsRows,
         {{{"Int32", 8}, {"Bool", 3}, {"Date", 2}, {"String", 1}}, 0, 0}},
        {"Connection::Management::HyperV", "Management::HyperV", hyperVRows, {{{"Bool", 3}}, 0, 0}},
        {"Connection::Management::Proxmox",
         "Management::Proxmox",
         proxmoxRows,
         {{{"Int32", 3}, {"Bool", 2}, {"String", 2}}, 0, 0}},
        {"Connection::Management::VMware",
         "Management::VMware",
         vMwareRows,
         {{{"Bool", 2}, {"Int32", 2}, {"String", 1}}, 0, 0}},
        {"Connection::Management::WindowsProcesses",
         "Management::WindowsProcesses",
         windowsProcessesRows,
         {{{"Bool", 2}}, 0, 0}},
        {"Connection::Management::WindowsServices",
         "Management::WindowsServices",
         windowsServicesRows,
         {{{"Bool", 1}}, 0, 0}},
        {"Connection::Management::PowerShell",
         "Management::PowerShell",
         powerShellRows,
         {{{"String", 21}, {"Int32", 9}, {"Bool", 3}}, 0, 0}},
        {"Connection::Performance",
         "Performance",
         performanceRows,
         {{{"Bool", 10}, {"Int32", 8}, {"String", 6}, {"StringArray", 1}}, 0, 0}},
        {"Connection::TeamViewer", "TeamViewer", teamViewerRows, {{{"Bool", 2}, {"Int32", 1}, {"String", 1}}, 0, 0}},
        {"CrashReport", "CrashReport", crashReportRows, {{{"String", 9}, {"Date", 1}}, 0, 0}},
        {"Link", "Link", linkRows, {{{"Int32", 1}, {"UUID", 1}}, 0, 0}},
        {"ToDo", "ToDo", toDoRows, {{{"Int32", 1}}, 0, 0}},
    };
    return tables;
}

// Sums the actual rows, not the expected counts, over the tables whose class name matches exactly.
// An unknown or misspelt name matches nothing and gives empty counts, which then differ from the
// numbers a test expects.
PropertyCounts countsOf(const std::string& className) {
    PropertyCounts counts;
    for (const auto& table : tables()) {
        if (table.className == className) counts = counts + testkit::countRows(table.rows);
    }
    return counts;
}

// Passes the table's name along with its rows, so that the four Terminal tables can be told apart
// although their class is the same.
TEST(ConnectionPropertyTables, EveryRowReadsAndWritesUnderItsKey) {
    for (const auto& table : tables()) testkit::checkRows(table.name, table.rows);
}

TEST(ConnectionPropertyTables, EveryRowIsThePublishedOneLetterForLetter) {
    std::vector<testkit::ClassPropertyRows> declared;
    // Adds one element per table, not per class, so Connection::Terminal occurs four times in this
    // list. The rows are viewed again rather than copied.
    for (const auto& table : tables()) declared.push_back({table.className, table.rows});
    testkit::expectRowsArePublished(declared, testkit::publishedConnectionProperties);
}

// Compares table by table, which shows where a difference lies when one of the totals below fails
// as well. A mismatch does not stop the loop, so one run reports all the tables that are off.
TEST(ConnectionPropertyTables, CountsPerValueTypeAreTheObjectTypes) {
    for (const auto& table : tables()) EXPECT_EQ(testkit::countRows(table.rows), table.expected) << table.name;
}

// Checks the class as a whole, whichever file a property is in. The Bool count, for example, is 32
// + 35 + 31 + 26 = 124, and the Int32 count is 23 + 16 + 36 + 19 = 94.
TEST(ConnectionPropertyTables, TheTerminalClassHoldsItsFourTables) {
    EXPECT_EQ(
        countsOf("Connection::Terminal"),
        (PropertyCounts{
            {{"Bool", 124}, {"Int32", 94}, {"String", 88}, {"StringArray", 15}, {"Double", 3}, {"UUID", 1}}, 0, 0}));
}

// The 44 are 20 + 15 + 7 + 2, from the Management table with 12 rows and six nested ones with 14,
// 3, 7, 5, 2 and 1.
TEST(ConnectionPropertyTables, TheManagementClassesHoldFortyFourProperties) {
    PropertyCounts counts;
    for (const auto& table : tables()) {
        // The prefix takes in Management itself and the classes nested in it, so a new nested
        // class joins this total by its name alone. PowerShell has to be excluded by name.
        if (table.className.starts_with("Connection::Management") &&
            table.className != "Connection::Management::PowerShell") {
            counts = counts + testkit::countRows(table.rows);
        }
    }
    EXPECT_EQ(counts, (PropertyCounts{{{"Bool", 20}, {"Int32", 15}, {"String", 7}, {"Date", 2}}, 0, 0}));
}

// The sum over value types is 308 + 227 + 217 + 27 + 11 + 3 + 3 = 796. A property added to any
// table changes this total as well as that table's own count, and the number in the test's name
// goes with it.
TEST(ConnectionPropertyTables, AllTablesTogetherHold796ReadWriteProperties) {
    PropertyCounts counts;
    for (const auto& table : tables()) counts = counts + testkit::countRows(table.rows);
    EXPECT_EQ(counts, (PropertyCounts{{{"Bool", 308},
                                       {"Int32", 227},
                                       {"String", 217},
                                       {"StringArray", 27},
                                       {"UUID", 11},
                                       {"Double", 3},
                                       {"Date", 3}},
                                      0,
                                      0}));
}

TEST(ConnectionPropertyTables, KeysAreUniqueWithinEachClass) {
    // Grouped by class rather than by table, so a key repeated in two of the Terminal files is
    // caught. The same key in two different classes is allowed.
    std::map<std::string, std::set<std::string>> keysByClass;
    for (const auto& table : tables()) {
        for (const auto& row : table.rows) {
            // The insertion reports false when the class already has the key, so the failure names
            // the second occurrence, and the loop goes on to find further duplicates.
            EXPECT_TRUE(keysByClass[table.className].insert(row.key).second) << table.className << " " << row.key;
        }
    }
}

}  // namespace
