/*
 * Checks the controller's search for a key on virtual time, with a fake client that records each
 * attempt to open one. Once started, the controller tries at once and then every half second until
 * a key is found, reads its information and publishes a session that all waiters receive. Tests
 * plug, unplug, hold or fail the fake key, move the clock, and compare attempts, connections and
 * close counts. Shutdown ends the loop, closes the published connection and fails waiters with a
 * cancelled error. The parameterized test at the end covers how PIN facts are derived from the
 * key's information.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/passkeys/ceremony/FidoUIError.h>
#include <OrvexSDKKit/passkeys/transport/TransportController.h>
#include <OrvexSDKKit/platform/fido/KeySessionError.h>

#include <OrvexSDKKit/testing/FakeKeyClient.h>
#include <OrvexSDKKit/testing/VirtualTime.h>

namespace {

using platform::Task;
using platform::TaskHandle;
using testkit::FakeKeyClient;
using Session = FidoUI::ActiveSession;

class TransportControllerTest : public ::testing::Test {
protected:
    testkit::VirtualTime time;
    std::shared_ptr<FakeKeyClient> keys = std::make_shared<FakeKeyClient>();
    // The suffix check knows only "com"; a later test recognizes it by that answer in the client
    // the controller builds.
    std::shared_ptr<FidoUI::TransportController> controller = FidoUI::TransportController::create(
        {"https://example.com", "example.com"}, [](const std::string& name) { return name == "com"; }, keys,
        platform::mainExecutor());

    // Runs after tests that have already shut the controller down, so a second shutdown must also
    // finish.
    void TearDown() override { time.finish(controller->shutdown()); }

    // Hands back a task that may still be waiting, whereas current() below drives its task to the
    // end and returns the value.
    TaskHandle<Session> startWaiting() { return time.start(controller->waitForSession()); }
    std::optional<Session> current() { return time.finish(controller->currentSession()); }
    // False both for a waiter still pending and for one that got a session. An exception of
    // another type is not caught and fails the test by itself.
    static bool failedCancelled(const TaskHandle<Session>& waiter) {
        if (!waiter.isFinished()) return false;
        try {
            waiter.result();
        } catch (const FidoUI::Error& error) {
            return error.isCancelled();
        }
        return false;
    }
    // The cast is unchecked, so it is valid only for sessions whose client came from
    // FakeKeyClient.
    static int clientNumber(const Session& session) {
        return std::static_pointer_cast<testkit::FakeWebAuthnClient>(session.client)->number;
    }
};

TEST_F(TransportControllerTest, StartTwiceRunsOneLoop) {
    time.finish(controller->start());
    time.finish(controller->start());
    time.advance(1.0);
    const double start = keys->openAttempts().front();
    // One loop tries at 0, 0.5 and 1.0 s. A second loop from the second start() would add attempts
    // of its own and raise the count above 3.
    ASSERT_EQ(keys->openAttempts().size(), 3u);
    EXPECT_DOUBLE_EQ(keys->openAttempts()[1] - start, 0.5);
    EXPECT_DOUBLE_EQ(keys->openAttempts()[2] - start, 1.0);
}

TEST_F(TransportControllerTest, WithoutAKeyOpensFollowEachOtherHalfASecondApart) {
    const double start = time.now();
    time.finish(controller->start());
    // Stops between the attempts at 2.0 and 2.5 s, so the key plugged in next has to wait for the
    // coming attempt.
    time.advance(2.2);
    std::vector<double> offsets;
    for (double at : keys->openAttempts()) offsets.push_back(at - start);
    EXPECT_EQ(offsets, (std::vector<double>{0, 0.5, 1.0, 1.5, 2.0}));
    EXPECT_FALSE(current());

    keys->plugIn(FakeKeyClient::keyWithPIN());
    auto waiter = startWaiting();
    time.advance(0.2);
    // At 2.4 s the key has been in for a while, but plugging in does not wake the loop; only the
    // next attempt finds it.
    EXPECT_FALSE(waiter.isFinished());
    time.advance(0.1);  // the attempt at 2.5 s finds it
    ASSERT_TRUE(waiter.isFinished());
    EXPECT_EQ(clientNumber(waiter.result()), 1);
}

TEST_F(TransportControllerTest, WaitingWithAKeyPublishedAnswersAtOnce) {
    keys->plugIn(FakeKeyClient::keyWithPIN());
    time.finish(controller->start());
    auto waiter = startWaiting();
    // The clock has not moved: the first attempt had already published the session when start()
    // was finished.
    ASSERT_TRUE(waiter.isFinished());
    EXPECT_EQ(clientNumber(waiter.result()), 1);
}

TEST_F(TransportControllerTest, AWakeUpIsABroadcast) {
    time.finish(controller->start());
    auto first = startWaiting();
    auto second = startWaiting();
    EXPECT_FALSE(first.isFinished());
    EXPECT_FALSE(second.isFinished());
    keys->plugIn(FakeKeyClient::keyWithPIN());
    time.advance(0.5);
    ASSERT_TRUE(first.isFinished());
    ASSERT_TRUE(second.isFinished());
    // Both waiters get the very same client, so one publication served both and neither used it
    // up.
    EXPECT_EQ(first.result().client, second.result().client);
}

TEST_F(TransportControllerTest, CancellingOneOfTwoWaitersLeavesTheOtherWaiting) {
    time.finish(controller->start());
    auto cancelled = startWaiting();
    auto patient = startWaiting();
    cancelled.cancel();
    // Lets the cancelled waiter resume without moving the clock, so no new attempt can be what
    // ended it.
    time.run();
    EXPECT_TRUE(failedCancelled(cancelled));
    EXPECT_FALSE(patient.isFinished());
    keys->plugIn(FakeKeyClient::keyWithPIN());
    time.advance(0.5);
    ASSERT_TRUE(patient.isFinished());
    EXPECT_EQ(clientNumber(patient.result()), 1);
}

TEST_F(TransportControllerTest, ACancelledTaskGetsNoSessionEvenWhenOneExists) {
    keys->plugIn(FakeKeyClient::keyWithPIN());
    time.finish(controller->start());
    // Kept in a named variable because the coroutine reads this from the lambda object, which has
    // to live until the task is done.
    auto waitCancelled = [this]() -> Task<Session> {
        // The task cancels itself before it starts to wait, so the wait begins cancelled while a
        // session is there to take. Cancellation must win.
        platform::TaskContext::current()->cancel();
        co_return co_await controller->waitForSession();
    };
    EXPECT_TRUE(failedCancelled(time.start(waitCancelled())));
}

TEST_F(TransportControllerTest, AfterShutdownWaitingFailsAtOnceAndNothingIsCurrent) {
    keys->plugIn(FakeKeyClient::keyWithPIN());
    time.finish(controller->start());
    auto early = startWaiting();
    ASSERT_TRUE(early.isFinished());
    time.finish(controller->shutdown());
    EXPECT_TRUE(failedCancelled(startWaiting()));
    EXPECT_FALSE(current());
    // The published connection was closed by the shutdown, and the loop has
    // ended: no more attempts however long we wait.
    EXPECT_EQ(keys->connections().front()->closeCount(), 1);
    auto attempts = keys->openAttempts().size();
    // Five seconds would hold about ten attempts if the loop were still running.
    time.advance(5);
    EXPECT_EQ(keys->openAttempts().size(), attempts);
}

TEST_F(TransportControllerTest, ShutdownWakesWaitersWithCancelled) {
    time.finish(controller->start());
    auto waiter = startWaiting();
    auto shutdown = time.start(controller->shutdown());
    // Finished without any advance of the clock, so shutdown does not sit out the half second to
    // the next attempt.
    EXPECT_TRUE(shutdown.isFinished());
    EXPECT_TRUE(failedCancelled(waiter));
    EXPECT_TRUE(keys->connections().empty());
}

TEST_F(TransportControllerTest, UnplugAndReplugGiveANewClientAndFreshInformation) {
    keys->plugIn(FakeKeyClient::keyWithPIN(6));
    time.finish(controller->start());
    auto first = time.finish(controller->waitForSession());
    EXPECT_EQ(first.minPINLength, 6);

    keys->unplug();
    // No time passes here, so the loss is noticed from the unplugging itself and not at a timed
    // check.
    time.run();
    EXPECT_FALSE(current());
    // The lost key is looked for again at once.
    EXPECT_DOUBLE_EQ(keys->openAttempts().back(), time.now());

    keys->plugIn(FakeKeyClient::keyWithPIN(8));
    // The immediate search after the loss found no key, so the new one is met half a second later.
    time.advance(0.5);
    auto second = current();
    ASSERT_TRUE(second);
    EXPECT_NE(second->client, first.client);
    EXPECT_EQ(second->minPINLength, 8);
    EXPECT_EQ(keys->connections().size(), 2u);
}

TEST_F(TransportControllerTest, AFailedSessionOrInformationStepClosesTheConnectionAndRetriesLater) {
    keys->plugIn(FakeKeyClient::keyWithPIN());
    // Each failure is used once, on different attempts. The first connection fails at the session
    // step at 0 s and never reaches the information step, so that failure is left for the second
    // connection at 0.5 s. The third, at 1.0 s, succeeds.
    keys->failSessions(1, std::make_exception_ptr(platform::fido::KeySessionError(
                              platform::fido::KeySessionError::Kind::transport, "no answer")));
    keys->failInfo(1, std::make_exception_ptr(platform::fido::KeySessionError::ctap(0x2E)));
    const double start = time.now();
    time.finish(controller->start());
    time.advance(0.4);
    EXPECT_FALSE(current());
    // Reaches 0.5 s, when the second attempt is made and fails on the information.
    time.advance(0.1);
    EXPECT_FALSE(current());
    time.advance(0.5);
    ASSERT_TRUE(current());
    ASSERT_EQ(keys->connections().size(), 3u);
    EXPECT_EQ(keys->connections()[0]->closeCount(), 1);
    EXPECT_EQ(keys->connections()[1]->closeCount(), 1);
    // The published connection stays open; only the failed ones were closed, once each.
    EXPECT_EQ(keys->connections()[2]->closeCount(), 0);
    EXPECT_DOUBLE_EQ(keys->openAttempts().back() - start, 1.0);
}

TEST_F(TransportControllerTest, ASessionReadyAfterShutdownIsClosedAndNeverPublished) {
    keys->plugIn(FakeKeyClient::keyWithPIN());
    // The open stays pending through both calls below, so neither start() nor shutdown() may wait
    // for it to complete.
    keys->holdNextOpen();
    time.finish(controller->start());
    time.finish(controller->shutdown());
    keys->releaseHeldOpen();
    time.run();
    EXPECT_FALSE(current());
    ASSERT_EQ(keys->connections().size(), 1u);
    EXPECT_TRUE(keys->connections()[0]->isClosed());
    // The late connection is closed before any client is made for it.
    EXPECT_TRUE(keys->clients().empty());
}

TEST_F(TransportControllerTest, TheClientIsBoundToTheOriginWithTheAllowedExtensionsOnly) {
    keys->plugIn(FakeKeyClient::keyWithPIN());
    time.finish(controller->start());
    ASSERT_EQ(keys->clients().size(), 1u);
    const auto& client = *keys->clients().front();
    EXPECT_EQ(client.origin, (platform::fido::WebAuthnOrigin{"https://example.com", "example.com"}));
    EXPECT_TRUE(client.enterpriseRelyingParties.empty());
    EXPECT_EQ(client.allowedExtensions,
              (std::set<std::string>{"prf", "credProtect", "credBlob", "credProps", "largeBlob", "minPinLength"}));
    EXPECT_TRUE(client.isPublicSuffix("com"));
    EXPECT_FALSE(client.isPublicSuffix("example.com"));
}

TEST_F(TransportControllerTest, PINActionsReachTheSessionInOrderWithoutAProtocol) {
    keys->plugIn(FakeKeyClient::keyWithPIN());
    time.finish(controller->start());
    auto session = time.finish(controller->waitForSession());
    time.finish(session.changePIN("1234", "56789"));
    time.finish(session.setPIN("2468"));
    const auto& calls = keys->sessionCalls();
    // The two PIN calls take indexes 1 and 2; the entry at 0 was recorded earlier, while the
    // session was being set up.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].operation, "changePIN");
    EXPECT_EQ(calls[1].pins, (std::vector<std::string>{"1234", "56789"}));
    EXPECT_FALSE(calls[1].protocol);
    EXPECT_EQ(calls[2].operation, "setPIN");
    EXPECT_EQ(calls[2].pins, std::vector<std::string>{"2468"});

    keys->failPINCalls(std::make_exception_ptr(platform::fido::KeySessionError::ctap(0x31)));
    // The key's error must come through as KeySessionError with its status intact, not wrapped in
    // the controller's own error type. The explicit failure covers the case where nothing is
    // thrown.
    try {
        time.finish(session.setPIN("0000"));
        ADD_FAILURE() << "setPIN succeeded";
    } catch (const platform::fido::KeySessionError& error) {
        EXPECT_EQ(error.ctapStatus(), 0x31);
    }
}

struct Reading {
    std::string name;
    std::optional<std::uint64_t> reportedMinimum;
    // Three states: missing when the key does not report the option, false when a PIN is supported
    // but not set, true when one is set.
    std::optional<bool> clientPin;
    std::int64_t minPINLength;
    bool hasPin;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const Reading& reading, std::ostream* out) { *out << reading.name; }
};

class SessionReadingTest : public ::testing::TestWithParam<Reading> {};

TEST_P(SessionReadingTest, PINFactsComeFromTheKeysInformation) {
    platform::fido::AuthenticatorInfo info;
    info.minPINLength = GetParam().reportedMinimum;
    // Entered only when given, so a missing option stays distinct from one reported as false.
    if (GetParam().clientPin) info.options["clientPin"] = *GetParam().clientPin;
    // Client and session can be null because only the information is read here.
    auto session = Session::derive(nullptr, info, nullptr);
    EXPECT_EQ(session.minPINLength, GetParam().minPINLength);
    EXPECT_EQ(session.hasPin, GetParam().hasPin);
}

// A missing minimum becomes 4, and a missing clientPin counts as no PIN. The last row reports 2^64
// - 1, which a plain conversion to a signed 64-bit value would turn into -1; it has to be held at
// the signed maximum instead.
INSTANTIATE_TEST_SUITE_P(TransportController, SessionReadingTest,
                         ::testing::Values(Reading{"NoMinimumNoPINSupport", std::nullopt, std::nullopt, 4, false},
                                           Reading{"MinimumSixPINSet", 6, true, 6, true},
                                           Reading{"PINSupportedButNotSet", 4, false, 4, false},
                                           Reading{"MinimumBeyondTheSignedRange",
                                                   std::numeric_limits<std::uint64_t>::max(), true,
                                                   std::numeric_limits<std::int64_t>::max(), true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
