#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/runtime/queues/VXQueueBase.h>

// Hands every work item to another queue, at first a new
// VXConcurrentThreadQueue with the same name and priority.
class ORVEXSDKKIT_EXPORT VXConcurrentDefaultQueue : public VXBackedQueue<VXQueue> {
public:
    explicit VXConcurrentDefaultQueue(std::string name = "", VXQueueQoS qos = VXQueueQoS::default_);

    std::shared_ptr<VXQueue> actualQueue() const { return backing(); }
    void setActualQueue(std::shared_ptr<VXQueue> queue) { setBacking(std::move(queue)); }

    void addWork(Work work) override;
};
