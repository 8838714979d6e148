/*
 * Puts the ceremony's panels on screen and turns button presses into values that coroutines await.
 * The PIN and error panels carry callbacks ending in a resume call, which hands the answer to the
 * awaitPanel that put the panel up. A key's request for a PIN travels from authorizationFor
 * through providePIN and askForPIN to pinPanel, and the answer goes back the same way. The methods
 * share the model, whose submittingForm marks a form as sent and still busy, and the last entered
 * PIN. Stored callbacks hold the presenter weakly, since it holds the model that stores them.
 */
#include <OrvexSDKKit/passkeys/ceremony/Presenter.h>

#include <OrvexSDKKit/passkeys/VXVavaVivBundleHelper.h>
#include <OrvexSDKKit/platform/tasks/Executor.h>
#include <OrvexSDKKit/platform/tasks/Sleep.h>
#include <OrvexSDKKit/platform/tasks/TaskHandle.h>
#include <OrvexSDKKit/platform/text/StringFormat.h>

namespace {

using Presenter = FidoUI::Presenter;
using platform::fido::KeyClientError;

// How long a key may take to answer before the waiting panel comes up: a key
// already plugged in connects well within it, and no panel flashes.
constexpr double waitingPanelDelaySeconds = 0.2;

platform::Task<FidoUI::ActiveSession> waitForSessionOf(std::shared_ptr<FidoUI::TransportControllerProtocol> transport) {
    co_return co_await transport->waitForSession();
}

}  // namespace

// Holds the presenter weakly while it sleeps, so a pending delay does not keep it alive.
// Cancellation is a normal end here: the caller awaits this task after cancelling it and expects
// no exception.
platform::Task<void> Presenter::showWaitingLater(std::weak_ptr<Presenter> presenter, Operation operation,
                                                 std::function<void()> cancelWait) {
    try {
        co_await platform::sleep(waitingPanelDelaySeconds);
    } catch (const platform::CancellationError&) {
        co_return;
    }
    // The cancel can arrive after the sleep has finished but before this line runs; without the
    // second check the waiting panel would still come up.
    if (platform::isTaskCancelled()) co_return;
    if (auto alive = presenter.lock()) alive->showWaitingForKey(operation, std::move(cancelWait));
}

// Races the wait for a key against the delayed panel. A key answering after 0.05 seconds cancels
// the sleep with 0.15 left and no panel appears; one answering after 1 second finds the panel up
// since 0.2. Failures leave as FidoUI::Error where their type is known.
platform::Task<FidoUI::ActiveSession> Presenter::waitForWiredWithPanel(
    std::shared_ptr<TransportControllerProtocol> transport, Operation operation) {
    auto self = shared_from_this();
    // A session that is already open is returned before any task is spawned, so later passes of
    // the ceremony loop with the key still connected cost no wait.
    if (auto current = co_await transport->currentSession()) co_return std::move(*current);

    auto waiter = platform::spawn(waitForSessionOf(transport), platform::mainExecutor());
    auto cancelWaiter = [waiter] { waiter.cancel(); };
    auto panelLater = platform::spawn(showWaitingLater(self, operation, cancelWaiter), platform::mainExecutor());

    std::optional<ActiveSession> session;
    std::exception_ptr failure;
    {
        // The waiter is a task of its own, so cancelling the ceremony has to be passed on to it.
        // The panel's cancel button uses the same function, and both end the wait through
        // waiter.value().
        platform::TaskCancellationHandler forwardCancellation(cancelWaiter);
        try {
            session = co_await waiter.value();
        } catch (...) {
            // The exception is kept rather than handled here because C++ allows no co_await inside
            // a catch block, and the panel task still has to be awaited.
            failure = std::current_exception();
        }
    }
    // Cancelling alone is not enough: awaiting the task as well guarantees that no waiting panel
    // can replace whatever the caller shows next.
    panelLater.cancel();
    co_await panelLater.value();
    if (session) co_return std::move(*session);

    try {
        // Rethrown to sort it by type. The first two handlers stand ahead of std::exception so
        // that neither a ready-made error nor a cancellation is wrapped as an internal error.
        std::rethrow_exception(failure);
    } catch (const FidoUI::Error&) {
        throw;
    } catch (const platform::CancellationError&) {
        throw FidoUI::Error::cancelled();
    } catch (const std::exception& error) {
        throw FidoUI::Error::webAuthn(KeyClientError::internalError(std::string("Wired wait failed: ") + error.what()));
    }
}

// Clears submittingForm, because showProcessing returns early while it is set. Without onCancel
// the panel gets no cancel action; with it, the action runs first and the window is hidden after.
void Presenter::showWaitingForKey(Operation operation, std::optional<Action> onCancel) {
    model_->operation = operation;
    model_->submittingForm = std::nullopt;
    std::optional<Action> cancel;
    if (onCancel) {
        std::weak_ptr<Presenter> weak = weak_from_this();
        cancel = [weak, action = std::move(*onCancel)] {
            action();
            hideWindow(weak);
        };
    }
    model_->panel = Panel::WaitingForKey{std::move(cancel)};
    model_->isPresented = true;
}

// An empty retriesRemaining means a first prompt, prefilled with the last entered PIN. A count
// means the previous PIN was rejected: with 3 the message reads "Incorrect PIN. 3 attempts
// remaining." in English, and nothing is prefilled. The result is empty when the user closes the
// prompt.
platform::Task<std::optional<std::string>> Presenter::askForPIN(std::optional<std::int64_t> retriesRemaining) {
    auto self = shared_from_this();
    PanelModel::PINConfig config;
    config.minLength = 4;
    if (retriesRemaining) {
        config.errorMessage = platform::formatString(VXVavaVivBundleHelper::localizedText("Incorrect PIN. %@."),
                                                     {FidoUI::attemptsRemainingText(*retriesRemaining)});
        config.retries = retriesRemaining;
    } else {
        config.initialPIN = lastEnteredPIN_;
    }
    CancellationHook hook(self);
    // The builder moves config into the panel, so it is good for one call only.
    co_return co_await awaitPanel<std::string>(
        [&](Resume<std::string> resume) { return pinPanel(std::move(config), std::move(resume)); });
}

