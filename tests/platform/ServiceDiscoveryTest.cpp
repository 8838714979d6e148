/*
 * Starts a service search and a service resolution and checks that failures arrive through the
 * delegate on the main thread. A shared recorder notes what the callbacks report, and each test
 * drives the main run loop until an error is there or the patience runs out, in which case it is
 * skipped. The last test compares services without any network request.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/discovery/NetService.h>

namespace {

using platform::NetService;
using platform::NetServiceBrowser;
using platform::NetServiceErrorInfo;
using platform::RunLoop;

struct Recorder : platform::NetServiceBrowserDelegate, platform::NetServiceDelegate {
    void netServiceBrowserDidFindService(NetServiceBrowser&, const std::shared_ptr<NetService>&, bool) override {
        ++found;
    }
    void netServiceBrowserDidRemoveService(NetServiceBrowser&, const std::shared_ptr<NetService>&, bool) override {}
    void netServiceBrowserDidNotSearch(NetServiceBrowser&, const NetServiceErrorInfo& e) override {
        error = e;
        // Has to be asked inside the callback, because afterwards nothing tells on which thread it
        // ran.
        onMainThread = RunLoop::isMainThread();
    }
    void netServiceBrowserDidStopSearch(NetServiceBrowser&) override { ++stopped; }
    void netServiceDidResolveAddress(NetService&) override { ++resolved; }
    void netServiceDidNotResolve(NetService&, const NetServiceErrorInfo& e) override {
        error = e;
        onMainThread = RunLoop::isMainThread();
    }
    void netServiceDidStop(NetService&) override { ++stopped; }

    // Stays empty until a failure is reported, which is the condition the tests wait for.
    std::optional<NetServiceErrorInfo> error;
    bool onMainThread = false;
    int found = 0, stopped = 0, resolved = 0;
};

// These run against the system's discovery daemon. Build machines have none,
// and then every request must fail at once through its delegate, on the main
// thread; where a daemon answers there is nothing to check.
constexpr double patience = 10.0;

TEST(SystemServiceDiscovery, ASearchWithoutADaemonFailsThroughItsDelegate) {
    // The first use of the main loop makes the calling thread the main one, so this comes before
    // any request.
    RunLoop::main();
    auto recorder = std::make_shared<Recorder>();
    auto browser = std::make_shared<NetServiceBrowser>();
    browser->setDelegate(recorder);
    browser->searchForServices("_ssh._tcp.", "");
    if (!RunLoop::main().runUntil([&] { return recorder->error.has_value(); }, patience))
        GTEST_SKIP() << "a discovery daemon is running";
    EXPECT_TRUE(recorder->onMainThread);
    EXPECT_TRUE(recorder->error->code);
    EXPECT_EQ(recorder->error->domain, platform::netServiceErrorDomain);
    // It may be started again, and stopping a failed search is harmless.
    recorder->error.reset();
    browser->searchForServices("_ssh._tcp.", "local.");
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return recorder->error.has_value(); }, patience));
    browser->stop();
    browser.reset();
    // Runs what is still queued after the browser is gone, so a late callback would surface before
    // the final check.
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(recorder->found, 0);
}

TEST(SystemServiceDiscovery, AResolutionWithoutADaemonFailsThroughItsDelegate) {
    RunLoop::main();
    auto recorder = std::make_shared<Recorder>();
    auto service = std::make_shared<NetService>("_ssh._tcp.", "local.", "nobody");
    service->setDelegate(recorder);
    // The timeout of 30 seconds is longer than the patience of 10, so an error seen in time is not
    // this timeout running out.
    service->resolve(30.0);
    if (!RunLoop::main().runUntil([&] { return recorder->error.has_value(); }, patience))
        GTEST_SKIP() << "a discovery daemon is running";
    EXPECT_TRUE(recorder->onMainThread);
    EXPECT_EQ(recorder->resolved, 0);
    // A service that was never resolved has no port and reports -1.
    EXPECT_EQ(service->port(), -1);
}

// Two separate objects with the same type, domain and name are equal and must then share a hash; a
// different type alone makes them unequal.
TEST(SystemServiceDiscovery, ServicesAreEqualByIdentity) {
    NetService a("_ssh._tcp.", "local.", "a"), same("_ssh._tcp.", "local.", "a");
    NetService other("_rfb._tcp.", "local.", "a");
    EXPECT_TRUE(a.isEqual(same));
    EXPECT_EQ(a.hash(), same.hash());
    EXPECT_FALSE(a.isEqual(other));
}

}  // namespace
