#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/threads/DispatchQueue.h>
#include <OrvexSDKKit/runtime/queues/VXQueueBase.h>

// A queue that runs its work on a dispatch queue, labelled with the queue's
// name and given its priority class, one pool per work item.
class ORVEXSDKKIT_EXPORT VXDispatchQueueBackedQueue : public VXBackedQueue<platform::DispatchQueue> {
public:
    std::shared_ptr<platform::DispatchQueue> dispatchQueue() const { return backing(); }
    void setDispatchQueue(std::shared_ptr<platform::DispatchQueue> queue) { setBacking(std::move(queue)); }

    void addWork(Work work) override;

protected:
    using VXBackedQueue::VXBackedQueue;
};

// Runs work on a concurrent dispatch queue: items may overlap, in no given
// order.
class ORVEXSDKKIT_EXPORT VXConcurrentDispatchQueue : public VXDispatchQueueBackedQueue {
public:
    explicit VXConcurrentDispatchQueue(std::string name = "", VXQueueQoS qos = VXQueueQoS::default_);
};

// Runs work on a serial dispatch queue: one item at a time, in the order
// added.
class ORVEXSDKKIT_EXPORT VXSerialDispatchQueue : public VXDispatchQueueBackedQueue {
public:
    explicit VXSerialDispatchQueue(std::string name = "", VXQueueQoS qos = VXQueueQoS::default_);
};
