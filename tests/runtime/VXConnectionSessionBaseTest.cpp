/*
 * Checks the behaviour a connection session has before a plug-in overrides anything. The fixture
 * builds a session from the published services and a configuration holding a data container, a tab
 * and a window; the session then answers from these or with neutral values. Status changes travel
 * from setStatus to the delegate as status objects with an optional error. Icons are not kept per
 * session but looked up in the class-wide default set. Anything the constructor reads, such as the
 * name, has to be put in the container before makeSession is called.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/runtime/sessions/VXConnectionIcons.h>
#include <OrvexSDKKit/runtime/sessions/VXConnectionSessionBase.h>
#include <OrvexSDKKit/testing/gtest/MockServices.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>

namespace {

using ::testing::_;
using ::testing::Return;

// Keeps each reported status in order of arrival, along with the session that sent the latest one.
// Changes of the session view are ignored, but the method must exist because the test creates
// instances of this class.
class RecordingDelegate : public VXConnectionSessionBaseDelegate {
public:
    std::vector<std::shared_ptr<VXConnectionStatusInformation>> changes;
    std::shared_ptr<VXConnectionSession> lastSession;
    void connectionSessionDidChangeStatus(const std::shared_ptr<VXConnectionSession>& session,
                                          const std::shared_ptr<VXConnectionStatusInformation>& status) override {
        lastSession = session;
        changes.push_back(status);
    }
    void connectionSessionSessionViewDidChange(const std::shared_ptr<VXConnectionSession>&,
                                               const std::shared_ptr<platform::View>&) override {}
};

// A plug-in's session that overrides nothing but reports statuses.
class PluginSession : public VXConnectionSessionBase {
public:
    using VXConnectionSessionBase::setStatus;
    using VXConnectionSessionBase::VXConnectionSessionBase;
};

class VXConnectionSessionBaseTest : public ::testing::Test {
protected:
    // This is a reference to mocks that outlive the test, so expectations set on them have to be
    // verified and cleared by the test itself.
    testkit::MockServices& services = testkit::publishedMockServices();
    std::shared_ptr<testkit::RecordingDataContainer> container = std::make_shared<testkit::RecordingDataContainer>();
    std::shared_ptr<platform::TabViewItem> tab = std::make_shared<platform::TabViewItem>();

    // Each call builds a new session and window over the fixture's one container and tab. The
    // services come from the shared registry, which the member above has already published.
    std::shared_ptr<PluginSession> makeSession() {
        auto configuration = std::make_shared<VXConnectionSessionConfiguration>(container, tab,
                                                                                platform::create<platform::Window>());
        return std::make_shared<PluginSession>(VXSDKServices::shared(), configuration);
    }
};

TEST_F(VXConnectionSessionBaseTest, ANewSessionAnswersNeutrally) {
    container->setValue("Name", "Build server");
    auto session = makeSession();
    EXPECT_EQ(session->contextObjectID(), container->id());
    // any_cast needs the exact stored type, so the session must hand out a pointer to the
    // VXDataContainer base; one typed as the recording subclass would make the cast throw.
    EXPECT_EQ(std::any_cast<std::shared_ptr<VXDataContainer>>(session->contextObject()), container);
    EXPECT_EQ(session->name(), "Build server");
    EXPECT_EQ(session->status(), VXConnectionStatus::status0);
    EXPECT_EQ(session->tabViewItem(), tab);
    EXPECT_EQ(session->sdkServices(), VXSDKServices::shared());
    EXPECT_EQ(session->dataContainer(), container);
    EXPECT_FALSE(session->reconnectPending());
    EXPECT_FALSE(session->wasReconnected());
    // One loop covers all optional features: a session that overrides nothing must claim none of
    // them.
    for (bool flag :
         {session->supportsKeySequenceDirectInputMode(), session->supportsMultiMonFullscreen(), session->supportsFind(),
          session->supportsRefresh(), session->supportsSecureGateway(), session->supportsRemoteDesktopGateway(),
          session->supportsBulkAdd(), session->isInFullScreenMode(), session->shouldDisconnectOnSleep()})
        EXPECT_FALSE(flag);
    EXPECT_TRUE(session->tabContextMenuItems().empty());
    EXPECT_TRUE(session->connectWithOptionsMenuItems().empty());
    EXPECT_TRUE(session->pluginActionMenuItemsForConnectionDataContainers({container}).empty());
    EXPECT_EQ(session->sessionView(), nullptr);
    EXPECT_EQ(session->currentScreenshot(), nullptr);
    EXPECT_EQ(session->screenshot(), nullptr);
    EXPECT_EQ(session->getScreenshot(), nullptr);
    // The two reconnect flags are plain state that can be set from outside; both were false above.
    session->setReconnectPending(true);
    session->setWasReconnected(true);
    EXPECT_TRUE(session->reconnectPending());
    EXPECT_TRUE(session->wasReconnected());
    // The name is read once, at construction.
    EXPECT_EQ(container->callsOf("stringForKey:error:").size(), 1u);
}

TEST_F(VXConnectionSessionBaseTest, AnUnreadableNameIsEmpty) {
    // The failing read is set up before the session exists, because the name is read in the
    // constructor. The error does not escape; the name just becomes empty.
    container->failReads("Name", platform::Error::make("Host", 3, "locked"));
    EXPECT_EQ(makeSession()->name(), "");
}

TEST_F(VXConnectionSessionBaseTest, EveryStatusChangeReachesTheDelegate) {
    auto session = makeSession();
    auto delegate = std::make_shared<RecordingDelegate>();
    session->setDelegate(delegate);
    session->setStatus(VXConnectionStatus::status2);
    // Repeating the same status on purpose: it is reported again and not merged, which makes three
    // changes in total.
    session->setStatus(VXConnectionStatus::status2);
    session->setStatus(VXConnectionStatus::status3, -7, "refused");
    // The checks below index into the list, so the test has to stop here if the count is wrong.
    ASSERT_EQ(delegate->changes.size(), 3u);
    EXPECT_EQ(delegate->lastSession, session);
    EXPECT_EQ(delegate->changes[1]->status(), VXConnectionStatus::status2);
    EXPECT_EQ(delegate->changes[1]->errorCode(), 0);
    // A status set without an error has code 0 and no message at all, rather than an empty text.
    EXPECT_FALSE(delegate->changes[1]->errorMessage());
    EXPECT_EQ(delegate->changes[2]->errorCode(), -7);
    EXPECT_EQ(delegate->changes[2]->errorMessage(), "refused");
}

TEST_F(VXConnectionSessionBaseTest, WithoutADelegateTheStatusIsStillKept) {
    auto session = makeSession();
    {
        // The test's only reference to the delegate ends with this block, before the status is
        // set. The session must cope with a delegate that is gone and still store the new status.
        auto delegate = std::make_shared<RecordingDelegate>();
        session->setDelegate(delegate);
    }
    session->setStatus(VXConnectionStatus::status1, 5, "gone");
    EXPECT_EQ(session->status(), VXConnectionStatus::status1);
}

TEST_F(VXConnectionSessionBaseTest, IconsAreTheClassWideSetAtEachCall) {
    // The first access to the default set may load the plug-in icon, and a null image there would
    // stop the process.
    ON_CALL(*services.image, iconNamed("sf-orvexapps.plugin.pdf", true, true, 128u))
        .WillByDefault(Return(std::make_shared<platform::Image>(platform::Size{128, 128})));
    auto session = makeSession();
    auto before = session->icons();
    ASSERT_TRUE(before);
    auto icon = std::make_shared<platform::Image>();
    auto replacement = std::make_shared<VXConnectionIcons>(icon, nullptr, nullptr, nullptr, icon, nullptr, nullptr,
                                                           nullptr);
    VXConnectionIcons::setDefaultConnectionIcons(replacement);
    // The session was created before the replacement and returns it all the same, so it holds no
    // copy of the set from its construction.
    EXPECT_EQ(session->icons(), replacement);
    ::testing::Mock::VerifyAndClearExpectations(services.image.get());
}

TEST(VXConnectionSessionBase, RefusesThePlainInitializers) {
    // These are compile-time checks, so the test has nothing left to do when it runs. None of the
    // three types can be created without its arguments.
    static_assert(!std::is_default_constructible_v<VXConnectionSessionBase>);
    static_assert(!std::is_default_constructible_v<VXConnectionSessionConfiguration>);
    static_assert(!std::is_default_constructible_v<VXConnectionStatusInformation>);
}

}  // namespace
