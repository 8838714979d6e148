/*
 * Feeds hand-made ceremony statuses to the presenter and checks which panel the model shows and
 * how the followed task ends. The fixture makes one stream, starts the presenter on its reading
 * end, and each test pushes statuses or a failure into the producer end. After each push pending
 * work is run, so the expectations see a settled model. The cancel and PIN-switch actions only
 * count their runs, which shows that a panel's callback reached the client's action.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CeremonyFixture.h"

namespace {

using namespace passkeystest;
using platform::fido::KeyClientError;
using platform::fido::RegistrationResponse;
using Status = platform::fido::CeremonyStatus<RegistrationResponse>;
using Stream = platform::fido::CeremonyStatusStream<RegistrationResponse>;

class StatusStreamTest : public CeremonyFixture {
protected:
    // Must stay above the task below: members are initialized in declaration order, and that
    // task's initializer reads channel.first.
    std::pair<Stream, Stream::Producer> channel = Stream::make();
    platform::TaskHandle<RegistrationResponse> following = time.start(presenter->iterate(channel.first));
    int cancels = 0;
    int pinSwitches = 0;

    // The lambda is itself a coroutine, so its captured this lives in the lambda object, which
    // must outlive the task it returns.
    platform::fido::CeremonyAction countingCancel() {
        return [this]() -> platform::Task<void> {
            ++cancels;
            co_return;
        };
    }
    platform::fido::CeremonyAction countingPINSwitch() {
        return [this]() -> platform::Task<void> {
            ++pinSwitches;
            co_return;
        };
    }
    void send(Status status) {
        channel.second.yield(std::move(status));
        time.run();
    }
    void touch() { send({Status::WaitingForUser{countingCancel()}}); }
    void processing() { send({Status::Processing{}}); }
    void finish(std::vector<std::uint8_t> id) { send({Status::Finished{{std::move(id)}}}); }
};

TEST_F(StatusStreamTest, KeepalivesEveryTenthOfASecondKeepThePanelStable) {
    int panelChanges = 0;
    auto panel = model->panel.observe([&] { ++panelChanges; });
    // Each touch() carries a newly built cancel action, yet 20 such statuses may change the panel
    // only once.
    for (int keepalive = 0; keepalive < 20; ++keepalive) {
        touch();
        time.advance(0.1);
    }
    EXPECT_EQ(panelChanges, 1);
    EXPECT_EQ(kind(), PanelKind::touch);
    EXPECT_TRUE(model->isPresented.get());
    finish({7});
    EXPECT_EQ(following.result().credentialId, (std::vector<std::uint8_t>{7}));
}

TEST_F(StatusStreamTest, TouchCancelRunsTheClientsCancelAndHidesTheWindow) {
    touch();
    shown<Panel::Touch>().onCancel();
    // Checked before the clock runs: the window hides at once, without waiting for the client's
    // cancel to run.
    EXPECT_FALSE(model->isPresented.get());
    time.run();
    EXPECT_EQ(cancels, 1);
    touch();  // the key still waits: the panel comes back
    EXPECT_TRUE(model->isPresented.get());
    channel.second.fail(KeyClientError(KeyClientError::Kind::cancelled));
    time.run();
    EXPECT_TRUE(failedCancelled(following));
}

TEST_F(StatusStreamTest, ProcessingLeavesASubmittedFormOnScreen) {
    model->panel = Panel::PIN{{}, [](std::string) {}, [] {}};
    model->isPresented = true;
    model->submittingForm = PanelKind::pin;
    processing();
    EXPECT_EQ(kind(), PanelKind::pin);
    EXPECT_EQ(model->submittingForm.get(), PanelKind::pin);
    touch();  // the key wants a touch: the form's answer is known
    EXPECT_EQ(kind(), PanelKind::touch);
    EXPECT_EQ(model->submittingForm.get(), std::nullopt);
    // The same status that left the PIN form alone now replaces the panel, because submittingForm
    // has been cleared.
    processing();
    EXPECT_EQ(kind(), PanelKind::processing);
    channel.second.finish();
    time.run();
}

TEST_F(StatusStreamTest, TheFingerprintPanelOffersThePINOnlyWhenTheClientDoes) {
    send({Status::WaitingForUserVerification{countingCancel(), std::nullopt}});
    EXPECT_EQ(kind(), PanelKind::fingerprint);
    EXPECT_FALSE(shown<Panel::Fingerprint>().onUsePIN);
    // Moves the panel off fingerprint first, so the next status has to show it again, this time
    // with a PIN offer.
    processing();
    send({Status::WaitingForUserVerification{countingCancel(), countingPINSwitch()}});
    ASSERT_TRUE(shown<Panel::Fingerprint>().onUsePIN);
    (*shown<Panel::Fingerprint>().onUsePIN)();
    time.run();
    EXPECT_EQ(pinSwitches, 1);
    EXPECT_EQ(kind(), PanelKind::fingerprint);
    // Unlike a cancel, choosing the PIN keeps the window up, still on the fingerprint panel.
    EXPECT_TRUE(model->isPresented.get());
    channel.second.finish();
    time.run();
}

TEST_F(StatusStreamTest, AStreamEndingWithoutItsFinalStatusIsAnInternalError) {
    processing();
    channel.second.finish();
    time.run();
    auto failure = failureOf(following);
    ASSERT_TRUE(failure && failure->clientError());
    EXPECT_EQ(failure->clientError()->kind(), KeyClientError::Kind::internalError);
    EXPECT_EQ(failure->clientError()->message(),
              "The status stream ended without yielding its final (finished) status");
    // The failure reaches only the task; the presenter leaves the last panel in place.
    EXPECT_EQ(kind(), PanelKind::processing);
}

TEST_F(StatusStreamTest, AClientFailureArrivesUnchanged) {
    channel.second.fail(KeyClientError::pinRejected(2));
    time.run();
    auto failure = failureOf(following);
    ASSERT_TRUE(failure && failure->clientError());
    EXPECT_EQ(failure->clientError()->kind(), KeyClientError::Kind::pinRejected);
    EXPECT_EQ(failure->clientError()->retriesRemaining(), 2);
}

}  // namespace
