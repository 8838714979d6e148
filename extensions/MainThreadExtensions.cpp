/*
 * Hands work to the main thread and blocks the caller until it has run. Off the main thread, the
 * work is posted to the main run loop, and a shared record brings back its completion and any
 * exception. Waking a run loop can go the same way or run directly.
 */
#include <OrvexSDKKit/extensions/MainThreadExtensions.h>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

void vx_syncOnMain(const std::function<void()>& work) {
    // Posting and then waiting here would block the very thread that has to run the item.
    if (platform::RunLoop::isMainThread()) {
        work();
        return;
    }
    // Shared with the posted item, which outlives this call only if the main
    // loop is torn down with the item still queued.
    struct Rendezvous {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        std::exception_ptr failure;
    };
    auto rendezvous = std::make_shared<Rendezvous>();
    // The work can be captured by reference because the caller waits until it has run.
    platform::RunLoop::main().post([rendezvous, &work] {
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard lock(rendezvous->mutex);
        rendezvous->failure = failure;
        rendezvous->done = true;
        rendezvous->finished.notify_all();
    });
    std::unique_lock lock(rendezvous->mutex);
    // The predicate covers spurious wake-ups and work that finished before the wait began.
    rendezvous->finished.wait(lock, [&] { return rendezvous->done; });
    if (rendezvous->failure) std::rethrow_exception(rendezvous->failure);
}

void vx_executeSynchronouslyOnMainThread(const std::function<void()>& work) { vx_syncOnMain(work); }

void vx_tickleOnMainThread(platform::RunLoop& runLoop, bool onMainThread) {
    if (onMainThread)
        vx_syncOnMain([&runLoop] { VXNSRunLoop::_vx_tickle(runLoop); });
    else
        VXNSRunLoop::_vx_tickle(runLoop);
}

void VXNSRunLoop::_vx_tickle(platform::RunLoop& runLoop) { runLoop.wakeUp(); }
