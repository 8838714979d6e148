#include <gtest/gtest.h>

#include <OrvexSDKKit/discovery/VXBonjourManager.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include "discovery/RecordingBonjourDelegate.h"
#include "testkit/AvahiTestDaemon.h"

namespace {

using Events = std::vector<std::string>;
using platform::RunLoop;

// Real daemons answer within a second or two; this bounds a test that
// would otherwise wait for ever.
constexpr double patience = 20.0;

// Discovery through the Avahi client library against a daemon of the test's
// own (see testkit::AvahiTestDaemon); it needs root and fails without it.
class DiscoveryAgainstAvahi : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main();
        ASSERT_TRUE(daemon.ok()) << daemon.failure();
    }
    void TearDown() override {
        managers.clear();
        RunLoop::main().runUntilIdle();
    }

    std::shared_ptr<RecordingBonjourDelegate> browse(const std::string& type) {
        auto delegate = std::make_shared<RecordingBonjourDelegate>();
        auto manager = platform::create<VXBonjourManager>(type, "");
        manager->setDelegate(delegate);
        manager->beginSearching();
        managers.push_back(manager);
        delegates.push_back(delegate);
        return delegate;
    }
    bool waitUntil(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, patience); }

    testkit::AvahiTestDaemon daemon;
    std::vector<std::shared_ptr<VXBonjourManager>> managers;
    std::vector<std::shared_ptr<RecordingBonjourDelegate>> delegates;
};

TEST_F(DiscoveryAgainstAvahi, TwoServicesOfTwoTypesAreResolvedAndOneThatGoesAwayDisappears) {
    ASSERT_GT(daemon.publish("Büro Server", "_ssh._tcp", 22), 0) << daemon.failure();
    const pid_t screen = daemon.publish("Screen One", "_rfb._tcp", 5900);
    ASSERT_GT(screen, 0) << daemon.failure();

    auto ssh = browse("_ssh._tcp.");
    auto rfb = browse("_rfb._tcp.");
    ASSERT_TRUE(waitUntil([&] { return ssh->heard("final:") && rfb->heard("final:"); }));
    // Everything the first pass found is resolved before the pass is final.
    EXPECT_EQ(ssh->events, (Events{"incremental:Büro Server", "final:Büro Server"}));
    EXPECT_EQ(rfb->events, (Events{"incremental:Screen One", "final:Screen One"}));

    auto sshServices = managers[0]->resolvedServices();
    ASSERT_EQ(sshServices.size(), 1u);
    EXPECT_EQ(sshServices[0]->name(), "Büro Server");
    EXPECT_EQ(sshServices[0]->serviceType(), "_ssh._tcp.");
    EXPECT_EQ(sshServices[0]->domain(), "local.");
    EXPECT_EQ(sshServices[0]->hostname(), std::string(testkit::AvahiTestDaemon::hostName) + ".local.");
    EXPECT_EQ(sshServices[0]->port(), 22);
    auto rfbServices = managers[1]->resolvedServices();
    ASSERT_EQ(rfbServices.size(), 1u);
    EXPECT_EQ(rfbServices[0]->port(), 5900);
    EXPECT_TRUE(managers[0]->allServicesResolved() && managers[1]->allServicesResolved());

    daemon.unpublish(screen);
    ASSERT_TRUE(waitUntil([&] { return rfb->events.size() == 3; }));
    EXPECT_EQ(rfb->events.back(), "incremental:");
    EXPECT_TRUE(managers[1]->resolvedServices().empty());
    EXPECT_EQ(managers[0]->resolvedServices().size(), 1u);
}

TEST_F(DiscoveryAgainstAvahi, TheDaemonGoingAwayEndsTheSearchWithAnError) {
    ASSERT_GT(daemon.publish("Build Host", "_ssh._tcp", 2222), 0) << daemon.failure();
    auto ssh = browse("_ssh._tcp.");
    ASSERT_TRUE(waitUntil([&] { return ssh->heard("final:"); }));

    daemon.stopDaemon();
    ASSERT_TRUE(waitUntil([&] { return ssh->heard("fail:"); }));
    EXPECT_EQ(ssh->events.back(), "fail:-72000/10");
    // Nothing more can come, so the manager is idle and the picker's
    // spinner can stop.
    EXPECT_TRUE(managers[0]->allServicesResolved());
}

TEST_F(DiscoveryAgainstAvahi, ASearchStartedAfterTheDaemonWentAwayFailsAtOnce) {
    auto first = browse("_ssh._tcp.");
    daemon.stopDaemon();
    ASSERT_TRUE(waitUntil([&] { return first->heard("fail:"); }));
    auto second = browse("_http._tcp.");
    ASSERT_TRUE(waitUntil([&] { return second->heard("fail:"); }));
    EXPECT_TRUE(managers[1]->allServicesResolved());
}

}  // namespace
