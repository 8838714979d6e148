/*
 * Puts questions to the user through the panel model and turns the answers into return values or a
 * cancelled error. Each question wraps a resume action in a panel, then suspends in awaitPanel
 * until an answer or the shared awaitingPanelCanceller_ ends the wait. That field serves one wait
 * at a time, so showing another panel ends the earlier one. A separate mapping reduces failures of
 * the key client and runtime to the ceremony error.
 */
#include <OrvexSDKKit/passkeys/ceremony/Presenter.h>

#include <OrvexSDKKit/passkeys/VXVavaVivBundleHelper.h>
#include <OrvexSDKKit/passkeys/ceremony/detail/WipedText.h>
#include <OrvexSDKKit/platform/tasks/Executor.h>

namespace {

using Presenter = FidoUI::Presenter;

enum class LockedChoice { usePIN, cancel };
enum class RetryChoice { retryUV, usePIN, cancel };

}  // namespace

Presenter::CancellationHook::CancellationHook(std::weak_ptr<Presenter> presenter)
    : handler_([presenter = std::move(presenter)] {
          // Any thread may cancel: the wait ends on the main executor.
          platform::mainExecutor()->post([presenter] {
              auto alive = presenter.lock();
              // The canceller may outlast its wait; calling it then does nothing, because the
              // answer box has already given up its continuation.
              if (alive && alive->awaitingPanelCanceller_) {
                  // Works on a copy, since the resumed ceremony could show another panel and
                  // replace the member while the function is still running.
                  auto canceller = alive->awaitingPanelCanceller_;
                  canceller();
              }
          });
      }) {}

std::shared_ptr<Presenter> Presenter::create(std::shared_ptr<PanelModel> model) {
    return std::shared_ptr<Presenter>(new Presenter(std::move(model)));
}

Presenter::Presenter(std::shared_ptr<PanelModel> model) : model_(std::move(model)) {}

Presenter::~Presenter() { passkeys::detail::wipe(lastEnteredPIN_); }

void Presenter::setLastEnteredPIN(std::optional<std::string> pin) {
    // Wipes before assigning, because the assignment alone would drop the old text without
    // clearing it.
    passkeys::detail::wipe(lastEnteredPIN_);
    lastEnteredPIN_ = std::move(pin);
}

void Presenter::dismiss() {
    // Empties the member before the call, so the resumed code no longer finds this wait
    // registered.
    if (auto canceller = std::exchange(awaitingPanelCanceller_, nullptr)) canceller();
    model_->submittingForm = std::nullopt;
}

void Presenter::hideWindow(const std::weak_ptr<Presenter>& presenter) {
    if (auto alive = presenter.lock()) alive->model_->isPresented = false;
}

platform::Task<bool> Presenter::awaitAcknowledgement(bool hidingWindow,
                                                     std::function<Panel(Action acknowledge)> buildPanel) {
    std::weak_ptr<Presenter> weak = weak_from_this();
    auto build = [&](Resume<std::monostate> resume) {
        return buildPanel([weak, hidingWindow, resume] {
            // Hiding comes before resuming: a next panel shown by the resumed ceremony must not be
            // hidden afterwards.
            if (hidingWindow) hideWindow(weak);
            resume(std::monostate{});
        });
    };
    auto answer = co_await awaitPanel<std::monostate>(build);
    co_return answer.has_value();
}

platform::Task<void> Presenter::showFingerprintLocked() {
    // Keeps the presenter alive across the suspension, as the hook holds it only weakly.
    auto self = shared_from_this();
    std::optional<LockedChoice> choice;
    {
        // The hook is limited to this block, so it is gone once the wait has its answer.
        CancellationHook hook(self);
        auto build = [](Resume<LockedChoice> resume) {
            return Panel::FingerprintLocked{[resume] { resume(LockedChoice::usePIN); },
                                            [resume] { resume(LockedChoice::cancel); }};
        };
        choice = co_await awaitPanel<LockedChoice>(build);
    }
    // An empty choice also compares unequal, so a wait ended without an answer takes the same path
    // as the cancel button.
    if (choice == LockedChoice::usePIN) co_return;
    model_->isPresented = false;
    throw FidoUI::Error::cancelled();
}

platform::Task<FidoUI::UVRetryChoice> Presenter::showFingerprintRetry(std::int64_t retriesRemaining) {
    auto self = shared_from_this();
    std::optional<RetryChoice> choice;
    {
        CancellationHook hook(self);
        const std::string message = VXVavaVivBundleHelper::localizedText("Fingerprint not recognized. Try again.");
        auto build = [&](Resume<RetryChoice> resume) {
            return Panel::FingerprintRetry{message, retriesRemaining, [resume] { resume(RetryChoice::retryUV); },
                                           [resume] { resume(RetryChoice::usePIN); },
                                           [resume] { resume(RetryChoice::cancel); }};
        };
        choice = co_await awaitPanel<RetryChoice>(build);
    }
    if (choice == RetryChoice::retryUV) co_return FidoUI::UVRetryChoice::retryUV;
    if (choice == RetryChoice::usePIN) co_return FidoUI::UVRetryChoice::usePIN;
    model_->isPresented = false;
    throw FidoUI::Error::cancelled();
}

FidoUI::Error Presenter::ceremonyErrorOf(std::exception_ptr failure) {
    using platform::fido::KeyClientError;
    // Rethrowing recovers the concrete type. Handlers are tried in order, so the general ones stay
    // last; a std::runtime_error("x") ends as webAuthn with an internal error made from "x".
    try {
        std::rethrow_exception(failure);
    } catch (const FidoUI::Error& error) {
        return error;
    } catch (const KeyClientError& error) {
        // Mapped to the cancelled kind so that isCancelled() holds whether the key client or the
        // task was cancelled.
        if (error.kind() == KeyClientError::Kind::cancelled) return FidoUI::Error::cancelled();
        return FidoUI::Error::webAuthn(error);
    } catch (const platform::CancellationError&) {
        return FidoUI::Error::cancelled();
    } catch (const std::exception& error) {
        return FidoUI::Error::webAuthn(KeyClientError::internalError(error.what()));
    } catch (...) {
        return FidoUI::Error::webAuthn(KeyClientError::internalError("unknown failure"));
    }
}
