/*
 * Carries out a single attempt at registering or authenticating and shows the panels for its
 * progress. performRegistration and performAuthentication wrap the client's call and pass it to
 * runAttempt, which awaits its result, shows errors the user may retry and throws the rest to the
 * ceremony loop. The show methods change the model's panel only when needed, and honour
 * submittingForm so that a sent PIN form stays visible while the key works. Authentication adds a
 * picker when several credentials answer.
 */
#include <OrvexSDKKit/passkeys/ceremony/Presenter.h>

#include <OrvexSDKKit/platform/tasks/TaskHandle.h>

namespace {

using Presenter = FidoUI::Presenter;
using platform::fido::KeyClientError;
using Kind = KeyClientError::Kind;

// The attempt loop recovers from these on its own, with panels of its own.
bool isRecoverable(Kind kind) {
    switch (kind) {
        case Kind::pinRejected:
        case Kind::uvRejected:
        case Kind::uvBlocked:
        case Kind::pinNotSet:
        case Kind::forcePinChange:
        case Kind::authenticatorNotAvailable: return true;
        default: return false;
    }
}

// After these errors the panel is still shown, but runAttempt gives up even if the user asks to
// retry.
bool locksTheKey(Kind kind) { return kind == Kind::pinBlocked || kind == Kind::pinAuthBlocked; }

// A button press returns at once: the client's action runs in a task of its own.
void startAction(const platform::fido::CeremonyAction& action) {
    if (action) platform::spawn(action(), platform::mainExecutor());
}

}  // namespace

void Presenter::showTouch(const platform::fido::CeremonyAction& cancel) {
    // Both tests are needed: a touch panel in a hidden window must still be shown again. A
    // repeated request leaves the visible panel alone, along with the cancel action it was built
    // with.
    if (model_->panel->kind() == PanelKind::touch && model_->isPresented.get()) return;
    if (model_->submittingForm.get()) model_->submittingForm = std::nullopt;
    std::weak_ptr<Presenter> weak = weak_from_this();
    // Cancel starts the client's action and hides the window without waiting for it to finish.
    model_->panel = Panel::Touch{[weak, cancel] {
        startAction(cancel);
        hideWindow(weak);
    }};
    if (!model_->isPresented.get()) model_->isPresented = true;
}

void Presenter::showFingerprint(const platform::fido::CeremonyAction& cancel,
                                const std::optional<platform::fido::CeremonyAction>& usePIN) {
    if (model_->panel->kind() == PanelKind::fingerprint && model_->isPresented.get()) return;
    if (model_->submittingForm.get()) model_->submittingForm = std::nullopt;
    std::weak_ptr<Presenter> weak = weak_from_this();
    std::optional<Action> onUsePIN;
    // Without a usePIN action the panel gets none. Using it leaves the window up, unlike cancel,
    // because the ceremony goes on.
    if (usePIN) onUsePIN = [action = *usePIN] { startAction(action); };
    model_->panel = Panel::Fingerprint{[weak, cancel] {
                                           startAction(cancel);
                                           hideWindow(weak);
                                       },
                                       std::move(onUsePIN)};
    if (!model_->isPresented.get()) model_->isPresented = true;
}

void Presenter::showProcessing() {
    // A submitted form stays on screen, busy, until its answer is known.
    if (model_->submittingForm.get()) return;
    if (model_->panel->kind() == PanelKind::processing && model_->isPresented.get()) return;
    model_->panel = Panel::Processing{};
    if (!model_->isPresented.get()) model_->isPresented = true;
}

