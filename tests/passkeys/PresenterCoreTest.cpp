/*
 * Checks how the presenter waits for an answer: a task puts a panel on the model and suspends
 * until a callback, a newer wait, a dismissal, a cancellation or the loss of the panel ends it.
 * The tests start such a task on the virtual clock, take the callbacks out of the shown panel,
 * call them and read the task's result. An empty result means that the wait ended without an
 * answer. The last tests cover the flows built on this, which turn a missing answer or a cancel
 * into a cancelled failure and hide the window.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "CeremonyFixture.h"

namespace {

using namespace passkeystest;
using platform::Task;
using Presenter = FidoUI::Presenter;

class PresenterCoreTest : public CeremonyFixture {
protected:
    // Waits on an error panel whose Retry answers 1 and Dismiss answers 2.
    Task<std::optional<int>> waitOnPanel() {
        // Both callbacks hold a copy of resume, so the wait can still be answered by whoever keeps
        // one of them, even after the presenter is gone.
        return presenter->awaitPanel<int>([](Presenter::Resume<int> resume) {
            return Panel::Error{FidoUI::ErrorInfo::cancelled(), [resume] { resume(1); }, [resume] { resume(2); }};
        });
    }
    // Needs an error panel on screen, and one with a retry action for button 1. The clock runs
    // afterwards so that the resumed task can finish.
    void press(int button) {
        const auto& panel = shown<Panel::Error>();
        if (button == 1)
            (*panel.onRetry)();
        else
            panel.onDismiss();
        time.run();
    }
};

// The callback is copied out of the panel and called twice, as a double click would do. The second
// call must neither change the answer nor resume the finished wait.
TEST_F(PresenterCoreTest, AWaitShowsItsPanelAndAnswersOnce) {
    auto wait = time.start(waitOnPanel());
    EXPECT_TRUE(model->isPresented.get());
    EXPECT_EQ(kind(), PanelKind::error);
    auto onRetry = *shown<Panel::Error>().onRetry;
    onRetry();
    onRetry();
    time.run();
    EXPECT_EQ(wait.result(), 1);
}

// The first wait is already over when the second one starts, before the clock runs. Its old
// callback may still be held somewhere, and calling it must not answer the wait that replaced it.
TEST_F(PresenterCoreTest, ASecondWaitEndsTheFirstWithoutAnAnswer) {
    auto first = time.start(waitOnPanel());
    auto staleRetry = *shown<Panel::Error>().onRetry;
    auto second = time.start(waitOnPanel());
    ASSERT_TRUE(first.isFinished());
    EXPECT_EQ(first.result(), std::nullopt);
    staleRetry();
    time.run();
    EXPECT_FALSE(second.isFinished());
    press(2);
    EXPECT_EQ(second.result(), 2);
}

// Even with nothing waiting, dismiss clears the submission mark. With a wait it also ends that
// wait, but the window and the panel stay, so the next panel can follow without the window
// vanishing in between.
TEST_F(PresenterCoreTest, DismissEndsTheWaitAndLeavesTheWindowAsItWas) {
    model->submittingForm = PanelKind::pin;
    presenter->dismiss();
    EXPECT_EQ(model->submittingForm.get(), std::nullopt);

    auto wait = time.start(waitOnPanel());
    model->submittingForm = PanelKind::pin;
    presenter->dismiss();
    time.run();
    EXPECT_EQ(wait.result(), std::nullopt);
    EXPECT_TRUE(model->isPresented.get());
    EXPECT_EQ(kind(), PanelKind::error);
    EXPECT_EQ(model->submittingForm.get(), std::nullopt);
    EXPECT_FALSE(presenter->isWaitingForPanel());
}

TEST_F(PresenterCoreTest, CancellingTheWaitingTaskEndsItsWaitThroughTheHook) {
    // The coroutine reaches the fixture through the lambda object, so hooked has to outlive the
    // task. The hook is a local of the coroutine and therefore stays in place for the whole wait.
    auto hooked = [this]() -> Task<std::optional<int>> {
        Presenter::CancellationHook hook(presenter);
        co_return co_await waitOnPanel();
    };
    auto wait = time.start(hooked());
    wait.cancel();
    EXPECT_FALSE(wait.isFinished());  // the hook schedules the end on the main executor
    time.run();
    EXPECT_EQ(wait.result(), std::nullopt);
}

// The mark belongs to the earlier panel; if it were carried over, a new form of that kind would
// come up busy. The closing dismiss ends the second wait so that no task is left suspended.
TEST_F(PresenterCoreTest, ANewPanelStartsWithNoSubmissionInFlight) {
    auto first = time.start(waitOnPanel());
    model->submittingForm = PanelKind::createPIN;
    auto second = time.start(waitOnPanel());
    EXPECT_EQ(model->submittingForm.get(), std::nullopt);
    presenter->dismiss();
    time.run();
}

TEST_F(PresenterCoreTest, APanelLeftBehindByItsPresenterStillEndsItsWait) {
    auto wait = time.start(waitOnPanel());
    auto onDismiss = shown<Panel::Error>().onDismiss;
    presenter.reset();
    onDismiss();
    time.run();
    EXPECT_EQ(wait.result(), 2);
    EXPECT_TRUE(model->isPresented.get());  // nobody left to hide it
    presenter = Presenter::create(model);
}

// With the presenter gone, the panel's callbacks are what can still resume the wait. Replacing the
// panel destroys them, and the task ends empty instead of hanging forever.
TEST_F(PresenterCoreTest, AWaitWhosePanelIsDroppedEndsWithoutAnAnswer) {
    auto wait = time.start(waitOnPanel());
    presenter.reset();
    model->panel = Panel::Processing{};
    time.run();
    EXPECT_EQ(wait.result(), std::nullopt);
    presenter = Presenter::create(model);
}

TEST_F(PresenterCoreTest, AnAcknowledgementMayHideTheWindow) {
    // The hiding pass comes first, so the second pass also shows that a new wait presents the
    // window again.
    for (bool hiding : {true, false}) {
        auto wait = time.start(presenter->awaitAcknowledgement(hiding, &Presenter::pinCreatedPanel));
        shown<Panel::PINCreated>().onContinue();
        time.run();
        EXPECT_TRUE(wait.result());
        EXPECT_EQ(model->isPresented.get(), !hiding);
    }
}

// Both real choices leave the window up for the panel that follows. Cancel is no value of the
// result: it fails the task as cancelled and hides the window.
TEST_F(PresenterCoreTest, FingerprintRetryAnswersEachChoice) {
    auto retry = time.start(presenter->showFingerprintRetry(2));
    const auto& panel = shown<Panel::FingerprintRetry>();
    EXPECT_EQ(panel.errorMessage, "Fingerprint not recognized. Try again.");
    EXPECT_EQ(panel.retries, 2);
    panel.onRetryUV();
    time.run();
    EXPECT_EQ(retry.result(), FidoUI::UVRetryChoice::retryUV);

    auto usePIN = time.start(presenter->showFingerprintRetry(1));
    shown<Panel::FingerprintRetry>().onUsePIN();
    time.run();
    EXPECT_EQ(usePIN.result(), FidoUI::UVRetryChoice::usePIN);
    EXPECT_TRUE(model->isPresented.get());

    auto cancel = time.start(presenter->showFingerprintRetry(1));
    shown<Panel::FingerprintRetry>().onCancel();
    time.run();
    EXPECT_TRUE(failedCancelled(cancel));
    EXPECT_FALSE(model->isPresented.get());
}

// The flow has no value to return, so finishing without a failure means that the PIN was chosen. A
// wait ended from outside counts as cancelled and, unlike a bare dismiss, hides the window.
TEST_F(PresenterCoreTest, FingerprintLockedGoesOnOnlyWithThePIN) {
    auto usePIN = time.start(presenter->showFingerprintLocked());
    shown<Panel::FingerprintLocked>().onUsePIN();
    time.run();
    EXPECT_FALSE(failureOf(usePIN));
    EXPECT_TRUE(model->isPresented.get());

    auto ended = time.start(presenter->showFingerprintLocked());
    presenter->dismiss();
    time.run();
    EXPECT_TRUE(failedCancelled(ended));
    EXPECT_FALSE(model->isPresented.get());
}

}  // namespace
