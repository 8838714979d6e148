/*
 * Submits work as operations to a backing platform queue. makeOperationQueue runs inside the
 * constructor, so a priority outside the enum's cases stops the program there, before work is
 * added.
 */
#include <OrvexSDKKit/runtime/queues/VXConcurrentOperationQueue.h>

namespace {

std::shared_ptr<platform::OperationQueue> makeOperationQueue(const std::string& name, VXQueueQoS qos) {
    auto queue = std::make_shared<platform::OperationQueue>();
    queue->setName(name);
    queue->setQualityOfService(qualityOfService(qos));
    return queue;
}

}  // namespace

VXConcurrentOperationQueue::VXConcurrentOperationQueue(std::string name, VXQueueQoS qos)
    : VXBackedQueue(std::move(name), qos, makeOperationQueue) {}

void VXConcurrentOperationQueue::addWork(Work work) { operationQueue()->addOperation(std::move(work)); }
