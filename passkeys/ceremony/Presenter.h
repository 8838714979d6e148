#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/passkeys/ceremony/ErrorInfo.h>
#include <OrvexSDKKit/passkeys/ceremony/FidoUIError.h>
#include <OrvexSDKKit/passkeys/ceremony/PanelModel.h>
#include <OrvexSDKKit/passkeys/transport/ActiveSession.h>
#include <OrvexSDKKit/passkeys/transport/TransportControllerProtocol.h>
#include <OrvexSDKKit/platform/fido/KeyClientError.h>
#include <OrvexSDKKit/platform/fido/WebAuthnClient.h>
#include <OrvexSDKKit/platform/tasks/Cancellation.h>
#include <OrvexSDKKit/platform/tasks/CancellationError.h>
#include <OrvexSDKKit/platform/tasks/Continuation.h>
#include <OrvexSDKKit/platform/tasks/Task.h>

// What the user answers to the fingerprint retry question.
enum class FidoUI::UVRetryChoice : int { retryUV, usePIN };

// Turns the panel model into something a ceremony can wait on: a step shows a
// panel and suspends; the panel's actions resume it exactly once with the
// user's answer; replacing the panel, dismiss() or cancelling the waiting task
// resume it with no answer. Main thread only; panel actions hold the presenter
// weakly, so a panel left on screen keeps no finished ceremony alive.
class ORVEXSDKKIT_EXPORT FidoUI::Presenter : public std::enable_shared_from_this<FidoUI::Presenter> {
public:
    using Panel = PanelModel::Panel;
    using PanelKind = PanelModel::PanelKind;
    using Operation = PanelModel::Operation;
    using Action = PanelModel::Action;
    // Handed to a panel builder: resumes the wait with an answer, or with
    // none (a cancel button).
    template <class T>
    using Resume = std::function<void(std::optional<T>)>;

    enum class CeremonyTransport : std::int32_t { wired, nfc };

    // What one attempt needs besides the key session.
    struct AttemptContext {
        CeremonyTransport transport = CeremonyTransport::wired;
        // PIN attempts left as the key reported them after a wrong PIN.
        std::optional<std::int64_t> pinRetries;
        platform::fido::UserVerificationPolicy uvPolicy = platform::fido::UserVerificationPolicy::preferred;
    };

    // How one pass of a PIN set-up or change flow ended.
    struct SetupOutcome {
        enum class Kind : std::int32_t { retry, fatal, success, reconnect, cancelled };
        Kind kind = Kind::success;
        // retry: the form's message and minimum length.
        std::string message;
        std::int64_t minPINLength = 4;
        // fatal: what the error panel shows and the flow fails with.
        std::optional<platform::fido::KeyClientError> error;

        static SetupOutcome retry(std::string message, std::int64_t minPINLength);
        static SetupOutcome fatal(platform::fido::KeyClientError error);
        static SetupOutcome success() { return {}; }
        static SetupOutcome reconnect() { return {Kind::reconnect, {}, 4, std::nullopt}; }
        static SetupOutcome cancelled() { return {Kind::cancelled, {}, 4, std::nullopt}; }
    };

    // While it lives, cancelling the current task ends the panel wait in
    // progress with no answer, soon after, on the main executor.
    class ORVEXSDKKIT_EXPORT CancellationHook {
    public:
        explicit CancellationHook(std::weak_ptr<Presenter> presenter);

    private:
        platform::TaskCancellationHandler handler_;
    };

    static std::shared_ptr<Presenter> create(std::shared_ptr<PanelModel> model);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    PanelModel& model() const { return *model_; }
    // The PIN last typed during this ceremony; pre-fills the next PIN prompt.
    const std::optional<std::string>& lastEnteredPIN() const { return lastEnteredPIN_; }
    // The text replaced is wiped.
    void setLastEnteredPIN(std::optional<std::string> pin);
    bool isWaitingForPanel() const { return static_cast<bool>(awaitingPanelCanceller_); }

    // Ends the wait in progress with no answer and clears the submission in
    // flight; leaves the window and the panel as they are.
    void dismiss();

    // Shows the panel `build` makes from the resume action and waits for its
    // answer; none when the wait ends otherwise. Never fails.
    template <class T, class Build>
    platform::Task<std::optional<T>> awaitPanel(Build build);
    // For panels whose only answer is an acknowledgement; true when it came.
    // With `hidingWindow`, the acknowledgement hides the window first.
    platform::Task<bool> awaitAcknowledgement(bool hidingWindow, std::function<Panel(Action acknowledge)> buildPanel);

    // Returns when the user chooses the PIN; fails with cancelled otherwise.
    platform::Task<void> showFingerprintLocked();
    platform::Task<FidoUI::UVRetryChoice> showFingerprintRetry(std::int64_t retriesRemaining);

    // Ceremony steps.

