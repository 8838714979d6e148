/*
 * Runs passkey registrations and authentications one after another, each with its own transport
 * but with a shared panel model, presenter and window. register_ and authenticate wrap the
 * presenter's work in closures and hand them to runCeremony, which queues them behind
 * ceremonyTail_. When its turn comes, withCeremonyWindow creates the transport, shows the window,
 * drives the presenter and clears up. Inside the queue a failure travels as a value, and it is
 * thrown to the caller only at the end.
 */
#include <OrvexSDKKit/passkeys/FidoUI.h>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <OrvexSDKKit/passkeys/ceremony/Presenter.h>
#include <OrvexSDKKit/passkeys/panels/AlertWindow.h>
#include <OrvexSDKKit/passkeys/transport/TransportController.h>
#include <OrvexSDKKit/platform/tasks/Cancellation.h>
#include <OrvexSDKKit/platform/tasks/Executor.h>
#include <OrvexSDKKit/platform/tasks/TaskContext.h>

namespace {

using platform::fido::AuthenticationOptions;
using platform::fido::AuthenticationResponse;
using platform::fido::RegistrationOptions;
using platform::fido::RegistrationResponse;
using platform::fido::WebAuthnOrigin;

// How one queued ceremony ended; the ceremony task itself never fails.
template <class Response>
struct CeremonyOutcome {
    // Exactly one of the two is set once runAfter has finished; runCeremony relies on this when it
    // unwraps the response.
    std::optional<Response> response;
    std::optional<FidoUI::Error> error;
};

// Takes its arguments by value so that the coroutine owns them while it waits. The caller's
// context is the one current when the ceremony was queued; a null one just skips the check for
// cancellation.
template <class Response>
platform::Task<CeremonyOutcome<Response>> runAfter(std::optional<platform::TaskHandle<void>> predecessor,
                                                   std::function<platform::Task<Response>()> operation,
                                                   std::shared_ptr<platform::TaskContext> caller) {
    // The tail never fails: whatever the earlier ceremony did, this one runs.
    if (predecessor) co_await predecessor->value();
    CeremonyOutcome<Response> outcome;
    // A caller that gave up while this ceremony waited its turn (a newer page
    // request replaced it) waits for nothing: the user is never asked to
    // touch the key for it.
    if (caller && caller->isCancelled()) {
        outcome.error = FidoUI::Error::cancelled();
        co_return outcome;
    }
    try {
        // The operation is awaited before emplace runs, so a throw leaves response empty.
        outcome.response.emplace(co_await operation());
    } catch (...) {
        outcome.error = FidoUI::Presenter::ceremonyErrorOf(std::current_exception());
    }
    co_return outcome;
}

// Drops the response type, so that registrations and authentications can share the single
// ceremonyTail_.
template <class Response>
platform::Task<void> completionOf(platform::TaskHandle<CeremonyOutcome<Response>> ceremony) {
    co_await ceremony.value();
}

// Covers the tab and Unicode's space separators, such as the no-break space, but not line breaks.
bool isBlankCharacter(UChar32 character) { return character == U'\t' || u_charType(character) == U_SPACE_SEPARATOR; }

// Works in byte offsets: a tab, a space, "Shop" and a two-byte no-break space make 8 bytes; start
// stops at 2 and end at 6, leaving "Shop". Ill-formed bytes end the trimming and are kept.
std::string trimmedOfBlanks(const std::string& text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t start = 0;
    while (start < length) {
        // A separate cursor, so that start moves only once the character has proved blank.
        std::int32_t next = start;
        UChar32 character;
        U8_NEXT(bytes, next, length, character);
        if (character < 0 || !isBlankCharacter(character)) break;
        start = next;
    }
    std::int32_t end = length;
    while (end > start) {
        std::int32_t previous = end;
        UChar32 character;
        // With start as the lower bound, the walk back stays out of what was already trimmed. A
        // text of blanks only has start at its end and skips this loop.
        U8_PREV(bytes, start, previous, character);
        if (character < 0 || !isBlankCharacter(character)) break;
        end = previous;
    }
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

}  // namespace

// presenter_ is made from model_, so model_ must stay declared before it in the class.
FidoUI::FidoUI(platform::fido::PublicSuffixPredicate isPublicSuffix, TransportFactory transportFactory)
    : isPublicSuffix_(std::move(isPublicSuffix)),
      transportFactory_(std::move(transportFactory)),
      model_(std::make_shared<PanelModel>()),
      presenter_(Presenter::create(model_)),
      alertWindow_(AlertWindow::create()) {}

FidoUI::~FidoUI() = default;

std::shared_ptr<FidoUI> FidoUI::create(platform::fido::PublicSuffixPredicate isPublicSuffix) {
    // Each ceremony gets a controller of its own, not yet started.
    TransportFactory factory = [isPublicSuffix](const WebAuthnOrigin& origin) {
        return std::static_pointer_cast<TransportControllerProtocol>(
            TransportController::create(origin, isPublicSuffix));
    };
    // The factory above captured its own copy of the predicate, so the original can be moved here.
    return create(std::move(isPublicSuffix), std::move(factory));
}

std::shared_ptr<FidoUI> FidoUI::create(platform::fido::PublicSuffixPredicate isPublicSuffix,
                                       TransportFactory transportFactory) {
    // The ceremonies call shared_from_this, which works only for an object owned by a shared_ptr.
    return std::shared_ptr<FidoUI>(new FidoUI(std::move(isPublicSuffix), std::move(transportFactory)));
}

platform::Task<void> FidoUI::cancel() {
    auto self = shared_from_this();
    presenter_->dismiss();
    // The local copy keeps the transport alive through its shutdown, even when withCeremonyWindow
    // resets activeTransport_ meanwhile. With no ceremony running there is nothing to shut down.
    if (auto transport = activeTransport_) co_await transport->shutdown();
}

// Holding the facade weakly keeps a pending cancellation from prolonging its life; once locked, it
// stays alive until cancel has finished.
platform::Task<void> FidoUI::cancelIfAlive(std::weak_ptr<FidoUI> facade) {
    if (auto alive = facade.lock()) co_await alive->cancel();
}

template <class Response>
platform::Task<Response> FidoUI::runCeremony(std::function<platform::Task<Response>()> operation) {
    auto self = shared_from_this();
    // Taking the tail and storing the new one happen without a suspension in
    // between, so ceremonies start in call order.
    auto ceremony = platform::spawn(
        runAfter<Response>(ceremonyTail_, std::move(operation), platform::TaskContext::current()),
        platform::mainExecutor());
    // The new tail ends when this ceremony does, and this ceremony first awaits the old tail. With
    // A, B and C queued, C waits for B, which waits for A.
    ceremonyTail_ = platform::spawn(completionOf<Response>(ceremony), platform::mainExecutor());
    // Declared outside the block so that the outcome outlives the cancellation handler, which is
    // dropped as soon as the wait is over.
    std::optional<CeremonyOutcome<Response>> outcome;
    {
        std::weak_ptr<FidoUI> weak = self;
        // May run on any thread: it only starts a main-thread task.
        platform::TaskCancellationHandler handler(
            [weak] { platform::spawn(cancelIfAlive(weak), platform::mainExecutor()); });
        outcome = co_await ceremony.value();
    }
    if (outcome->error) throw *outcome->error;
    co_return std::move(*outcome->response);
}

template <class Response>
platform::Task<Response> FidoUI::withCeremonyWindow(
    WebAuthnOrigin origin,
    std::function<platform::Task<Response>(std::shared_ptr<TransportControllerProtocol>)> drive) {
    auto self = shared_from_this();
    // Comes before the window is shown, so a factory that throws leaves no window open.
    auto transport = transportFactory_(origin);
    // One slot is enough because runCeremony lets one ceremony run at a time; cancel finds the
    // transport here.
    activeTransport_ = transport;
    alertWindow_->show(model_);
    std::optional<Response> response;
    std::exception_ptr failure;
    try {
        response.emplace(co_await drive(transport));
    } catch (...) {
        // Kept rather than rethrown at once, so that success and failure share the same clearing
        // up below.
        failure = std::current_exception();
    }
    alertWindow_->close();
    activeTransport_.reset();
    if (failure) std::rethrow_exception(failure);
    co_return std::move(*response);
}

platform::Task<RegistrationResponse> FidoUI::register_(RegistrationOptions options, WebAuthnOrigin origin,
                                                       std::optional<std::string> host) {
    auto self = shared_from_this();
    // With no host, a name of blanks only and the id "example.com", the service name is
    // "example.com".
    std::string serviceName = firstNonBlank({host, options.rp.name, options.rp.id});
    // The closures capture by value because a queued ceremony can start long after this call; self
    // keeps the facade alive until then.
    std::function<platform::Task<RegistrationResponse>(std::shared_ptr<TransportControllerProtocol>)> drive =
        [self, options, serviceName](std::shared_ptr<TransportControllerProtocol> transport) {
            auto presenter = self->presenter_;
            Presenter::Attempt<RegistrationResponse> attempt = [presenter, options](ActiveSession session,
                                                                                    Presenter::AttemptContext context) {
                // The options are passed from the capture without being moved out, so the same
                // attempt can be called again.
                return presenter->performRegistration(std::move(session), options, context);
            };
            return presenter->driveCeremony<RegistrationResponse>(
                std::move(transport), PanelModel::Operation::registration, serviceName, std::move(attempt));
        };
    std::function<platform::Task<RegistrationResponse>()> body = [self, origin, drive] {
        return self->withCeremonyWindow<RegistrationResponse>(origin, drive);
    };
    co_return co_await runCeremony<RegistrationResponse>(std::move(body));
}

platform::Task<AuthenticationResponse> FidoUI::authenticate(AuthenticationOptions options, WebAuthnOrigin origin,
                                                            std::optional<std::string> host) {
    auto self = shared_from_this();
    // A request carries no service name of its own, so only the host and the relying party id are
    // candidates.
    std::string serviceName = firstNonBlank({host, options.rpId});
    std::function<platform::Task<AuthenticationResponse>(std::shared_ptr<TransportControllerProtocol>)> drive =
        [self, options, serviceName](std::shared_ptr<TransportControllerProtocol> transport) {
            auto presenter = self->presenter_;
            Presenter::Attempt<AuthenticationResponse> attempt =
                [presenter, options](ActiveSession session, Presenter::AttemptContext context) {
                    return presenter->performAuthentication(std::move(session), options, context);
                };
            return presenter->driveCeremony<AuthenticationResponse>(
                std::move(transport), PanelModel::Operation::authentication, serviceName, std::move(attempt));
        };
    std::function<platform::Task<AuthenticationResponse>()> body = [self, origin, drive] {
        return self->withCeremonyWindow<AuthenticationResponse>(origin, drive);
    };
    co_return co_await runCeremony<AuthenticationResponse>(std::move(body));
}

// Returns the first text that has something left after trimming, in its trimmed form; absent and
// blank ones are passed over, and the result is empty when none remains.
std::string FidoUI::firstNonBlank(const std::vector<std::optional<std::string>>& texts) {
    for (const auto& text : texts) {
        if (!text) continue;
        auto trimmed = trimmedOfBlanks(*text);
        if (!trimmed.empty()) return trimmed;
    }
    return {};
}

// The template's body is in this source file, so other files can link only against the instances
// made here; a further response type would need its own line.
template platform::Task<RegistrationResponse> FidoUI::runCeremony(
    std::function<platform::Task<RegistrationResponse>()>);
template platform::Task<AuthenticationResponse> FidoUI::runCeremony(
    std::function<platform::Task<AuthenticationResponse>()>);
