#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/threads/Thread.h>
#include <OrvexSDKKit/runtime/queues/VXQueueBase.h>

// Runs every work item on a new thread of its own, named after the queue and
// given its quality of service. There is no limit on the number of threads
// and no reuse; a thread whose queue has gone simply ends after its work.
class ORVEXSDKKIT_EXPORT VXConcurrentThreadQueue : public VXQueueBase {
public:
    explicit VXConcurrentThreadQueue(std::string name = "", VXQueueQoS qos = VXQueueQoS::default_);

    // A priority outside the five cases stops the program here.
    void addWork(Work work) override;

    // The threads running this queue's items now.
    std::vector<std::shared_ptr<platform::Thread>> threads() const;

private:
    void removeThread(const platform::Thread* thread);

    // Held only for one append or removal, never while work runs.
    mutable std::mutex threadsLock_;
    std::vector<std::shared_ptr<platform::Thread>> threads_;
};
