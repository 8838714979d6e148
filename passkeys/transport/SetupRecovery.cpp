// PIN set-up and change: the recovery flows for a key without a PIN and for
// a key that demands a new one.
#include <OrvexSDKKit/passkeys/VXVavaVivBundleHelper.h>
#include <OrvexSDKKit/passkeys/ceremony/Presenter.h>
#include <OrvexSDKKit/passkeys/ceremony/detail/WipedText.h>
#include <OrvexSDKKit/platform/fido/KeySessionError.h>

namespace {

using Presenter = FidoUI::Presenter;
using Outcome = Presenter::SetupOutcome;
using platform::fido::KeyClientError;
using platform::fido::KeySessionError;

// CTAP 2.1 status codes of the clientPIN command.
constexpr std::uint8_t ctapPinInvalid = 0x31;
constexpr std::uint8_t ctapPinBlocked = 0x32;
constexpr std::uint8_t ctapPinAuthInvalid = 0x33;
constexpr std::uint8_t ctapPinAuthBlocked = 0x34;
constexpr std::uint8_t ctapPinPolicyViolation = 0x37;
// CTAP 2.0's; reserved since 2.1, but older keys still send it.
constexpr std::uint8_t ctapPinTokenExpired = 0x38;

std::string text(const char* english) { return VXVavaVivBundleHelper::localizedText(english); }

// Holds the flow's PINs and wipes them on every way out.
struct SubmittedPINs {
    std::optional<std::string> currentPIN;
    std::string newPIN;
    // A user-declared destructor suppresses the implicit move constructor, so moving this struct
    // would copy both strings; keep it as one local per round.
    ~SubmittedPINs() {
        passkeys::detail::wipe(currentPIN);
        passkeys::detail::wipe(newPIN);
    }
};

}  // namespace

Outcome Outcome::retry(std::string message, std::int64_t minPINLength) {
    return {Kind::retry, std::move(message), minPINLength, std::nullopt};
}

// A fatal outcome opens no further form, so runPINFlow reads only its error; the 4 merely fills
// the length field.
Outcome Outcome::fatal(KeyClientError error) { return {Kind::fatal, {}, 4, std::move(error)}; }

// Rethrows the stored failure so that the handlers can sort it by type. A refusal that another
// form can answer becomes retry, a closed connection becomes reconnect, and blocked PINs and
// exceptions of other types become fatal. The failure must not be null; runPINFlow tests it first.
Outcome Presenter::classifySetupError(std::exception_ptr failure, std::int64_t minPINLength) {
    try {
        std::rethrow_exception(failure);
    } catch (const KeySessionError& error) {
        if (error.isConnectionClosed()) return Outcome::reconnect();
        // A failure without a CTAP status counts as 0, which matches no case and so gets the
        // general retry message.
        switch (error.ctapStatus().value_or(0)) {
            case ctapPinInvalid: return Outcome::retry(text("The current PIN is incorrect."), minPINLength);
            case ctapPinBlocked: return Outcome::fatal(KeyClientError(KeyClientError::Kind::pinBlocked));
            case ctapPinAuthInvalid:
            case ctapPinTokenExpired: return Outcome::retry(text("Session expired. Please try again."), minPINLength);
            case ctapPinAuthBlocked: return Outcome::fatal(KeyClientError(KeyClientError::Kind::pinAuthBlocked));
            case ctapPinPolicyViolation:
                // Takes the wording from ErrorInfo instead of repeating it here. With a session
                // minimum of 6, status 0x37 gives a retry carrying that text and the length 6.
                return Outcome::retry(FidoUI::ErrorInfo(KeyClientError(KeyClientError::Kind::pinComplexity)).message,
                                      minPINLength);
            default: return Outcome::retry(text("Failed. Please try again."), minPINLength);
        }
    } catch (const std::exception& error) {
        return Outcome::fatal(KeyClientError::internalError(std::string("Setup failed: ") + error.what()));
    } catch (...) {
        return Outcome::fatal(KeyClientError::internalError("Setup failed: unknown failure"));
    }
}

platform::Task<std::variant<FidoUI::ActiveSession, Outcome>> Presenter::acquireSetupSession(
    std::shared_ptr<TransportControllerProtocol> transport, CeremonyTransport kind, std::string nfcAlertMessage,
    std::int64_t currentMinPINLength) {
    // There is no NFC reader to show the tap prompt for.
    static_cast<void>(nfcAlertMessage);
    // Answered before the transport is touched, so an NFC request never waits for a wired key.
    if (kind == CeremonyTransport::nfc)
        co_return Outcome::fatal(KeyClientError::internalError("NFC unavailable on macOS"));
    std::optional<FidoUI::Error> failure;
    try {
        co_return co_await transport->waitForSession();
    } catch (const FidoUI::Error& error) {
        failure = error;
    } catch (const platform::CancellationError&) {
        failure = FidoUI::Error::cancelled();
    }
    if (failure->isCancelled()) co_return Outcome::cancelled();
    // Without a session the key's minimum is unknown, so the length from the last form is kept: if
    // an earlier refusal raised it to 6, it stays 6.
    if (failure->clientError()->kind() == KeyClientError::Kind::authenticatorNotAvailable)
        co_return Outcome::retry(text("Failed to connect. Please try again."), currentMinPINLength);
    co_return Outcome::fatal(*failure->clientError());
}