    // The connected key's session; a waiting panel appears when none is there
    // after 0.2 seconds.
    platform::Task<ActiveSession> waitForWiredWithPanel(std::shared_ptr<TransportControllerProtocol> transport,
                                                        Operation operation);
    void showWaitingForKey(Operation operation, std::optional<Action> onCancel);
    // The PIN the user submitted; none when the panel was cancelled or its
    // wait ended.
    platform::Task<std::optional<std::string>> askForPIN(std::optional<std::int64_t> retriesRemaining);
    // True for Retry, false for dismissal, none when the wait ended otherwise.
    platform::Task<std::optional<bool>> presentError(platform::fido::KeyClientError error);
    // Returns when the panel was dismissed or its wait ended.
    platform::Task<void> presentErrorInfo(FidoUI::ErrorInfo info);

    // The panels of the PIN forms and confirmations, wired to the presenter.
    Panel pinPanel(PanelModel::PINConfig config, Resume<std::string> resume);
    Panel createPINPanel(PanelModel::CreatePINConfig config, Resume<std::string> resume);
    Panel changePINPanel(PanelModel::ChangePINConfig config, Resume<std::pair<std::string, std::string>> resume);
    static Panel pinCreatedPanel(Action onContinue) { return Panel::PINCreated{std::move(onContinue)}; }
    static Panel pinChangedPanel(Action onContinue) { return Panel::PINChanged{std::move(onContinue)}; }
    static Panel successPanel(Operation operation, bool wasWired, Action onDismiss) {
        return Panel::Success{operation, wasWired, std::move(onDismiss)};
    }

    // The status stream: shows the touch, fingerprint and processing panels as
    // the key asks and answers the result of its final status.
    // (Instantiated where it is used, so never exported.)
    template <class Result>
    ORVEXSDKKIT_NO_EXPORT platform::Task<Result> iterate(platform::fido::CeremonyStatusStream<Result> stream);

    // Attempts: one call of the session's client, its stream followed, the
    // errors the attempt loop cannot recover from shown (with Retry where the
    // error table allows it).
    platform::Task<platform::fido::RegistrationResponse> performRegistration(
        ActiveSession session, platform::fido::RegistrationOptions options, AttemptContext context);
    // When several credentials match, the user chooses one.
    platform::Task<platform::fido::AuthenticationResponse> performAuthentication(
        ActiveSession session, platform::fido::AuthenticationOptions options, AttemptContext context);
    // The picker's entry for a response ("Unknown" without a user name).
    static PanelModel::Credential credentialOf(const platform::fido::AuthenticationResponse& response);
    // What the client gets with every ceremony call of the attempt.
    platform::fido::CeremonyAuthorization authorizationFor(const AttemptContext& context);

    // One attempt of a ceremony: one call of the key with the session.
    template <class Response>
    using Attempt = std::function<platform::Task<Response>(ActiveSession, AttemptContext)>;

    // One whole ceremony on the wired key: starts the transport, waits for the
    // key, attempts and recovers from what the key reports until a response
    // or an ending error. On success the success panel shows before the
    // response is returned; on failure the model is put back to neutral and
    // the transport shut down before the error goes on unchanged. Defined for
    // registration and authentication responses.
    template <class Response>
    platform::Task<Response> driveCeremony(std::shared_ptr<TransportControllerProtocol> transport, Operation operation,
                                           std::string serviceName, Attempt<Response> attempt);

    // PIN set-up and change: ask until the key accepts, the user gives up or
    // an error ends it. Return normally when the PIN was set or the key must
    // be found again; fail with FidoUI::Error otherwise.
    platform::Task<void> runCreatePINFlow(std::shared_ptr<TransportControllerProtocol> transport,
                                          CeremonyTransport kind);
    platform::Task<void> runChangePINFlow(std::shared_ptr<TransportControllerProtocol> transport,
                                          CeremonyTransport kind);
    // A session for the flow, or the outcome that ends its pass.
    platform::Task<std::variant<ActiveSession, SetupOutcome>> acquireSetupSession(
        std::shared_ptr<TransportControllerProtocol> transport, CeremonyTransport kind, std::string nfcAlertMessage,
        std::int64_t currentMinPINLength);
    // What a refusal of the key's set-PIN or change-PIN call means for the flow.
    static SetupOutcome classifySetupError(std::exception_ptr failure, std::int64_t minPINLength);

