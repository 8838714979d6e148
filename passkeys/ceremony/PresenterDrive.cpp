/*
 * Runs a whole ceremony over a transport, from start to shutdown. Each pass of driveCeremony waits
 * for a session, makes one attempt and, if that fails, asks recoverFrom whether another pass is
 * worthwhile. What recovery learns, such as the PIN retries left or the verification policy,
 * travels to the next attempt in the shared AttemptContext. A response leads to the success panel
 * and a failure to cleanUpAfterFailure; both paths then shut the transport down and forget the
 * last entered PIN.
 */
#include <OrvexSDKKit/passkeys/ceremony/Presenter.h>

namespace {

using Presenter = FidoUI::Presenter;
using platform::fido::KeyClientError;
using platform::fido::UserVerificationPolicy;

}  // namespace

// With 5 retries left after a wrong PIN, recoverFrom stores 5 in context and returns true; the
// next pass takes the session again and its attempt prompts with that count.
template <class Response>
platform::Task<Response> Presenter::driveCeremony(std::shared_ptr<TransportControllerProtocol> transport,
                                                  Operation operation, std::string serviceName,
                                                  Attempt<Response> attempt) {
    auto self = shared_from_this();
    model_->operation = operation;
    model_->serviceName = serviceName;
    co_await transport->start();

    AttemptContext context;
    std::optional<Response> response;
    std::exception_ptr failure;
    while (!response && !failure) {
        std::optional<ActiveSession> session;
        try {
            session = co_await waitForWiredWithPanel(transport, operation);
        } catch (...) {
            // A failed wait skips recovery and ends the ceremony, since there is no session to
            // recover with.
            failure = std::current_exception();
            break;
        }
        std::optional<FidoUI::Error> attemptError;
        try {
            response = co_await attempt(*session, context);
        } catch (...) {
            // The error is carried out of the handler because recovery has to co_await, which a
            // catch block does not allow.
            attemptError = ceremonyErrorOf(std::current_exception());
        }
        if (response) break;
        // No limit of the loop's own: repeated wrong PINs end when the key
        // itself blocks the PIN.
        try {
            // False makes the attempt's own error the final one. If recovery itself throws, as
            // when the user cancels a question, that exception becomes the outcome instead.
            if (!co_await recoverFrom(*attemptError, *session, context, transport)) {
                failure = std::make_exception_ptr(*attemptError);
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        // Cleanup is awaited before rethrowing, so the caller receives the error with the model
        // reset and the transport shut down.
        co_await cleanUpAfterFailure(transport);
        std::rethrow_exception(failure);
    }

    {
        // Acknowledged, timed out or cancelled: the response stands.
        CancellationHook hook(self);
        std::function<Panel(Action)> build = [operation](Action onDismiss) {
            return successPanel(operation, true, std::move(onDismiss));
        };
        co_await awaitAcknowledgement(true, std::move(build));
    }
    co_await transport->shutdown();
    setLastEnteredPIN(std::nullopt);
    co_return std::move(*response);
}

// True means try again and false means give up. The context is taken by reference so that changes
// made here reach the next attempt. The kinds handled must match isRecoverable in the attempt
// code: one listed only there would end the ceremony without an error panel.
platform::Task<bool> Presenter::recoverFrom(FidoUI::Error error, ActiveSession session, AttemptContext& context,
                                            std::shared_ptr<TransportControllerProtocol> transport) {
    auto self = shared_from_this();
    // Tested first because the lines below dereference the client error, which need not be
    // present.
    if (error.isCancelled() || !error.clientError()) co_return false;
    const KeyClientError& clientError = *error.clientError();
    switch (clientError.kind()) {
        case KeyClientError::Kind::pinRejected: context.pinRetries = clientError.retriesRemaining(); co_return true;
        case KeyClientError::Kind::uvRejected: {
            // Cancelling the question fails with cancelled, window hidden.
            auto choice = co_await showFingerprintRetry(clientError.retriesRemaining().value_or(0));
            // Choosing the PIN skips fingerprint checking in the next attempt; the other choice
            // prefers it again.
            context.uvPolicy = choice == FidoUI::UVRetryChoice::usePIN ? UserVerificationPolicy::skipped
                                                                       : UserVerificationPolicy::preferred;
            co_return true;
        }
        case KeyClientError::Kind::uvBlocked:
            // A locked fingerprint is recoverable only if the key has a PIN to fall back on.
            // Otherwise the error is shown here, as runAttempt throws this kind without a panel.
            if (session.hasPin) {
                co_await showFingerprintLocked();
                context.uvPolicy = UserVerificationPolicy::skipped;
                co_return true;
            } else {
                CancellationHook hook(self);
                co_await presentErrorInfo(FidoUI::ErrorInfo::uvBlocked());
                co_return false;
            }
        case KeyClientError::Kind::pinNotSet:
            co_await runCreatePINFlow(transport, CeremonyTransport::wired);
            co_return true;
        case KeyClientError::Kind::forcePinChange:
            co_await runChangePINFlow(transport, CeremonyTransport::wired);
            co_return true;
        case KeyClientError::Kind::authenticatorNotAvailable:
            // The next pass waits for the key to come back.
            co_return true;
        default:
            // The attempt has shown its error panel already.
            co_return false;
    }
}

// Puts the model back to a neutral state so the next ceremony inherits no panel, service name or
// busy form. Replacing the panel also drops the callbacks stored in it. All this happens before
// the await, so nothing stale remains while the transport closes.
platform::Task<void> Presenter::cleanUpAfterFailure(std::shared_ptr<TransportControllerProtocol> transport) {
    dismiss();
    model_->isPresented = false;
    model_->panel = Panel::Processing{};
    model_->operation = Operation::registration;
    model_->serviceName = std::string();
    model_->submittingForm = std::nullopt;
    setLastEnteredPIN(std::nullopt);
    co_await transport->shutdown();
}

// The template's body is in this source file, so other files can link only against the response
// types instantiated here.
template platform::Task<platform::fido::RegistrationResponse> Presenter::driveCeremony(
    std::shared_ptr<TransportControllerProtocol>, Operation, std::string,
    Attempt<platform::fido::RegistrationResponse>);
template platform::Task<platform::fido::AuthenticationResponse> Presenter::driveCeremony(
    std::shared_ptr<TransportControllerProtocol>, Operation, std::string,
    Attempt<platform::fido::AuthenticationResponse>);
