#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <vector>

#include <OrvexSDKKit/passkeys/transport/TransportControllerProtocol.h>
#include <OrvexSDKKit/platform/fido/KeyClient.h>
#include <OrvexSDKKit/platform/tasks/Actor.h>
#include <OrvexSDKKit/platform/tasks/Continuation.h>
#include <OrvexSDKKit/platform/tasks/TaskHandle.h>

// Keeps the connection to a wired security key for one ceremony: looks for a
// key, opens a CTAP2 session, reads its information once, builds a WebAuthn
// client for the page's origin and publishes them; when the key goes away it
// withdraws the session and looks again at once. A failed attempt is tried
// again 0.5 seconds later, on the main run loop's clock, without limit.
class ORVEXSDKKIT_EXPORT FidoUI::TransportController final
    : public FidoUI::TransportControllerProtocol,
      public platform::Actor,
      public std::enable_shared_from_this<FidoUI::TransportController> {
public:
    static constexpr double retryDelaySeconds = 0.5;

    // `keyClient` defaults to the system's; `actorBase` is what the actor's
    // serial executor runs on (the worker threads by default).
    static std::shared_ptr<TransportController> create(platform::fido::WebAuthnOrigin origin,
                                                       platform::fido::PublicSuffixPredicate isPublicSuffix,
                                                       platform::fido::KeyClientPtr keyClient = {},
                                                       platform::ExecutorPtr actorBase = {});

    platform::Task<void> start() override;
    platform::Task<std::optional<ActiveSession>> currentSession() override;
    platform::Task<ActiveSession> waitForSession() override;
    platform::Task<void> shutdown() override;

    // The extensions every client of this controller allows, and no other.
    static const std::set<std::string>& allowedExtensions();

private:
    struct Wired {
        platform::fido::KeyConnectionPtr connection;
        platform::fido::KeySessionPtr session;
        platform::fido::WebAuthnClientPtr client;
        platform::fido::AuthenticatorInfo info;
    };

    TransportController(platform::fido::WebAuthnOrigin origin, platform::fido::PublicSuffixPredicate isPublicSuffix,
                        platform::fido::KeyClientPtr keyClient, platform::ExecutorPtr actorBase);

    static platform::Task<void> runLoopOf(std::weak_ptr<TransportController> controller);
    static platform::Task<void> notifyFromCancellation(std::weak_ptr<TransportController> controller);
    platform::Task<void> runConnectionLoop();
    // One attempt: open, make the session, read the information, publish and
    // wait for the connection to close. Answers false when the loop must end.
    platform::Task<bool> connectOnce();
    platform::Task<void> waitForCurrentChange();
    void notifyCurrentChange();
    ActiveSession activeSession(const Wired& wired) const;

    const platform::fido::WebAuthnOrigin origin_;
    const platform::fido::PublicSuffixPredicate isPublicSuffix_;
    const platform::fido::KeyClientPtr keyClient_;
    std::optional<Wired> current_;
    std::vector<platform::Continuation<void>> currentChangeWaiters_;
    bool isShutdown_ = false;
    std::optional<platform::TaskHandle<void>> loopTask_;
};
