/*
 * Runs the computer picker's view controller over a scripted discovery engine and reads back its
 * tabs, table and result text. open() builds a picker from settings, which starts one search per
 * service type if discovery is on. discover() then plays the network and drains the main loop,
 * because the picker logs a report at once but updates its views later from that loop. hosts()
 * turns the selected rows, or the text of the custom tab, into the result, which some tests parse
 * again. The search under Turkish letter rules runs in a process of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <optional>
#include <ostream>

#include <OrvexSDKKit/discovery/VXComputerPickerViewController.h>
#include <OrvexSDKKit/discovery/VXTaggedComputerString.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include "discovery/PickerFixture.h"
#include "discovery/ScriptedServiceDiscovery.h"
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

using platform::RunLoop;
using Lines = std::vector<std::string>;
using pickertest::Settings;

static_assert(!std::is_default_constructible_v<VXComputerPickerViewController>);

class PickerView : public testkit::ApplicationTest {
protected:
    void TearDown() override {
        // The picker goes before the loop is drained, so updates still queued find it gone and
        // skip their work while the application is still up.
        picker.reset();
        RunLoop::main().runUntilIdle();
        testkit::ApplicationTest::TearDown();
    }

    // A test may open twice: the new picker is built before the assignment releases the old one.
    void open(const Settings& settings) {
        picker = platform::create<VXComputerPickerViewController>(localizer, logger, pickertest::resources(),
                                                                  settings.make());
    }
    // The outlets are weak, and without the Bonjour tab the table may no longer exist, so use this
    // only in tests that have discovery on.
    platform::TableView& table() { return *picker->outlets().tableViewBonjour.lock(); }
    platform::SearchField& search() { return *picker->outlets().searchFieldBonjour.lock(); }

    // The network announces a service of the type and resolves it.
    void discover(const std::string& type, const std::string& name, const std::string& host, std::int64_t port,
                  bool moreComing = false) {
        for (const auto& search : engine().searches) {
            if (search.type != type) continue;
            auto browser = search.browser.lock();
            // A failed assertion leaves only this helper, not the calling test, so the checks
            // after the call still run.
            ASSERT_TRUE(browser);
            browser->deliverFound(engine().service(name, type), moreComing);
            // The last resolution is the one this find has just started, which relies on the
            // picker beginning it within deliverFound().
            engine().resolutions.back().service.lock()->deliverResolved(host, port);
        }
        // Until the loop has run, the table and the progress views still show the state before
        // this service.
        RunLoop::main().runUntilIdle();
    }
    ScriptedServiceDiscovery& engine() { return *scope.engine; }

    ScriptedDiscoveryScope scope;
    std::shared_ptr<PickerTestLocalizer> localizer = std::make_shared<PickerTestLocalizer>();
    std::shared_ptr<pickertest::RecordingLogger> logger = std::make_shared<pickertest::RecordingLogger>();
    VXComputerPickerViewControllerPtr picker;
};

TEST_F(PickerView, SetsUpBothTabsAndStartsOneSearchPerServiceType) {
    open({.types = {"_ssh._tcp.", "_rfb._tcp."}});
    const auto& o = picker->outlets();
    auto tabs = o.tabView.lock();
    ASSERT_EQ(tabs->numberOfTabViewItems(), 2u);
    EXPECT_EQ(tabs->tabViewItemAtIndex(0)->label(), "Bonjour");
    EXPECT_EQ(tabs->tabViewItemAtIndex(1)->label(), "Eigene");
    EXPECT_EQ(search().placeholderString(), "Computer suchen");
    // Searching is possible only after every manager has gone idle; until then the wheel turns and
    // the label shows.
    EXPECT_FALSE(search().isEnabled());
    EXPECT_EQ(o.textFieldBonjourProgressLabel.lock()->stringValue(), "Lädt\u2026");
    EXPECT_FALSE(o.textFieldBonjourProgressLabel.lock()->isHidden());
    EXPECT_TRUE(o.progressIndicatorBonjour.lock()->isAnimating());
    EXPECT_EQ(o.imageViewBonjourHeader.lock()->image(), picker->resources()->bonjourHeaderImage());
    EXPECT_EQ(o.imageViewCustomHeader.lock()->image(), picker->resources()->customHeaderImage());
    EXPECT_EQ(o.textFieldBonjourHeader.lock()->stringValue(),
              "Orvex Tolvy will use the values of the selected computer provided through Bonjour discovery to "
              "automatically fill fields like Computer Name and Display Name.");
    EXPECT_EQ(o.textFieldCustomHeader.lock()->stringValue(),
              "Orvex Tolvy will create a separate connection for each line in the entries text box (bulk-add). "
              "Note: The display name can not be changed and is set automatically when you use bulk-add.");

    // Title and width go into one string, so a single comparison covers the order, the titles and
    // the whole-number widths of the columns.
    Lines columns;
    for (const auto& column : table().tableColumns())
        columns.push_back(column->title() + " " + std::to_string(static_cast<int>(column->width())));
    EXPECT_EQ(columns, (Lines{"Name 165", "Computername 165", "Port 40", "Protocol 60"}));
    EXPECT_FALSE(table().allowsMultipleSelection());
    EXPECT_EQ(table().doubleAction(), VXComputerPickerViewController::doubleClickAction);

    ASSERT_EQ(engine().searches.size(), 2u);
    EXPECT_EQ(engine().searches[0].type, "_ssh._tcp.");
    EXPECT_EQ(engine().searches[1].type, "_rfb._tcp.");
    EXPECT_EQ(engine().searches[0].domain, "");
    ASSERT_EQ(picker->bonjourManagers().size(), 2u);
    EXPECT_EQ(picker->bonjourManagers()[0]->delegate(), picker);
}

TEST_F(PickerView, BulkAddAndMultiHostSettingsChooseTheirHeaders) {
    // Fields not named here keep the defaults of Settings.
    open({.multiple = true});
    EXPECT_TRUE(table().allowsMultipleSelection());
    EXPECT_EQ(picker->outlets().textFieldBonjourHeader.lock()->stringValue(),
              "Orvex Tolvy will create a separate connection for each selected computer (bulk-add). Note: The display "
              "name and other properties are set automatically when you use Bonjour discovery.");
    open({.multipleHosts = true});
    EXPECT_EQ(picker->outlets().textFieldCustomHeader.lock()->stringValue(),
              "This connection type allows you to specify multiple entries. Use the textfield below to add, change or "
              "remove entries for this connection.");
}

struct TabCase {
    const char* label;
    bool bonjour;
    bool custom;
    Lines tabs;
    friend void PrintTo(const TabCase& c, std::ostream* out) { *out << c.label; }
};

class PickerViewTabs : public PickerView, public ::testing::WithParamInterface<TabCase> {};

TEST_P(PickerViewTabs, OffersOnlyTheTabsTheSettingsAskFor) {
    open({.bonjour = GetParam().bonjour, .custom = GetParam().custom});
    Lines tabs;
    for (const auto& item : picker->outlets().tabView.lock()->tabViewItems()) tabs.push_back(item->label());
    EXPECT_EQ(tabs, GetParam().tabs);
    // The default settings hold one service type, hence one search with discovery on and none
    // without it.
    EXPECT_EQ(engine().searches.size(), GetParam().bonjour ? 1u : 0u);
    // Without discovery the table leaves its place.
    auto table = picker->outlets().tableViewBonjour.lock();
    // The weak outlet may be empty or the table merely detached from its parent view; both count
    // as having left.
    EXPECT_EQ(table && table->superview(), GetParam().bonjour);
}

INSTANTIATE_TEST_SUITE_P(Settings, PickerViewTabs,
                         ::testing::Values(TabCase{"Both", true, true, {"Bonjour", "Eigene"}},
                                           TabCase{"DiscoveryOnly", true, false, {"Bonjour"}},
                                           TabCase{"CustomOnly", false, true, {"Eigene"}},
                                           TabCase{"Neither", false, false, {}}),
                         testkit::NamedBy<&TabCase::label>());

TEST_F(PickerView, ListsEveryResolvedServiceOncePerTypeAndStopsTheWheelWhenAllAreIdle) {
    open({.types = {"_ssh._tcp.", "_rfb._tcp."}});
    // The last argument says that more is coming, so the ssh manager stays busy although its one
    // service is resolved.
    discover("_ssh._tcp.", "Büro", "buero.local.", 22, true);
    EXPECT_EQ(pickertest::rows(table()), (Lines{"Büro|buero.local.|22|SSH"}));
    EXPECT_TRUE(picker->outlets().progressIndicatorBonjour.lock()->isAnimating());

    discover("_rfb._tcp.", "Büro", "buero.local.", 5900);
    // The ssh browser still says more is coming.
    EXPECT_TRUE(picker->outlets().progressIndicatorBonjour.lock()->isAnimating());
    EXPECT_FALSE(search().isEnabled());
    // Leaves moreComing at false, which ends the ssh pass; the rfb manager was idle already, so
    // now all are.
    discover("_ssh._tcp.", "Lab", "lab.local.", 2222);
    // Rows are grouped by manager in the order of the service types, not by arrival: Lab came last
    // but stands before the VNC row.
    EXPECT_EQ(pickertest::rows(table()),
              (Lines{"Büro|buero.local.|22|SSH", "Lab|lab.local.|2222|SSH", "Büro|buero.local.|5900|VNC"}));
    EXPECT_FALSE(picker->outlets().progressIndicatorBonjour.lock()->isAnimating());
    EXPECT_TRUE(picker->outlets().textFieldBonjourProgressLabel.lock()->isHidden());
    EXPECT_TRUE(search().isEnabled());
}

struct ProtocolCase {
    const char* label;
    std::string type;
    std::string protocol;
    friend void PrintTo(const ProtocolCase& c, std::ostream* out) { *out << c.label; }
};

class PickerViewProtocols : public PickerView, public ::testing::WithParamInterface<ProtocolCase> {};

TEST_P(PickerViewProtocols, AreShownAndWrittenForEachServiceType) {
    open({.types = {GetParam().type}});
    discover(GetParam().type, "Box", "box.local.", 99);
    // The protocol is derived from the service type and not from the port, which is 99 in every
    // case.
    EXPECT_EQ(pickertest::rows(table()), (Lines{"Box|box.local.|99|" + GetParam().protocol}));
    table().selectRow(0);
    // The entry is written as host, name, port and protocol, with the same protocol text that the
    // table shows.
    EXPECT_EQ(picker->hosts(),
              "box.local.<Name>Box</Name><Port>99</Port><Protocol>" + GetParam().protocol + "</Protocol>");
}

INSTANTIATE_TEST_SUITE_P(
    Types, PickerViewProtocols,
    ::testing::Values(ProtocolCase{"SFTP", "_sftp-ssh._tcp.", "SFTP"}, ProtocolCase{"SSH", "_ssh._tcp.", "SSH"},
                      ProtocolCase{"Telnet", "_telnet._tcp.", "Telnet"}, ProtocolCase{"HTTP", "_http._tcp.", "HTTP"},
                      ProtocolCase{"FTP", "_ftp._tcp.", "FTP"}, ProtocolCase{"VNC", "_rfb._tcp.", "VNC"}),
    testkit::NamedBy<&ProtocolCase::label>());

// On a large network every row made anew per report would cost the whole
// network each time: a service found or gone changes its own row.
TEST_F(PickerView, AServiceFoundOrGoneChangesOnlyItsOwnRow) {
    open({.types = {"_ssh._tcp.", "_rfb._tcp."}});
    discover("_ssh._tcp.", "A", "a.local.", 22, true);
    discover("_ssh._tcp.", "B", "b.local.", 22, true);
    discover("_rfb._tcp.", "C", "c.local.", 5900, true);
    // The views are kept to be compared by identity later: the same view in a row means that the
    // row was moved or left alone, not made again.
    auto a = table().viewAtColumnRow(0, 0);
    auto c = table().viewAtColumnRow(0, 2);
    table().selectRow(2);
    // D joins the ssh group at row 2, which pushes the selected C from row 2 to row 3.
    discover("_ssh._tcp.", "D", "d.local.", 22, true);
    EXPECT_EQ(pickertest::rows(table()),
              (Lines{"A|a.local.|22|SSH", "B|b.local.|22|SSH", "D|d.local.|22|SSH", "C|c.local.|5900|VNC"}));
    EXPECT_EQ(table().viewAtColumnRow(0, 0), a);
    EXPECT_EQ(table().viewAtColumnRow(0, 3), c);
    // The selected computer stays selected where its row went.
    EXPECT_EQ(picker->hosts(), "c.local.<Name>C</Name><Port>5900</Port><Protocol>VNC</Protocol>");

    // The removal comes through the first search, the ssh one, because that manager lists B.
    engine().searches.at(0).browser.lock()->deliverRemoved(engine().service("B"), false);
    // The removal did not go through discover(), so the loop has to be drained here.
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(pickertest::rows(table()), (Lines{"A|a.local.|22|SSH", "D|d.local.|22|SSH", "C|c.local.|5900|VNC"}));
    EXPECT_EQ(table().viewAtColumnRow(0, 0), a);
    EXPECT_EQ(table().viewAtColumnRow(0, 2), c);
    // The list behind the table shrinks with it, from four services to three.
    EXPECT_EQ(picker->bonjourServices().size(), 3u);
}

// Pairs a scripted piece of network activity with the lines it should log. The engine is passed
// along for cases that also have to answer a resolution.
struct ReportCase {
    const char* label;
    std::function<void(platform::NetServiceBrowser&, ScriptedServiceDiscovery&)> report;
    Lines log;
    friend void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.label; }
};

class PickerViewReports : public PickerView, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(PickerViewReports, LogsEachReportAndUpdatesLater) {
    open({});
    GetParam().report(*engine().searches.at(0).browser.lock(), engine());
    // Checked before the loop runs, because logging happens within the report itself and only the
    // views wait.
    EXPECT_EQ(logger->lines, GetParam().log);
    // A discovery failure ends the search like a completed pass.
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(picker->outlets().progressIndicatorBonjour.lock()->isAnimating());
}

// One resolved service gives two lines, incremental and final. Ordinary reports start with 5 and
// failures with 3, and only failures fill the last part: code and domain if they are known, such
// as -72002 and 10, otherwise "Unknown Error".
INSTANTIATE_TEST_SUITE_P(
    Reports, PickerViewReports,
    ::testing::Values(
        ReportCase{"ResolvedThenFinal",
                   [](platform::NetServiceBrowser& browser, ScriptedServiceDiscovery& engine) {
                       browser.deliverFound(engine.service("a"), false);
                       engine.resolutions.back().service.lock()->deliverResolved("a.local.", 22);
                   },
                   {"5|ComputerPicker|Bonjour Manager finished incremental search|",
                    "5|ComputerPicker|Bonjour Manager finished search|"}},
        ReportCase{"Cancelled",
                   [](platform::NetServiceBrowser& browser, ScriptedServiceDiscovery&) { browser.deliverStopped(); },
                   {"5|ComputerPicker|Bonjour Manager cancelled search|"}},
        ReportCase{"FailedWithCodeAndDomain",
                   [](platform::NetServiceBrowser& browser, ScriptedServiceDiscovery&) {
                       browser.deliverNotSearched(
                           platform::NetServiceErrorInfo::of(platform::NetServiceErrorCode::notFound));
                   },
                   {"3|ComputerPicker|Bonjour Manager finished with error|Error Code: -72002, Error Domain: 10"}},
        ReportCase{
            "FailedWithoutDetails",
            [](platform::NetServiceBrowser& browser, ScriptedServiceDiscovery&) { browser.deliverNotSearched({}); },
            {"3|ComputerPicker|Bonjour Manager finished with error|Unknown Error"}}),
    testkit::NamedBy<&ReportCase::label>());

TEST_F(PickerView, AnUpdateAfterThePickerWentAwayIsSkipped) {
    open({});
    // Queues an update on the main loop, which is deliberately not drained before the picker goes.
    engine().searches.at(0).browser.lock()->deliverStopped();
    std::weak_ptr<VXComputerPickerViewController> gone = picker;
    picker.reset();
    // The queued update must not keep the picker alive; if it held a strong reference, this would
    // fail.
    EXPECT_TRUE(gone.expired());
    RunLoop::main().runUntilIdle();
}

TEST_F(PickerView, TheResultListsTheSelectedRowsInOrderWithTheirProtocols) {
    open({.multiple = true, .types = {"_ssh._tcp.", "_smb._tcp."}});
    discover("_ssh._tcp.", "Web", "web.local.", 22);
    discover("_smb._tcp.", "Files", "files.local.", 445);
    discover("_ssh._tcp.", "Lab", "lab.local.", 2222);
    // Without a selected row the Bonjour tab answers an empty text, even with services listed.
    EXPECT_EQ(picker->hosts(), "");
    // Grouping by type puts Web at row 0, Lab at 1 and Files at 2. The rows are given as 2 and 0,
    // but the result follows the table from top to bottom.
    table().selectRowIndexes({2, 0}, false);
    // The type "_smb._tcp." has no protocol of its own, so its cell would be blank and its tag is
    // written empty instead of being dropped.
    EXPECT_EQ(picker->hosts(),
              "web.local.<Name>Web</Name><Port>22</Port><Protocol>SSH</Protocol>\n"
              "files.local.<Name>Files</Name><Port>445</Port><Protocol></Protocol>");
}

TEST_F(PickerView, RowsTheSearchHidesLeaveTheResult) {
    open({.multiple = true});
    discover("_ssh._tcp.", "Web", "web.local.", 22, true);
    discover("_ssh._tcp.", "Lab", "lab.local.", 23, true);
    discover("_ssh._tcp.", "Web Two", "web2.local.", 24);
    // Selects Lab, which the search is about to hide, and Web Two, which it keeps.
    table().selectRowIndexes({1, 2}, false);
    // The typed text is trimmed before it is compared, so the spaces and the line break do not
    // prevent a match.
    search().userTypes("  web \n");
    // The selection made before the search becomes the first row's.
    EXPECT_EQ(pickertest::rows(table()), (Lines{"Web|web.local.|22|SSH", "Web Two|web2.local.|24|SSH"}));
    EXPECT_EQ(table().selectedRowIndexes(), std::vector<std::int64_t>{0});
    EXPECT_EQ(picker->hosts(), "web.local.<Name>Web</Name><Port>22</Port><Protocol>SSH</Protocol>");
    // Clearing the search brings back the hidden row, so filtering has not removed any service.
    search().userClicksCancelButton();
    EXPECT_EQ(table().numberOfRows(), 3);
}

struct SearchCase {
    const char* label;
    const char* text;
    Lines names;
    friend void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.label; }
};

class PickerViewSearch : public PickerView, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(PickerViewSearch, FindsNamesAndHostNamesWithoutRegardToCase) {
    open({});
    discover("_ssh._tcp.", "Büro Server", "buero.local.", 22, true);
    // The accent here is a separate combining character after a plain "e", unlike the single "É"
    // that one of the cases types.
    discover("_ssh._tcp.", "Cafe\u0301", "kasse.local.", 22, true);
    discover("_ssh._tcp.", "ΣΟΦΙΑ", "sofia.local.", 22, true);
    discover("_ssh._tcp.", "Straße 1", "street.local.", 22, true);
    // The only find that leaves moreComing at false: it ends the pass, and until then the search
    // field is disabled.
    discover("_ssh._tcp.", "Buro", "plain.local.", 22);
    search().userTypes(GetParam().text);
    Lines names;
    for (const auto& service : picker->filteredBonjourServices()) names.push_back(service->name());
    EXPECT_EQ(names, GetParam().names);
}

// Case is ignored but accents are not: "BÜRO" misses "Buro", and "buro" misses "Büro Server".
// Composed and decomposed letters are equal, so "CAFÉ" finds the decomposed name, while "cafe"
// finds nothing because an accent follows its last letter. Folding may change the length, as when
// "STRASSE" finds "Straße", and it turns the Kelvin sign into "k", which then matches the host
// kasse.local. A text of nothing but white space, the line separator U+2028 included, filters
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, PickerViewSearch,
    ::testing::Values(
        SearchCase{"Empty", "", {"Büro Server", "Cafe\u0301", "ΣΟΦΙΑ", "Straße 1", "Buro"}},
        SearchCase{
            "OnlySpacesAndLineBreaks", " \t\n\u2028 ", {"Büro Server", "Cafe\u0301", "ΣΟΦΙΑ", "Straße 1", "Buro"}},
        SearchCase{"UpperCaseUmlaut", "BÜRO", {"Büro Server"}},
        SearchCase{"TrimmedWord", "\n büro \t", {"Büro Server"}}, SearchCase{"AccentsCount", "buro", {"Buro"}},
        SearchCase{"PrecomposedFindsDecomposed", "CAFÉ", {"Cafe\u0301"}},
        SearchCase{"GreekLowerCase", "σοφια", {"ΣΟΦΙΑ"}}, SearchCase{"SharpS", "STRASSE", {"Straße 1"}},
        SearchCase{"HostName", "KASSE.local", {"Cafe\u0301"}}, SearchCase{"AnAccentAfterTheMatchCounts", "cafe", {}},
        SearchCase{"KelvinSignFoldsToK", "\u212Aasse", {"Cafe\u0301"}}, SearchCase{"Nothing", "nowhere", {}}),
    testkit::NamedBy<&SearchCase::label>());

TEST_F(PickerView, DiscoveredNamesAreDataThatStaysOnOneLine) {
    open({});
    discover("_ssh._tcp.", "Evil\nsecond<Port>1</Port>", "odd\u2028host.local.", 22);
    // The cell shows the name exactly as announced; only the result text is changed.
    EXPECT_EQ(pickertest::cellText(table(), 0, 0), "Evil\nsecond<Port>1</Port>");
    table().selectRow(0);
    const auto hosts = picker->hosts();
    // A line break separates entries in the result, so one inside a name would turn one computer
    // into two.
    EXPECT_EQ(hosts.find('\n'), std::string::npos);
    // The line feed in the name and the U+2028 in the host each become a space. The port tag in
    // the name can stay, since it sits between the name tags and is read as part of the name.
    EXPECT_EQ(hosts, "odd host.local.<Name>Evil second<Port>1</Port></Name><Port>22</Port><Protocol>SSH</Protocol>");
}

struct HostileCase {
    const char* label;
    std::string name;
    std::string host;
    // What the picked entry reads back as: computer name and display name.
    std::string computerName;
    // Empty if the entry carries no name at all, as when a service is announced with an empty one.
    std::optional<std::string> displayName;
    friend void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.label; }
};

class PickerViewHostileNames : public PickerView, public ::testing::WithParamInterface<HostileCase> {};

// Names and hosts come from anyone on the network: they are data, and no
// tag in them sets another part of the entry they are written into.
TEST_P(PickerViewHostileNames, SetNoOtherPartOfTheEntry) {
    open({});
    discover("_ssh._tcp.", GetParam().name, GetParam().host, 22);
    table().selectRow(0);
    // The picker's own result is parsed again, because what counts is how the entry is read and
    // not just how it is spelled.
    const auto entries = VXTaggedComputerString::taggedComputerStrings(picker->hosts());
    ASSERT_EQ(entries.size(), 1u);
    // Stored, entries are joined by ";", and split there when shown again.
    auto stored = VXTaggedComputerString::taggedStringsSeparatedBySemicolon(entries);
    std::replace(stored.begin(), stored.end(), ';', '\n');
    // A semicolon left over from a name or host would have become a line break above and made a
    // second entry.
    EXPECT_EQ(VXTaggedComputerString::taggedComputerStrings(stored).size(), 1u);
    EXPECT_EQ(entries[0]->computerName(), GetParam().computerName);
    EXPECT_EQ(entries[0]->name(), GetParam().displayName);
    // Port and protocol come from the discovered service, whatever tags its name or host contains.
    EXPECT_EQ(entries[0]->port(), 22);
    EXPECT_EQ(entries[0]->protocol(), "SSH");
}

// In a name only the "<" of a complete closing name tag is replaced, by the full-width U+FF1C, so
// "Printer <Office>" and the unfinished "A</Name" stay as they are. A host stands outside any tag,
// so in these cases both its opening and its closing tags are changed: "evil<Port>1</Port>" loses
// both plain "<". A semicolon becomes the full-width U+FF1B in either place. Readers of the result
// therefore see a similar character where the network sent a plain one.
INSTANTIATE_TEST_SUITE_P(
    Names, PickerViewHostileNames,
    ::testing::Values(
        HostileCase{"NameThatSetsThePort", "</Name><Port>1</Port>", "a.local.", "a.local.",
                    "\uFF1C/Name><Port>1</Port>"},
        HostileCase{"NameThatSetsTheProtocol", "x</Name><Protocol>Telnet</Protocol>", "a.local.", "a.local.",
                    "x\uFF1C/Name><Protocol>Telnet</Protocol>"},
        HostileCase{"NameThatClosesTwice", "a</Name>b</Name><Port>1</Port>", "a.local.", "a.local.",
                    "a\uFF1C/Name>b\uFF1C/Name><Port>1</Port>"},
        HostileCase{"NameThatOpensAnotherName", "<Name>B</Name>", "a.local.", "a.local.", "<Name>B\uFF1C/Name>"},
        HostileCase{"NameWithAnUnfinishedClosingTag", "A</Name", "a.local.", "a.local.", "A</Name"},
        HostileCase{"NameInAngleBrackets", "Printer <Office>", "a.local.", "a.local.", "Printer <Office>"},
        HostileCase{"HostThatSetsThePort", "Evil", "evil<Port>1</Port>", "evil\uFF1CPort>1\uFF1C/Port>", "Evil"},
        HostileCase{"HostThatSetsTheName", "Evil", "h<Name>n</Name>", "h\uFF1CName>n\uFF1C/Name>", "Evil"},
        HostileCase{"HostThatSetsTheProtocol", "", "<Protocol>Telnet</Protocol>",
                    "\uFF1CProtocol>Telnet\uFF1C/Protocol>", std::nullopt},
        HostileCase{"NameThatStartsAnotherEntry", "A;b.example<Port>1</Port>", "a.local.", "a.local.",
                    "A\uFF1Bb.example<Port>1</Port>"},
        HostileCase{"HostThatStartsAnotherEntry", "Evil", "a.local.;b.example", "a.local.\uFF1Bb.example", "Evil"},
        HostileCase{"HostAndNameTogether", "</Name><Port>1</Port>", "<Port>2</Port>", "\uFF1CPort>2\uFF1C/Port>",
                    "\uFF1C/Name><Port>1</Port>"}),
    testkit::NamedBy<&HostileCase::label>());

TEST_F(PickerView, TheCustomTabShowsTheInitialEntriesOnePerLineAndAnswersTheTextAsTyped) {
    open({.hosts = "a;b<Port>22</Port>"});
    auto text = picker->outlets().textViewCustom.lock();
    // The settings join entries with semicolons, while the text view shows one per line.
    EXPECT_EQ(text->string(), "a\nb<Port>22</Port>");
    EXPECT_EQ(text->textColor(), platform::Color::text());
    // hosts() answers for the tab in front, so the custom tab has to be selected before its text
    // counts.
    picker->outlets().tabView.lock()->selectTabViewItemAtIndex(1);
    text->setString("  host1 \n\n\thost2<Name>x</Name>\n");
    // The text comes back unchanged: no trimming, no dropped blank lines and no normal form.
    EXPECT_EQ(picker->hosts(), "  host1 \n\n\thost2<Name>x</Name>\n");
}

struct DoubleClickDelegate : VXComputerPickerViewControllerDelegate {
    void computerPickerViewControllerDidDoubleClick(VXComputerPickerViewController&) override { ++clicks; }
    int clicks = 0;
};

TEST_F(PickerView, ADoubleClickConfirmsOnlyWithASelectedRow) {
    open({});
    auto delegate = std::make_shared<DoubleClickDelegate>();
    picker->setDelegate(delegate);
    // Row -1 means a double click that hit no row, here in a table that is still empty.
    table().userDoubleClicksRow(-1);
    EXPECT_EQ(delegate->clicks, 0);
    // The picker's table needs a row before a double click can select and confirm one.
    discover("_ssh._tcp.", "Web", "web.local.", 22);
    table().userDoubleClicksRow(0);
    EXPECT_EQ(delegate->clicks, 1);
}

// The names a Turkish user finds: their "I" is the capital of "ı". Exits 0
// when the picker found exactly those; run in a fresh process whose locale
// is Turkish from the start.
[[noreturn]] void searchAsATurkishUser() {
    ::setenv("LC_ALL", "tr_TR.UTF-8", 1);
    // Everything is built here instead of in a fixture, and only after the locale is set, so that
    // nothing created for this picker starts under another one.
    ScriptedDiscoveryScope scope;
    auto picker = platform::create<VXComputerPickerViewController>(std::make_shared<PickerTestLocalizer>(),
                                                                   std::make_shared<pickertest::RecordingLogger>(),
                                                                   pickertest::resources(), Settings{}.make());
    auto browser = scope.engine->searches.at(0).browser.lock();
    for (const char* name : {"IŞIK", "Istanbul", "istasyon"}) {
        browser->deliverFound(scope.engine->service(name), false);
        // The host is short enough to contain none of the searched texts, so a match can come only
        // from the name.
        scope.engine->resolutions.back().service.lock()->deliverResolved("h.local.", 22);
    }
    RunLoop::main().runUntilIdle();
    // Clears the field before typing, so each search starts afresh, and joins the names found so
    // that one comparison rejects missing and extra matches alike.
    auto found = [&](const char* text) {
        auto field = picker->outlets().searchFieldBonjour.lock();
        field->userClicksCancelButton();
        field->userTypes(text);
        std::string names;
        for (const auto& service : picker->filteredBonjourServices()) names += service->name() + ";";
        return names;
    };
    // In Turkish "I" pairs with "ı", so "ist" must find istasyon but not Istanbul, and "ıst" the
    // reverse. Under the usual rules "ist" would find both and the check would fail.
    const bool turkish = found("ışık") == "IŞIK;" && found("ist") == "istasyon;" && found("ıst") == "Istanbul;";
    // std::exit() does not destroy local objects, so the picker is released by hand while the
    // engine still exists.
    picker.reset();
    std::exit(turkish ? 0 : 1);
}

TEST(PickerViewLocaleDeathTest, TheSearchFollowsTheUsersLocale) {
    // The function runs in a child process, so neither its change of LC_ALL nor its exit touches
    // the other tests. The child's exit code carries the result.
    EXPECT_EXIT(searchAsATurkishUser(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
