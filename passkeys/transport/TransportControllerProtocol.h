#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <optional>

#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/passkeys/transport/ActiveSession.h>
#include <OrvexSDKKit/platform/tasks/Task.h>

// How a ceremony holds its key transport.
class ORVEXSDKKIT_EXPORT FidoUI::TransportControllerProtocol {
public:
    virtual ~TransportControllerProtocol() = default;

    // Starts looking for a key; a second call does nothing.
    virtual platform::Task<void> start() = 0;
    // The published session, or nothing while no key is ready.
    virtual platform::Task<std::optional<ActiveSession>> currentSession() = 0;
    // The published session, waiting for one when there is none; fails only
    // with FidoUI::Error::cancelled (the calling task cancelled, or shut down).
    virtual platform::Task<ActiveSession> waitForSession() = 0;
    // Stops looking, withdraws the session and closes its connection; every
    // waiter fails with cancelled, now and later.
    virtual platform::Task<void> shutdown() = 0;
};
