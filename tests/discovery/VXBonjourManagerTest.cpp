/*
 * Plays the network by hand against the Bonjour manager, its service snapshots and the inventory
 * that groups several managers. While a scope is installed, searches and resolutions land in the
 * scripted engine's lists, and a test answers them by delivering found, resolved, removed or
 * stopped callbacks. The manager turns these into reports to a weakly held delegate, recorded as
 * strings such as "final:a,b". A resolution can be answered only after its service was delivered
 * as found, and list indexes follow the order in which the work was started.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include <OrvexSDKKit/discovery/VXBonjourInventoryManager.h>
#include <OrvexSDKKit/discovery/VXBonjourManager.h>
#include "discovery/RecordingBonjourDelegate.h"
#include "discovery/ScriptedServiceDiscovery.h"
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

using platform::NetService;
using platform::NetServiceErrorCode;
using platform::NetServiceErrorInfo;

static_assert(!std::is_default_constructible_v<VXBonjourManager>);
static_assert(!std::is_default_constructible_v<VXBonjourService>);

using RecordingDelegate = RecordingBonjourDelegate;
std::string names(const std::vector<VXBonjourService::Ptr>& services) {
    return RecordingBonjourDelegate::names(services);
}

using Events = std::vector<std::string>;

// Starts each test with one search already running, so browser() can be used from the first line
// of a test body.
class BonjourManager : public ::testing::Test {
protected:
    void SetUp() override {
        manager = platform::create<VXBonjourManager>("_ssh._tcp.", "local.");
        manager->setDelegate(delegate);
        manager->beginSearching();
        ASSERT_EQ(engine().searches.size(), 1u);
    }
    ScriptedServiceDiscovery& engine() { return *scope.engine; }
    // The engine refers to browsers weakly, so this may be called only while the manager is alive
    // to own its browser.
    platform::NetServiceBrowser& browser() { return *engine().searches.at(0).browser.lock(); }

    // Passing false for moreComing tells the manager that the browser has nothing further for now,
    // which lets a pass end once the open resolutions are answered.
    std::shared_ptr<NetService> found(const std::string& name, bool moreComing) {
        auto service = engine().service(name);
        browser().deliverFound(service, moreComing);
        return service;
    }
    // The object the manager is resolving for that service.
    std::shared_ptr<NetService> resolving(std::size_t index) { return engine().resolutions.at(index).service.lock(); }

    // Declared first and so destroyed last: the manager stops its browser when it goes away and
    // needs the engine to be there still.
    ScriptedDiscoveryScope scope;
    // The manager does not keep its delegate alive, so the fixture has to own it.
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<VXBonjourManager> manager;
};

TEST_F(BonjourManager, SearchesItsTypeAndDomainAndStopsOnRequest) {
    EXPECT_EQ(engine().searches[0].type, "_ssh._tcp.");
    EXPECT_EQ(engine().searches[0].domain, "local.");
    EXPECT_EQ(browser().delegate(), manager);
    manager->endSearching();
    EXPECT_EQ(engine().stoppedBrowsers, std::vector<platform::NetServiceBrowser*>{&browser()});
    browser().deliverStopped();
    // The request and the browser's confirmation together give one report, not two.
    EXPECT_EQ(delegate->events, Events{"cancel"});
}

TEST_F(BonjourManager, ReportsFinalOnlyWhenNothingMoreIsComingOrResolving) {
    found("a", true);
    ASSERT_EQ(engine().resolutions.size(), 1u);
    EXPECT_EQ(engine().resolutions[0].timeout, 30.0);
    EXPECT_FALSE(manager->allServicesResolved());
    resolving(0)->deliverResolved("a.local.", 22);
    // Nothing is resolving any more, but the browser promised more, so no final report may follow
    // yet.
    EXPECT_EQ(delegate->events, Events{"incremental:a"});

    found("b", false);
    // The browser is done now, and b's open resolution alone keeps the pass unfinished.
    EXPECT_FALSE(manager->allServicesResolved());
    resolving(1)->deliverResolved("b.local.", 2222);
    // The answer for b is the last thing outstanding, so that one callback gives two reports,
    // incremental and then final, each with the whole list and not just the newcomer.
    EXPECT_EQ(delegate->events, (Events{"incremental:a", "incremental:a,b", "final:a,b"}));
    EXPECT_TRUE(manager->allServicesResolved());
    EXPECT_EQ(manager->resolvedServices().at(1)->port(), 2222);
}

TEST_F(BonjourManager, AFailedOrStoppedResolutionStillCompletesThePass) {
    found("a", false);
    resolving(0)->deliverNotResolved(NetServiceErrorInfo::of(NetServiceErrorCode::timeout));
    // The text after the colon is empty because a service that failed to resolve is not listed,
    // yet its failure counts as an answer and closes the pass.
    EXPECT_EQ(delegate->events, (Events{"incremental:", "final:"}));

    delegate->events.clear();
    found("b", false);
    resolving(1)->deliverStopped();
    EXPECT_EQ(delegate->events, (Events{"incremental:", "final:"}));
    EXPECT_TRUE(manager->resolvedServices().empty());
}

TEST_F(BonjourManager, ARemovedServiceLeavesWithoutAFinalReport) {
    found("a", false);
    resolving(0)->deliverResolved("a.local.", 22);
    delegate->events.clear();
    browser().deliverRemoved(engine().service("a"), false);
    // The manager is idle here, so a final report would be possible; a removal is still expected
    // to give the incremental one alone.
    EXPECT_EQ(delegate->events, Events{"incremental:"});
    EXPECT_TRUE(manager->resolvedServices().empty());
}

TEST_F(BonjourManager, ARemovedServiceStillResolvingIsForgotten) {
    found("a", false);
    // The engine's entry is a weak reference, so the object is locked before the removal, after
    // which the manager may let go of it.
    auto pending = resolving(0);
    browser().deliverRemoved(engine().service("a"), false);
    // With the delegate cleared, the late answer below reaches nobody, and the removal's own
    // report stays the only one.
    EXPECT_EQ(pending->delegate(), nullptr);
    EXPECT_TRUE(manager->allServicesResolved());
    pending->deliverResolved("a.local.", 22);
    EXPECT_EQ(delegate->events, Events{"incremental:"});
}

TEST_F(BonjourManager, AServiceFoundTwiceIsListedOnce) {
    auto first = found("a", false);
    found("a", false);
    ASSERT_EQ(engine().resolutions.size(), 2u);
    // The second sighting restarts the first entry's resolution.
    EXPECT_EQ(resolving(1), first);
    first->deliverResolved("a.local.", 22);
    EXPECT_EQ(names(manager->resolvedServices()), "a");
    // A third sighting, this time of an entry that is already resolved, starts another resolution
    // and must still not turn the list into "a,a".
    found("a", false);
    resolving(2)->deliverResolved("a.local.", 22);
    EXPECT_EQ(names(manager->resolvedServices()), "a");
}

struct FailureCase {
    const char* label;
    NetServiceErrorInfo error;
    const char* report;
    // Without this, gtest would print the raw bytes of the struct when a case fails.
    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.label; }
};

class BonjourManagerFailures : public BonjourManager, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(BonjourManagerFailures, ASearchThatCannotStartIsReported) {
    browser().deliverNotSearched(GetParam().error);
    EXPECT_EQ(delegate->events, Events{GetParam().report});
}

// Code and domain can each be absent. The numbers are reported only if both are there, so -72004
// with 10 gives "fail:-72004/10", while either one alone falls back to "unknown".
INSTANTIATE_TEST_SUITE_P(Errors, BonjourManagerFailures,
                         ::testing::Values(FailureCase{"CodeAndDomain", {-72004, 10}, "fail:-72004/10"},
                                           FailureCase{"NoDomain", {-72004, std::nullopt}, "unknown"},
                                           FailureCase{"NoCode", {std::nullopt, 10}, "unknown"},
                                           FailureCase{"Empty", {}, "unknown"}),
                         testkit::NamedBy<&FailureCase::label>());

// A search that ends while the browser said more was coming must not leave
// the manager waiting for ever: the picker's spinner stops on idle managers.
TEST_F(BonjourManager, ASearchThatFailsOrStopsHasNothingMoreComing) {
    found("a", true);
    resolving(0)->deliverResolved("a.local.", 22);
    // The one resolution is answered, so only the browser's promise of more holds the manager
    // open; the failure below has to withdraw that promise.
    EXPECT_FALSE(manager->allServicesResolved());
    browser().deliverNotSearched(NetServiceErrorInfo::of(NetServiceErrorCode::unknown));
    EXPECT_TRUE(manager->allServicesResolved());

    // A find after the failure raises the promise again, so the second half can show that a stop
    // withdraws it as well.
    found("b", true);
    resolving(1)->deliverNotResolved(NetServiceErrorInfo::of(NetServiceErrorCode::timeout));
    EXPECT_FALSE(manager->allServicesResolved());
    browser().deliverStopped();
    EXPECT_TRUE(manager->allServicesResolved());
}

TEST_F(BonjourManager, NothingIsReportedWithoutADelegate) {
    delegate.reset();  // held weakly: the manager now has none
    EXPECT_EQ(manager->delegate(), nullptr);
    found("a", false);
    resolving(0)->deliverResolved("a.local.", 22);
    browser().deliverNotSearched({});
    browser().deliverStopped();
    // Collecting services does not depend on a delegate, and neither the failed search nor the
    // stop empties the list.
    EXPECT_EQ(names(manager->resolvedServices()), "a");
}

TEST_F(BonjourManager, AManagerThatGoesAwayStopsItsBrowserAndHearsNothingMore) {
    found("a", false);
    auto pending = resolving(0);
    auto searched = engine().searches[0].browser;
    manager.reset();
    EXPECT_EQ(pending->delegate(), nullptr);
    EXPECT_TRUE(searched.expired());
    EXPECT_EQ(engine().stoppedBrowsers.size(), 2u);  // stopped, then gone
    // The test's own reference lets the service outlive the manager, so an answer can still arrive
    // when nobody is left to report it.
    pending->deliverResolved("a.local.", 22);
    EXPECT_TRUE(delegate->events.empty());
}

TEST(BonjourService, SnapshotsTheResolvedService) {
    ScriptedDiscoveryScope scope;
    auto service = scope.engine->service("Office Mac", "_rfb._tcp.");
    // Taken before any answer: name, type and domain are known from the announcement, while the
    // host name is still empty.
    VXBonjourService unresolved(*service);
    EXPECT_EQ(unresolved.hostname(), "");
    EXPECT_EQ(unresolved.name(), "Office Mac");
    EXPECT_EQ(unresolved.serviceType(), "_rfb._tcp.");
    EXPECT_EQ(unresolved.domain(), "local.");

    service->deliverResolved("office.local.", 5900);
    // Host and port exist only after the resolution, so a second snapshot is built to see them.
    VXBonjourService resolved(*service);
    EXPECT_EQ(resolved.hostname(), "office.local.");
    EXPECT_EQ(resolved.port(), 5900);
    EXPECT_FALSE(resolved.isBackToMyMac());
}

TEST(BonjourService, BackToMyMacIsComputedCaseBlindAndCanBeSet) {
    ScriptedDiscoveryScope scope;
    auto service = scope.engine->service("Home");
    service->deliverResolved("Home.1234567.MEMBERS.BTMM.ICLOUD.COM.", 22);
    VXBonjourService snapshot(*service);
    EXPECT_TRUE(snapshot.isBackToMyMac());
    // A value set by hand replaces the one computed from the host name.
    snapshot.setIsBackToMyMac(false);
    EXPECT_FALSE(snapshot.isBackToMyMac());

    // The bare domain does not count: the host above matched with further labels in front of it,
    // and those are missing here.
    service->deliverResolved("btmm.icloud.com.", 22);
    EXPECT_FALSE(VXBonjourService(*service).isBackToMyMac());
}

struct RecordingInventoryDelegate : VXBonjourInventoryManagerDelegate {
    void bonjourInventoryManagerDidUpdateInventoryWithResolvedServices(
        VXBonjourInventoryManager&, const std::vector<VXBonjourService::Ptr>& services) override {
        // One string is added per call, so the length of the list also counts the updates.
        updates.push_back(names(services));
    }
    std::vector<std::string> updates;
};

TEST(BonjourInventoryManager, RunsOneManagerPerDefaultTypeInOrder) {
    ScriptedDiscoveryScope scope;
    auto inventory = platform::create<VXBonjourInventoryManager>();
    EXPECT_EQ(inventory->serviceTypes(), VXBonjourServiceTypes::all);
    // Stops the test here if the count is wrong, since the loop below indexes both lists up to 5.
    ASSERT_EQ(inventory->bonjourManagers().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(inventory->bonjourManagers()[i]->serviceType(), VXBonjourServiceTypes::all[i]);
        EXPECT_EQ(inventory->bonjourManagers()[i]->domainName(), "");
        // The inventory is the delegate of its managers, which is how their reports reach it.
        EXPECT_EQ(inventory->bonjourManagers()[i]->delegate(), inventory);
    }
    // Building the inventory starts nothing; the searches begin with beginSearching().
    EXPECT_TRUE(scope.engine->searches.empty());
    inventory->beginSearching();
    ASSERT_EQ(scope.engine->searches.size(), 6u);
    EXPECT_EQ(scope.engine->searches[5].type, "_rfb._tcp.");
    inventory->endSearching();
    EXPECT_EQ(scope.engine->stoppedBrowsers.size(), 6u);
}

TEST(BonjourInventoryManager, EveryReportBecomesAnUpdateOfTheWholeInventory) {
    ScriptedDiscoveryScope scope;
    auto inventory = platform::create<VXBonjourInventoryManager>(std::vector<std::string>{"_ssh._tcp.", "_rfb._tcp."});
    auto delegate = std::make_shared<RecordingInventoryDelegate>();
    inventory->setDelegate(delegate);
    inventory->beginSearching();
    auto ssh = scope.engine->searches[0].browser.lock();
    auto rfb = scope.engine->searches[1].browser.lock();

    ssh->deliverFound(scope.engine->service("a"), false);
    scope.engine->resolutions[0].service.lock()->deliverResolved("a.local.", 22);
    rfb->deliverFound(scope.engine->service("a", "_rfb._tcp."), false);
    scope.engine->resolutions[1].service.lock()->deliverResolved("a.local.", 5900);
    // Each resolution ends a pass and so gives an incremental and a final report, and each report
    // becomes an update. The first two come from ssh alone; the last two list both managers, where
    // the same name under two types stays two entries.
    EXPECT_EQ(delegate->updates, (std::vector<std::string>{"a", "a", "a,a", "a,a"}));

    delegate->updates.clear();
    rfb->deliverStopped();
    ssh->deliverNotSearched({});
    rfb->deliverNotSearched(NetServiceErrorInfo::of(NetServiceErrorCode::unknown));
    // One cancel and two failures make three updates, none of which changes the list.
    EXPECT_EQ(delegate->updates, (std::vector<std::string>{"a,a", "a,a", "a,a"}));
    EXPECT_EQ(names(inventory->resolvedServices()), "a,a");
}

TEST(BonjourInventoryManager, AnInventoryThatGoesAwayStopsEveryBrowser) {
    ScriptedDiscoveryScope scope;
    auto inventory = platform::create<VXBonjourInventoryManager>(std::vector<std::string>{"_ssh._tcp.", "_rfb._tcp."});
    // Held weakly, so that the test does not itself keep the manager alive.
    std::weak_ptr<VXBonjourManager> first = inventory->bonjourManagers()[0];
    inventory.reset();
    EXPECT_TRUE(first.expired());
    // At least one stop per browser is required, not exactly one, because a browser can be
    // recorded once when stopped and again when it is destroyed.
    EXPECT_GE(scope.engine->stoppedBrowsers.size(), 2u);
}

}  // namespace
