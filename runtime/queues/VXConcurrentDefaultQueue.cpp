/*
 * Forwards each work item to a replaceable backing queue; makeThreadQueue supplies it at
 * construction and again whenever the backing is set to null.
 */
#include <OrvexSDKKit/runtime/queues/VXConcurrentDefaultQueue.h>

#include <OrvexSDKKit/runtime/queues/VXConcurrentThreadQueue.h>

namespace {

std::shared_ptr<VXQueue> makeThreadQueue(const std::string& name, VXQueueQoS qos) {
    return std::make_shared<VXConcurrentThreadQueue>(name, qos);
}

}  // namespace

VXConcurrentDefaultQueue::VXConcurrentDefaultQueue(std::string name, VXQueueQoS qos)
    : VXBackedQueue(std::move(name), qos, makeThreadQueue) {}

void VXConcurrentDefaultQueue::addWork(Work work) {
    actualQueue()->addWork([work = std::move(work)] { work(); });
}
