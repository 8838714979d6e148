/*
 * Runs one background loop that connects to a key, publishes the result in current_ and wakes
 * whoever waits for it. start() spawns the loop, connectOnce() carries one connection from opening
 * to closing, and waitForSession() parks callers until there is a session or a reason to give up.
 * These coroutines share current_, the waiter list and isShutdown_ inside the actor, and must test
 * them again after a suspension. The running loop holds a strong reference to the controller, so
 * its owner has to call shutdown(); dropping the pointer does not stop it.
 */
#include <OrvexSDKKit/passkeys/transport/TransportController.h>

#include <OrvexSDKKit/passkeys/ceremony/FidoUIError.h>
#include <OrvexSDKKit/platform/tasks/Cancellation.h>
#include <OrvexSDKKit/platform/tasks/Sleep.h>

namespace {

bool isCancellationError(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const platform::CancellationError&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

std::shared_ptr<FidoUI::TransportController> FidoUI::TransportController::create(
    platform::fido::WebAuthnOrigin origin, platform::fido::PublicSuffixPredicate isPublicSuffix,
    platform::fido::KeyClientPtr keyClient, platform::ExecutorPtr actorBase) {
    // make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<TransportController>(new TransportController(std::move(origin), std::move(isPublicSuffix),
                                                                        std::move(keyClient), std::move(actorBase)));
}

FidoUI::TransportController::TransportController(platform::fido::WebAuthnOrigin origin,
                                                 platform::fido::PublicSuffixPredicate isPublicSuffix,
                                                 platform::fido::KeyClientPtr keyClient,
                                                 platform::ExecutorPtr actorBase)
    : Actor(std::move(actorBase)),
      origin_(std::move(origin)),
      isPublicSuffix_(std::move(isPublicSuffix)),
      keyClient_(keyClient ? std::move(keyClient) : platform::fido::KeyClient::system()) {}

const std::set<std::string>& FidoUI::TransportController::allowedExtensions() {
    // Allocated once and never freed, so the reference stays valid even while other statics are
    // destroyed at exit.
    static const auto& extensions = *new std::set<std::string>{"prf",       "credProtect", "credBlob",
                                                               "credProps", "largeBlob",   "minPinLength"};
    return extensions;
}

platform::Task<void> FidoUI::TransportController::start() {
    co_await enter();
    if (loopTask_) co_return;
    // The loop is handed a weak pointer, so a spawned task that has not begun does not keep the
    // controller alive.
    loopTask_.emplace(platform::spawn(runLoopOf(weak_from_this()), actorExecutor()));
}

platform::Task<void> FidoUI::TransportController::runLoopOf(std::weak_ptr<TransportController> controller) {
    // The loop keeps its controller for as long as it runs, and no longer.
    auto self = controller.lock();
    if (!self) co_return;
    co_await self->runConnectionLoop();
}

// The result of each attempt steers the loop: false or a cancellation ends it, true tries again at
// once, and other failures wait first. Three failed attempts in a row therefore add 3 times 0.5,
// or 1.5 seconds, of waiting. The failure is kept in a variable because co_await is not allowed
// inside a catch handler.
platform::Task<void> FidoUI::TransportController::runConnectionLoop() {
    co_await enter();
    while (!platform::isTaskCancelled()) {
        std::exception_ptr failure;
        bool goOn = true;
        try {
            goOn = co_await connectOnce();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!goOn) co_return;
        // The key went away: look for it again at once.
        if (!failure) continue;
        if (isCancellationError(failure)) co_return;
        try {
            co_await platform::sleep(retryDelaySeconds);
        } catch (const platform::CancellationError&) {
            // Cut short by shutdown(); the loop's test below ends it.
        }
    }
}

