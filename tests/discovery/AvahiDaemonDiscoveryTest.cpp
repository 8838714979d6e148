/*
 * Runs service discovery against a private Avahi daemon, first through the manager alone and then
 * through the picker button and its modal sheet. A test publishes services, starts a search and
 * runs the main loop until the recorder or the sheet shows what it waits for. The fixture owns the
 * daemon, the managers and the recorders, and lets go of the managers while the daemon object
 * still exists. Picker tests queue the user's steps before the click, because the result is read
 * as soon as the click returns.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/discovery/VXBonjourManager.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/discovery/VXComputerPickerButton.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include "discovery/PickerFixture.h"
#include "discovery/RecordingBonjourDelegate.h"
#include <OrvexSDKKit/testing/gtest/MockServices.h>
#include <OrvexSDKKit/testing/Snapshot.h>
#include <OrvexSDKKit/testing/AvahiTestDaemon.h>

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
        // A fatal failure in SetUp keeps the test body from running, and the daemon's own text
        // says why.
        ASSERT_TRUE(daemon.ok()) << daemon.failure();
    }
    void TearDown() override {
        // Dropping the managers first and then draining the loop lets work they left behind run
        // now, not in the middle of the next test.
        managers.clear();
        RunLoop::main().runUntilIdle();
    }

    // Starts a search for one type and returns its recorder. The managers are stored in call
    // order, so managers[0] belongs to the first browse of a test and managers[1] to the second.
    std::shared_ptr<RecordingBonjourDelegate> browse(const std::string& type) {
        auto delegate = std::make_shared<RecordingBonjourDelegate>();
        auto manager = platform::create<VXBonjourManager>(type, "");
        // Set before the search begins, so that a report made during the start is recorded too.
        manager->setDelegate(delegate);
        manager->beginSearching();
        managers.push_back(manager);
        delegates.push_back(delegate);
        return delegate;
    }
    // Callers assert the result, because the lines after a wait read reports that must already
    // have arrived.
    bool waitUntil(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, patience); }

    // Declared first and therefore destroyed last, after the managers and recorders that depend on
    // it.
    testkit::AvahiTestDaemon daemon;
    std::vector<std::shared_ptr<VXBonjourManager>> managers;
    // Keeps the recorders alive for the whole test, whatever the caller does with the returned
    // pointer.
    std::vector<std::shared_ptr<RecordingBonjourDelegate>> delegates;
};

TEST_F(DiscoveryAgainstAvahi, TwoServicesOfTwoTypesAreResolvedAndOneThatGoesAwayDisappears) {
    // A positive process id means the service was published. The umlaut also shows that a name
    // outside ASCII comes through the daemon unchanged.
    ASSERT_GT(daemon.publish("Büro Server", "_ssh._tcp", 22), 0) << daemon.failure();
    const pid_t screen = daemon.publish("Screen One", "_rfb._tcp", 5900);
    ASSERT_GT(screen, 0) << daemon.failure();

    // The types end in a dot here but not when published, and the service type is expected back
    // with the dot.
    auto ssh = browse("_ssh._tcp.");
    auto rfb = browse("_rfb._tcp.");
    // The two searches run independently and may finish in either order, so the test waits for
    // both.
    ASSERT_TRUE(waitUntil([&] { return ssh->heard("final:") && rfb->heard("final:"); }));
    // Everything the first pass found is resolved before the pass is final.
    EXPECT_EQ(ssh->events, (Events{"incremental:Büro Server", "final:Büro Server"}));
    EXPECT_EQ(rfb->events, (Events{"incremental:Screen One", "final:Screen One"}));

    auto sshServices = managers[0]->resolvedServices();
    ASSERT_EQ(sshServices.size(), 1u);
    EXPECT_EQ(sshServices[0]->name(), "Büro Server");
    EXPECT_EQ(sshServices[0]->serviceType(), "_ssh._tcp.");
    EXPECT_EQ(sshServices[0]->domain(), "local.");
    // The daemon's host name is a bare label; the resolved one is fully qualified, with the domain
    // and a closing dot.
    EXPECT_EQ(sshServices[0]->hostname(), std::string(testkit::AvahiTestDaemon::hostName) + ".local.");
    EXPECT_EQ(sshServices[0]->port(), 22);
    auto rfbServices = managers[1]->resolvedServices();
    ASSERT_EQ(rfbServices.size(), 1u);
    EXPECT_EQ(rfbServices[0]->port(), 5900);
    EXPECT_TRUE(managers[0]->allServicesResolved() && managers[1]->allServicesResolved());

    // The id from publish names the one service to withdraw, and the other stays up.
    daemon.unpublish(screen);
    // Two events are already there, so the third must be the report about the removal. It lists
    // the services that remain, and with none left the line is just "incremental:".
    ASSERT_TRUE(waitUntil([&] { return rfb->events.size() == 3; }));
    EXPECT_EQ(rfb->events.back(), "incremental:");
    EXPECT_TRUE(managers[1]->resolvedServices().empty());
    // The other manager must not lose its service when a service of a different type goes away.
    EXPECT_EQ(managers[0]->resolvedServices().size(), 1u);
}

TEST_F(DiscoveryAgainstAvahi, TheDaemonGoingAwayEndsTheSearchWithAnError) {
    ASSERT_GT(daemon.publish("Build Host", "_ssh._tcp", 2222), 0) << daemon.failure();
    auto ssh = browse("_ssh._tcp.");
    // Waiting for the final report first makes the failure hit a search that has already completed
    // a pass.
    ASSERT_TRUE(waitUntil([&] { return ssh->heard("final:"); }));

    daemon.stopDaemon();
    ASSERT_TRUE(waitUntil([&] { return ssh->heard("fail:"); }));
    // The failure has to be the last line: code -72000 in domain 10, with no cancel or further
    // result after it.
    EXPECT_EQ(ssh->events.back(), "fail:-72000/10");
    // Nothing more can come, so the manager is idle and the picker's
    // spinner can stop.
    EXPECT_TRUE(managers[0]->allServicesResolved());
}

TEST_F(DiscoveryAgainstAvahi, ASearchStartedAfterTheDaemonWentAwayFailsAtOnce) {
    auto first = browse("_ssh._tcp.");
    // Stopped without waiting for a result, so the first search may be at any stage; only its
    // failure is needed before the second search starts.
    daemon.stopDaemon();
    ASSERT_TRUE(waitUntil([&] { return first->heard("fail:"); }));
    auto second = browse("_http._tcp.");
    ASSERT_TRUE(waitUntil([&] { return second->heard("fail:"); }));
    EXPECT_TRUE(managers[1]->allServicesResolved());
}

// The whole road against the daemon: a click on the picker button, the
// sheet filling from the network while it is up, the user picking two
// computers of two types, and the result handler writing them as one list.
class PickerAgainstAvahi : public DiscoveryAgainstAvahi {
protected:
    void SetUp() override {
        DiscoveryAgainstAvahi::SetUp();
        // The mocks are published for the whole program and not owned by this fixture, so TearDown
        // has to deal with them explicitly.
        auto& services = testkit::publishedMockServices();
        // ON_CALL only sets an answer and does not demand a call, so a test that never asks for a
        // service still passes.
        ON_CALL(*services.localization, localizer()).WillByDefault(::testing::Return(localizer));
        ON_CALL(*services.logging, logger()).WillByDefault(::testing::Return(logger));
        ON_CALL(*services.image, imageNamed(::testing::_, ::testing::_, ::testing::_))
            .WillByDefault(::testing::Return(pickertest::filledImage(platform::Color::systemBlue())));
        ON_CALL(*services.image, iconNamed(::testing::_, ::testing::_, ::testing::_, ::testing::_))
            .WillByDefault(::testing::Return(pickertest::filledImage(platform::Color::systemGray())));
        window->setContentView(std::make_shared<platform::View>(platform::Rect{0, 0, 700, 560}));
        // The button is put into a window on screen before any test clicks it.
        window->contentView()->addSubview(button);
        window->orderFront();
    }
    void TearDown() override {
        auto& services = testkit::publishedMockServices();
        // The mocks have three different types, and the cast to void pointers lets one loop handle
        // them. gMock finds a mock by its address, so the pointers must be those of the mock
        // objects themselves.
        for (void* mock : {static_cast<void*>(services.localization.get()), static_cast<void*>(services.logging.get()),
                           static_cast<void*>(services.image.get())})
            ::testing::Mock::VerifyAndClearExpectations(mock);
        // The application is shared, and a queued step holds a pointer to this fixture. A step
        // left over from a failed test would otherwise run in a later one.
        platform::Application::shared()->user().forgetPendingActions();
        DiscoveryAgainstAvahi::TearDown();
    }
    // The user waits, looking again every tenth of a second for at most the
    // patience, until the sheet shows what `ready` looks for, then acts.
    void whenTheSheet(const std::string& shows, std::function<bool(platform::Window&)> ready,
                      std::function<void(platform::Window&)> act, int looks = 200) {
        // Queues a single look. The step runs after this function has returned, so it captures its
        // values by copy and queues the next look itself when the sheet is not ready.
        platform::Application::shared()->user().will(pickertest::inPicker(
            "wait until the sheet shows " + shows,
            [this, shows, ready, act, looks](platform::Window& sheet) {
                // Readiness is tested before the count, so a sheet that is ready at the last look
                // still passes. With 200 the count runs down to 0, which makes 201 looks a tenth
                // of a second apart, about 20 seconds.
                if (ready(sheet)) return act(sheet);
                ASSERT_GT(looks, 0) << "the picker never showed " << shows;
                whenTheSheet(shows, ready, act, looks - 1);
            },
            0.1));
    }
    // Waits for at least this many rows, so a further computer turning up does not make the wait
    // fail. A sheet without a table counts as not ready.
    void whenTheSheetShows(std::int64_t rows, std::function<void(platform::Window&)> act) {
        whenTheSheet(
            std::to_string(rows) + " computers",
            [rows](platform::Window& sheet) {
                auto table = pickertest::findView<platform::TableView>(*sheet.contentView());
                return table && table->numberOfRows() >= rows;
            },
            std::move(act));
    }
    std::shared_ptr<PickerTestLocalizer> localizer = std::make_shared<PickerTestLocalizer>();
    std::shared_ptr<pickertest::RecordingLogger> logger = std::make_shared<pickertest::RecordingLogger>();
    std::shared_ptr<platform::Window> window = platform::create<platform::Window>();
    VXComputerPickerButtonPtr button = platform::create<VXComputerPickerButton>(platform::Rect{0, 0, 22, 22});
};

TEST_F(PickerAgainstAvahi, TwoComputersPickedFromTheNetworkBecomeOneList) {
    ASSERT_GT(daemon.publish("Büro Server", "_ssh._tcp", 22), 0) << daemon.failure();
    ASSERT_GT(daemon.publish("Screen One", "_rfb._tcp", 5900), 0) << daemon.failure();
    auto computerName = std::make_shared<platform::TextField>();
    auto handler = std::make_shared<VXComputerPickerResultHandler>();
    handler->setIsNewObject(true);
    handler->setTextFieldComputerName(computerName);
    button->configure(pickertest::Settings{.multiple = true, .types = {"_ssh._tcp.", "_rfb._tcp."}}.make(), handler);

    // Queued before the click: performClick runs the modal session, and this step is what ends it.
    whenTheSheetShows(2, [](platform::Window& sheet) {
        auto table = pickertest::findView<platform::TableView>(*sheet.contentView());
        table->selectRowIndexes({0, 1}, false);
        testkit::writeSnapshot(sheet, "computer-picker-avahi");
        // The title is the localizer's text for "OK", not the key.
        pickertest::pressButtonTitled(sheet, "OK!");
    });
    button->performClick();
    const std::string host = std::string(testkit::AvahiTestDaemon::hostName) + ".local.";
    // Each computer is its host followed by its tags, and a semicolon separates the two. The
    // protocol follows from the service type: _ssh._tcp. gives SSH and _rfb._tcp. gives VNC.
    EXPECT_EQ(computerName->stringValue(), host + "<Name>Büro Server</Name><Port>22</Port><Protocol>SSH</Protocol>;" +
                                               host +
                                               "<Name>Screen One</Name><Port>5900</Port><Protocol>VNC</Protocol>");
}

TEST_F(PickerAgainstAvahi, TheDaemonGoingAwayStopsTheWheelAndIsLogged) {
    ASSERT_GT(daemon.publish("Build Host", "_ssh._tcp", 2222), 0) << daemon.failure();
    button->configure(pickertest::Settings{}.make(), std::make_shared<VXComputerPickerResultHandler>());
    // The daemon is stopped from inside the session, so the error arrives while the sheet is up.
    // The second wait is queued from the first step for the same reason.
    whenTheSheetShows(1, [this](platform::Window&) {
        daemon.stopDaemon();
        // The search ends: the wheel stops and the search field opens.
        whenTheSheet(
            "a stopped wheel",
            [](platform::Window& sheet) {
                // The wheel must still be in the view tree once it has stopped, since the result
                // of the search is used directly.
                return !pickertest::findView<platform::ProgressIndicator>(*sheet.contentView())->isAnimating();
            },
            [](platform::Window& sheet) { pickertest::pressButtonTitled(sheet, "Abbrechen"); });
    });
    button->performClick();
    // The error is in the log, and the sheet did not wait for ever.
    EXPECT_NE(std::find(logger->lines.begin(), logger->lines.end(),
                        "3|ComputerPicker|Bonjour Manager finished with error|Error Code: -72000, Error Domain: 10"),
              logger->lines.end());
}

}  // namespace