Presenter::Panel Presenter::pinPanel(PanelModel::PINConfig config, Resume<std::string> resume) {
    std::weak_ptr<Presenter> weak = weak_from_this();
    return Panel::PIN{std::move(config),
                      [weak, resume](std::string pin) {
                          // The presenter is updated before resume, while pin still has its text,
                          // and submittingForm keeps the form on screen through showProcessing.
                          // Resume runs even when the presenter is gone, so the waiting coroutine
                          // is not left hanging.
                          if (auto alive = weak.lock()) {
                              alive->setLastEnteredPIN(pin);
                              alive->model_->submittingForm = PanelKind::pin;
                          }
                          resume(std::move(pin));
                      },
                      [weak, resume] {
                          hideWindow(weak);
                          resume(std::nullopt);
                      }};
}

Presenter::Panel Presenter::createPINPanel(PanelModel::CreatePINConfig config, Resume<std::string> resume) {
    std::weak_ptr<Presenter> weak = weak_from_this();
    return Panel::CreatePIN{std::move(config),
                            [weak, resume](std::string newPIN) {
                                // Marks the form busy but does not remember the new PIN, unlike
                                // the other two PIN panels, which store what was entered as the
                                // current one.
                                if (auto alive = weak.lock()) alive->model_->submittingForm = PanelKind::createPIN;
                                resume(std::move(newPIN));
                            },
                            [weak, resume] {
                                hideWindow(weak);
                                resume(std::nullopt);
                            }};
}

Presenter::Panel Presenter::changePINPanel(PanelModel::ChangePINConfig config,
                                           Resume<std::pair<std::string, std::string>> resume) {
    std::weak_ptr<Presenter> weak = weak_from_this();
    return Panel::ChangePIN{std::move(config),
                            [weak, resume](std::string currentPIN, std::string newPIN) {
                                if (auto alive = weak.lock()) {
                                    // Both uses of currentPIN come before the move into the pair,
                                    // which would leave it without its text.
                                    alive->setLastEnteredPIN(currentPIN);
                                    alive->model_->submittingForm = PanelKind::changePIN;
                                }
                                resume(std::make_pair(std::move(currentPIN), std::move(newPIN)));
                            },
                            [weak, resume] {
                                hideWindow(weak);
                                resume(std::nullopt);
                            }};
}

platform::Task<std::optional<bool>> Presenter::presentError(KeyClientError error) {
    auto self = shared_from_this();
    // The missing-credentials error is worded with the service name that driveCeremony stored in
    // the model; the other kinds are described from the error alone.
    FidoUI::ErrorInfo info = error.kind() == KeyClientError::Kind::noCredentials
                                 ? FidoUI::ErrorInfo::noCredentials(model_->serviceName.get())
                                 : FidoUI::ErrorInfo(error);
    std::weak_ptr<Presenter> weak = self;
    CancellationHook hook(self);
    auto build = [&](Resume<bool> resume) {
        std::optional<Action> onRetry;
        // Retry leaves the window up for the repeated attempt, while closing hides it and answers
        // false. An error that is not retryable gets no retry action at all.
        if (info.isRetryable) onRetry = [resume] { resume(true); };
        return Panel::Error{info, std::move(onRetry), [weak, resume] {
                                hideWindow(weak);
                                resume(false);
                            }};
    };
    co_return co_await awaitPanel<bool>(build);
}

// Offers no retry and returns nothing, only waiting for the panel to be closed. It sets up no
// CancellationHook itself; recoverFrom creates one around its call.
platform::Task<void> Presenter::presentErrorInfo(FidoUI::ErrorInfo info) {
    auto self = shared_from_this();
    std::weak_ptr<Presenter> weak = self;
    auto build = [&](Resume<std::monostate> resume) {
        return Panel::Error{info, std::nullopt, [weak, resume] {
                                hideWindow(weak);
                                resume(std::monostate{});
                            }};
    };
    co_await awaitPanel<std::monostate>(build);
}

platform::fido::CeremonyAuthorization Presenter::authorizationFor(const AttemptContext& context) {
    platform::fido::CeremonyAuthorization authorization;
    std::weak_ptr<Presenter> weak = weak_from_this();
    // The count is copied when the authorization is built, so prompts within one attempt show the
    // same number. A new count needs a new attempt with an updated context.
    auto retries = context.pinRetries;
    authorization.providePIN = [weak, retries] { return providePIN(weak, retries); };
    authorization.uv = context.uvPolicy;
    return authorization;
}

platform::Task<platform::fido::PINAnswer> Presenter::providePIN(std::weak_ptr<Presenter> presenter,
                                                                std::optional<std::int64_t> retries) {
    // The client asks from its own context; panels live on the main thread.
    co_await platform::resumeOn(platform::mainExecutor());
    // Locked only after the hop to the main thread, since the presenter may have gone while the
    // switch was pending. A vanished presenter and a closed prompt both answer cancel.
    auto alive = presenter.lock();
    if (!alive) co_return platform::fido::PINAnswer::cancel();
    auto pin = co_await alive->askForPIN(retries);
    if (!pin) co_return platform::fido::PINAnswer::cancel();
    co_return platform::fido::PINAnswer::withPIN(std::move(*pin));
}
