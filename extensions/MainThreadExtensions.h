#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <type_traits>

#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/threads/Semaphore.h>

// Runs the work on the main thread and returns when it has run: at once when
// the caller is the main thread, else through the main run loop, which the
// main thread must be driving. An exception the work throws reaches the
// caller. A caller on another thread must not hold what the main thread
// needs, or both wait for ever.
ORVEXSDKKIT_EXPORT void vx_syncOnMain(const std::function<void()>& work);
// The host's form of vx_syncOnMain.
ORVEXSDKKIT_EXPORT void vx_executeSynchronouslyOnMainThread(const std::function<void()>& work);

// Runs the work between a wait on the semaphore and a signal, also when the
// work throws; gives the work's result. A semaphore of value 1 makes it a
// mutual-exclusion section.
template <class Work>
auto vx_with(platform::Semaphore& semaphore, Work&& work) -> std::invoke_result_t<Work&> {
    semaphore.wait();
    struct Signal {
        platform::Semaphore& semaphore;
        ~Signal() { semaphore.signal(); }
    } signal{semaphore};
    return work();
}

// Wakes the run loop when it waits for input, by sending it an input event;
// the event is consumed by the loop's next pass. With `onMainThread` the step
// runs on the main thread and the caller waits for it.
ORVEXSDKKIT_EXPORT void vx_tickleOnMainThread(platform::RunLoop& runLoop, bool onMainThread);
namespace VXNSRunLoop {
// The tickle's own step, performed on the calling thread.
ORVEXSDKKIT_EXPORT void _vx_tickle(platform::RunLoop& runLoop);
}  // namespace VXNSRunLoop
