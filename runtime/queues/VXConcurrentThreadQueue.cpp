/*
 * Starts one thread per work item and lists it until the work returns, when the thread takes
 * itself off the list through a weak reference to the queue.
 */
#include <OrvexSDKKit/runtime/queues/VXConcurrentThreadQueue.h>

#include <algorithm>

VXConcurrentThreadQueue::VXConcurrentThreadQueue(std::string name, VXQueueQoS qos)
    : VXQueueBase(std::move(name), qos) {}

void VXConcurrentThreadQueue::addWork(Work work) {
    // The thread holds the queue only weakly: a queue released while its
    // items run is not kept alive by them.
    std::weak_ptr<platform::Object> queue = weak_from_this();
    auto thread = std::make_shared<platform::Thread>([queue, work = std::move(work)] {
        work();
        if (auto owner = std::static_pointer_cast<VXConcurrentThreadQueue>(queue.lock())) {
            owner->removeThread(platform::Thread::current().get());
        }
    });
    thread->setName(name());
    thread->setQualityOfService(qualityOfService(queueQoS()));
    {
        // The thread is listed before it starts. Otherwise a short item could finish and look for
        // its entry before it was added, and the entry would then stay for good.
        std::lock_guard lock(threadsLock_);
        threads_.push_back(thread);
    }
    thread->start();
}

std::vector<std::shared_ptr<platform::Thread>> VXConcurrentThreadQueue::threads() const {
    std::lock_guard lock(threadsLock_);
    // Returns a snapshot; threads in it may have finished since.
    return threads_;
}

void VXConcurrentThreadQueue::removeThread(const platform::Thread* thread) {
    std::lock_guard lock(threadsLock_);
    std::erase_if(threads_, [thread](const auto& entry) { return entry.get() == thread; });
}