// Returns an accepted result or throws a FidoUI::Error. Recoverable errors and cancellations leave
// at once for driveCeremony; others are shown first, and a retry repeats the call within this same
// attempt.
template <class Result>
platform::Task<Result> Presenter::runAttempt(StreamCall<Result> call, Rejection<Result> rejection,
                                             AttemptContext context) {
    auto self = shared_from_this();
    // Built once: every call of this attempt asks for the PIN the same way.
    const auto authorization = authorizationFor(context);
    while (true) {
        std::optional<FidoUI::Error> failure;
        try {
            Result result = co_await iterate(call(authorization));
            // A call can succeed with a result the ceremony cannot use. The optional rejection
            // turns it into an error that takes the same path as a thrown one.
            auto rejected = rejection ? rejection(result) : std::nullopt;
            if (!rejected) co_return result;
            failure = FidoUI::Error::webAuthn(std::move(*rejected));
        } catch (const FidoUI::Error& error) {
            failure = error;
        }
        const auto& clientError = failure->clientError();
        if (failure->isCancelled() || isRecoverable(clientError->kind())) {
            // Worked out before dismiss(), while the panel is still the one the user answered. The
            // cancellation test comes first because a cancelled failure need not hold a client
            // error.
            const bool spentPrompt = !failure->isCancelled() && clientError->kind() == Kind::pinRejected &&
                                     model_->panel->kind() == PanelKind::pin;
            dismiss();
            // The prompt of the rejected PIN stays on screen until the next
            // one replaces it: busy, so that it takes nothing it would drop.
            if (spentPrompt) model_->submittingForm = PanelKind::pin;
            throw *failure;
        }
        const auto retry = co_await presentError(*clientError);
        // Only an explicit true goes round again: false, no answer or a locked key dismisses the
        // panel and throws the error just shown.
        if (locksTheKey(clientError->kind()) || retry != true) {
            dismiss();
            throw *failure;
        }
    }
}

platform::Task<platform::fido::RegistrationResponse> Presenter::performRegistration(
    ActiveSession session, platform::fido::RegistrationOptions options, AttemptContext context) {
    auto self = shared_from_this();
    auto client = session.client;
    StreamCall<platform::fido::RegistrationResponse> call =
        [client, options](platform::fido::CeremonyAuthorization authorization) {
            return client->makeCredential(options, std::move(authorization));
        };
    auto response = co_await runAttempt<platform::fido::RegistrationResponse>(std::move(call), nullptr, context);
    dismiss();
    co_return response;
}

// A user with a display name but no name keeps "Unknown" as the name and still gets the display
// name.
FidoUI::PanelModel::Credential Presenter::credentialOf(const platform::fido::AuthenticationResponse& response) {
    PanelModel::Credential credential;
    credential.id = response.credentialId;
    // Not localised: the key gave no name to show.
    credential.name = "Unknown";
    if (response.user) {
        if (response.user->name) credential.name = *response.user->name;
        credential.displayName = response.user->displayName;
    }
    return credential;
}

platform::Task<platform::fido::AuthenticationResponse> Presenter::performAuthentication(
    ActiveSession session, platform::fido::AuthenticationOptions options, AttemptContext context) {
    using Responses = std::vector<platform::fido::AuthenticationResponse>;
    auto self = shared_from_this();
    auto client = session.client;
    StreamCall<Responses> call = [client, options](platform::fido::CeremonyAuthorization authorization) {
        return client->getAssertion(options, std::move(authorization));
    };
    // An empty picker would leave the user nothing to choose: no credential
    // is the no-credentials error.
    Rejection<Responses> rejection = [](const Responses& responses) -> std::optional<KeyClientError> {
        if (responses.empty()) return KeyClientError(Kind::noCredentials);
        return std::nullopt;
    };
    Responses responses = co_await runAttempt<Responses>(std::move(call), std::move(rejection), context);
    // A single response needs no choice. None cannot reach this point, since the rejection above
    // turned an empty list into an error.
    if (responses.size() == 1) {
        dismiss();
        co_return std::move(responses.front());
    }

    std::vector<PanelModel::Credential> credentials;
    credentials.reserve(responses.size());
    // Filled in the order of responses, so an index picked in the panel also selects the matching
    // response.
    for (const auto& response : responses) credentials.push_back(credentialOf(response));
    std::optional<std::size_t> chosen;
    {
        CancellationHook hook(self);
        std::weak_ptr<Presenter> weak = self;
        auto build = [&](Resume<std::size_t> resume) {
            return Panel::CredentialPicker{std::move(credentials),
                                           [weak, resume](std::size_t index) {
                                               hideWindow(weak);
                                               resume(index);
                                           },
                                           [weak, resume] {
                                               hideWindow(weak);
                                               resume(std::nullopt);
                                           }};
        };
        chosen = co_await awaitPanel<std::size_t>(build);
    }
    dismiss();
    // Closing the picker leaves chosen empty and counts as cancelling. The range check guards the
    // access below: with 3 responses, index 2 is returned and 3 is treated as cancelled.
    if (!chosen || *chosen >= responses.size()) throw FidoUI::Error::cancelled();
    co_return std::move(responses[*chosen]);
}