platform::Task<bool> FidoUI::TransportController::connectOnce() {
    auto connection = co_await keyClient_->openConnection();
    platform::fido::KeySessionPtr session;
    platform::fido::AuthenticatorInfo info;
    std::exception_ptr failure;
    try {
        session = co_await keyClient_->makeSession(connection);
        info = co_await session->getInfo();
    } catch (...) {
        failure = std::current_exception();
    }
    // Closes the connection before passing the failure on, so the loop does not retry with the old
    // one still open.
    if (failure) {
        session.reset();
        co_await connection->close();
        std::rethrow_exception(failure);
    }
    // shutdown() can run while the awaits above are suspended; it then finds current_ empty and
    // has no connection to close, so this attempt closes its own.
    if (isShutdown_ || platform::isTaskCancelled()) {
        // A key that became ready after shutdown() is never published.
        co_await connection->close();
        co_return false;
    }
    auto client = keyClient_->makeWebAuthnClient(session, origin_, {}, allowedExtensions(), isPublicSuffix_);
    current_ = Wired{connection, session, client, info};
    notifyCurrentChange();

    co_await connection->waitUntilClosed();

    current_.reset();
    notifyCurrentChange();
    co_return !platform::isTaskCancelled();
}

platform::Task<std::optional<FidoUI::ActiveSession>> FidoUI::TransportController::currentSession() {
    co_await enter();
    if (!current_) co_return std::nullopt;
    co_return activeSession(*current_);
}

platform::Task<FidoUI::ActiveSession> FidoUI::TransportController::waitForSession() {
    auto self = shared_from_this();
    co_await enter();
    // Being woken does not say why: waiters are resumed on publishing, withdrawal, cancellation
    // and shutdown alike, so everything is tested anew. If one of three waiters is cancelled, all
    // three wake, one throws and the other two park again.
    while (true) {
        if (platform::isTaskCancelled() || isShutdown_) throw Error::cancelled();
        if (current_) co_return activeSession(*current_);
        bool abandoned = false;
        try {
            co_await waitForCurrentChange();
        } catch (const platform::CancellationError&) {
            abandoned = true;
        }
        if (abandoned) throw Error::cancelled();
    }
}

platform::Task<void> FidoUI::TransportController::waitForCurrentChange() {
    // The handler may run on any thread at any time, so it touches nothing of
    // the controller: it starts a task that wakes every waiter from inside the
    // actor, which can only run once this waiter has suspended.
    std::weak_ptr<TransportController> weak = weak_from_this();
    platform::ExecutorPtr executor = actorExecutor();
    platform::TaskCancellationHandler onCancel(
        [weak, executor] { platform::spawn(notifyFromCancellation(weak), executor); });
    auto park = [this](platform::Continuation<void> waiter) { currentChangeWaiters_.push_back(std::move(waiter)); };
    co_await platform::withCheckedContinuation<void>(park);
}

platform::Task<void> FidoUI::TransportController::notifyFromCancellation(std::weak_ptr<TransportController> weak) {
    auto self = weak.lock();
    if (!self) co_return;
    co_await self->enter();
    self->notifyCurrentChange();
}

void FidoUI::TransportController::notifyCurrentChange() {
    // Emptied first: a waiter that suspends again while these are resumed is
    // not woken by this round, and none is resumed twice.
    auto waiters = std::exchange(currentChangeWaiters_, {});
    for (auto& waiter : waiters) waiter.resume();
}

platform::Task<void> FidoUI::TransportController::shutdown() {
    co_await enter();
    // Set before the waiters are woken, so they find it and fail rather than park again.
    isShutdown_ = true;
    if (loopTask_) {
        loopTask_->cancel();
        loopTask_.reset();
    }
    // Taken out of current_ before the wake-up and the wait for closing, so no caller is handed a
    // session whose connection is being closed.
    auto wired = std::exchange(current_, std::nullopt);
    notifyCurrentChange();
    if (wired) co_await wired->connection->close();
}

FidoUI::ActiveSession FidoUI::TransportController::activeSession(const Wired& wired) const {
    return ActiveSession::derive(wired.client, wired.info, wired.session);
}
