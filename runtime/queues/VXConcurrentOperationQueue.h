#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/threads/OperationQueue.h>
#include <OrvexSDKKit/runtime/queues/VXQueueBase.h>

// Runs each work item as one operation of an operation queue named after the
// queue and given its quality of service; the operation queue's other
// settings are the platform's defaults.
class ORVEXSDKKIT_EXPORT VXConcurrentOperationQueue : public VXBackedQueue<platform::OperationQueue> {
public:
    explicit VXConcurrentOperationQueue(std::string name = "", VXQueueQoS qos = VXQueueQoS::default_);

    std::shared_ptr<platform::OperationQueue> operationQueue() const { return backing(); }
    void setOperationQueue(std::shared_ptr<platform::OperationQueue> queue) { setBacking(std::move(queue)); }

    void addWork(Work work) override;
};