    // The error a ceremony step reports for a failure of the key client or
    // the runtime.
    static FidoUI::Error ceremonyErrorOf(std::exception_ptr failure);

private:
    // The one-shot answer box of a panel wait: the first resume wins.
    template <class T>
    struct MainActorOnce {
        std::optional<platform::Continuation<std::optional<T>>> continuation;
        void resume(std::optional<T>&& answer) {
            if (auto pending = std::exchange(continuation, std::nullopt)) pending->resume(std::move(answer));
        }
        // Ends the wait without an answer. Its own step: GCC 12 at -O2 takes
        // the move of an empty optional text through resume() for a read of
        // unset memory.
        void cancel() {
            if (auto pending = std::exchange(continuation, std::nullopt)) pending->resume(std::optional<T>());
        }
    };
    template <class Result>
    using StreamCall =
        std::function<platform::fido::CeremonyStatusStream<Result>(platform::fido::CeremonyAuthorization)>;
    // A result that is a failure all the same (no credential at all).
    template <class Result>
    using Rejection = std::function<std::optional<platform::fido::KeyClientError>(const Result&)>;
    enum class PINFlow : std::int32_t { create, change };
    struct PINSubmission {
        std::optional<std::string> currentPIN;
        std::string newPIN;
    };

    explicit Presenter(std::shared_ptr<PanelModel> model);

    template <class Result>
    ORVEXSDKKIT_NO_EXPORT platform::Task<Result> runAttempt(StreamCall<Result> call, Rejection<Result> rejection,
                                                            AttemptContext context);
    static platform::Task<platform::fido::PINAnswer> providePIN(std::weak_ptr<Presenter> presenter,
                                                                std::optional<std::int64_t> retries);
    static platform::Task<void> showWaitingLater(std::weak_ptr<Presenter> presenter, Operation operation,
                                                 std::function<void()> cancelWait);
    // After a failed attempt: true when the loop makes another (the context
    // updated for it), false when the ceremony ends with that error. Fails
    // when a recovery flow or panel ends the ceremony with its own error.
    platform::Task<bool> recoverFrom(FidoUI::Error error, ActiveSession session, AttemptContext& context,
                                     std::shared_ptr<TransportControllerProtocol> transport);
    // Every failing way out of a ceremony leaves the model neutral and the
    // key's transport shut down.
    platform::Task<void> cleanUpAfterFailure(std::shared_ptr<TransportControllerProtocol> transport);
    platform::Task<void> runPINFlow(std::shared_ptr<TransportControllerProtocol> transport, CeremonyTransport kind,
                                    PINFlow flow);
    platform::Task<std::optional<PINSubmission>> askForPINForm(PINFlow flow, std::int64_t minLength,
                                                               std::optional<std::string> errorMessage);

    void showTouch(const platform::fido::CeremonyAction& cancel);
    void showFingerprint(const platform::fido::CeremonyAction& cancel,
                         const std::optional<platform::fido::CeremonyAction>& usePIN);
    // The processing panel, unless a submitted form is waiting for its answer.
    void showProcessing();
    // Runs on the panel's action: hides the window through a live presenter.
    static void hideWindow(const std::weak_ptr<Presenter>& presenter);

    std::shared_ptr<PanelModel> model_;
    Action awaitingPanelCanceller_;
    std::optional<std::string> lastEnteredPIN_;
};

template <class T, class Build>
platform::Task<std::optional<T>> FidoUI::Presenter::awaitPanel(Build build) {
    // Only the canceller and the panel's actions hold the box: when both are
    // gone unanswered, the continuation goes with them and the wait ends.
    auto open = [this, &build](platform::Continuation<std::optional<T>> continuation) {
        auto box = std::make_shared<MainActorOnce<T>>();
        box->continuation.emplace(std::move(continuation));
        // A wait still open behind a replaced panel ends without an answer.
        if (auto previous = std::exchange(awaitingPanelCanceller_, nullptr)) previous();
        awaitingPanelCanceller_ = [box] { box->cancel(); };
        model_->submittingForm = std::nullopt;
        Resume<T> resume = [box](std::optional<T> answer) { box->resume(std::move(answer)); };
        model_->panel = build(std::move(resume));
        model_->isPresented = true;
    };
    try {
        co_return co_await platform::withCheckedContinuation<std::optional<T>>(std::move(open));
    } catch (const platform::CancellationError&) {
        // Nothing can answer any more: the box went away with its panel.
        co_return std::nullopt;
    }
}

template <class Result>
platform::Task<Result> FidoUI::Presenter::iterate(platform::fido::CeremonyStatusStream<Result> stream) {
    using Status = platform::fido::CeremonyStatus<Result>;
    while (true) {
        std::optional<Status> item;
        try {
            item = co_await stream.next();
        } catch (...) {
            throw ceremonyErrorOf(std::current_exception());
        }
        if (!item)
            throw FidoUI::Error::webAuthn(platform::fido::KeyClientError::internalError(
                "The status stream ended without yielding its final (finished) status"));
        if (auto* finished = std::get_if<typename Status::Finished>(&item->value))
            co_return std::move(finished->result);
        if (auto* touch = std::get_if<typename Status::WaitingForUser>(&item->value)) {
            showTouch(touch->cancel);
        } else if (auto* verification = std::get_if<typename Status::WaitingForUserVerification>(&item->value)) {
            showFingerprint(verification->cancel, verification->usePIN);
        } else {
            showProcessing();
        }
    }
}