platform::Task<void> Presenter::runCreatePINFlow(std::shared_ptr<TransportControllerProtocol> transport,
                                                 CeremonyTransport kind) {
    return runPINFlow(std::move(transport), kind, PINFlow::create);
}

platform::Task<void> Presenter::runChangePINFlow(std::shared_ptr<TransportControllerProtocol> transport,
                                                 CeremonyTransport kind) {
    return runPINFlow(std::move(transport), kind, PINFlow::change);
}

// Shows the form for the given flow and gives back its PINs, or nothing when the panel ended
// without an answer, which runPINFlow turns into cancelled. The hook lives until the coroutine
// ends and so spans the whole wait.
platform::Task<std::optional<Presenter::PINSubmission>> Presenter::askForPINForm(
    PINFlow flow, std::int64_t minLength, std::optional<std::string> errorMessage) {
    auto self = shared_from_this();
    CancellationHook hook(self);
    if (flow == PINFlow::create) {
        PanelModel::CreatePINConfig config{minLength, std::move(errorMessage)};
        // The config is captured by reference and stays alive in the coroutine frame during the
        // wait; it is moved out, so the lambda can build just one panel.
        auto newPIN = co_await awaitPanel<std::string>(
            [&](Resume<std::string> resume) { return createPINPanel(std::move(config), std::move(resume)); });
        if (!newPIN) co_return std::nullopt;
        co_return PINSubmission{std::nullopt, std::move(*newPIN)};
    }
    PanelModel::ChangePINConfig config{minLength, std::move(errorMessage)};
    auto pins = co_await awaitPanel<std::pair<std::string, std::string>>(
        [&](Resume<std::pair<std::string, std::string>> resume) {
            return changePINPanel(std::move(config), std::move(resume));
        });
    if (!pins) co_return std::nullopt;
    co_return PINSubmission{std::move(pins->first), std::move(pins->second)};
}

// Each round asks for the PINs, gets a session, sends the PINs and acts on the outcome. Only retry
// goes round again; the other outcomes return or throw.
platform::Task<void> Presenter::runPINFlow(std::shared_ptr<TransportControllerProtocol> transport,
                                           CeremonyTransport kind, PINFlow flow) {
    auto self = shared_from_this();
    // The first form always allows the shortest PIN any key takes; after a
    // refusal the key's own minimum applies.
    std::int64_t minLength = 4;
    std::optional<std::string> errorMessage;
    while (true) {
        auto submission = co_await askForPINForm(flow, minLength, errorMessage);
        if (!submission) throw FidoUI::Error::cancelled();
        SubmittedPINs pins{std::move(submission->currentPIN), std::move(submission->newPIN)};
        // Moving a short string may leave its characters in the source's inline buffer, so the
        // moved-from submission is wiped as well.
        passkeys::detail::wipe(submission->currentPIN);
        passkeys::detail::wipe(submission->newPIN);
        showProcessing();

        std::optional<Outcome> outcome;
        // Fetched anew in each round and after the form, so a key swapped while the user was
        // typing is the one addressed.
        auto acquired = co_await acquireSetupSession(transport, kind, std::string(), minLength);
        if (auto* ended = std::get_if<Outcome>(&acquired)) {
            outcome = std::move(*ended);
        } else {
            const auto& session = std::get<FidoUI::ActiveSession>(acquired);
            std::exception_ptr refusal;
            try {
                if (flow == PINFlow::create)
                    co_await session.setPIN(pins.newPIN);
                else
                    co_await session.changePIN(*pins.currentPIN, pins.newPIN);
            } catch (...) {
                refusal = std::current_exception();
            }
            // Passes the session's minimum, not the form's: a first form with 4, refused by a key
            // that wants 6, is followed by one with 6.
            outcome = refusal ? classifySetupError(refusal, session.minPINLength) : Outcome::success();
        }

        switch (outcome->kind) {
            case Outcome::Kind::retry:
                errorMessage = std::move(outcome->message);
                minLength = outcome->minPINLength;
                // Starts the next round of the while loop. The local pins are destroyed on the
                // way, so their strings are wiped before the next form opens.
                continue;
            case Outcome::Kind::success: {
                // Stored ahead of the confirmation, so the PIN is recorded even if that wait ends
                // early.
                setLastEnteredPIN(pins.newPIN);
                CancellationHook hook(self);
                // The confirmation continues by itself; a wait ended early
                // does not undo a PIN the key has taken.
                std::function<Panel(Action)> confirmation = flow == PINFlow::create ? &Presenter::pinCreatedPanel
                                                                                    : &Presenter::pinChangedPanel;
                co_await awaitAcknowledgement(false, std::move(confirmation));
                co_return;
            }
            // Ends without an error and without storing a PIN, so a normal return does not prove
            // that a PIN was set.
            case Outcome::Kind::reconnect: co_return;
            case Outcome::Kind::cancelled: throw FidoUI::Error::cancelled();
            case Outcome::Kind::fatal: {
                {
                    CancellationHook hook(self);
                    co_await presentErrorInfo(FidoUI::ErrorInfo(*outcome->error));
                }
                throw FidoUI::Error::webAuthn(*outcome->error);
            }
        }
    }
}
