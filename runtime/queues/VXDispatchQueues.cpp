/*
 * Creates concurrent and serial dispatch queues and submits work to them asynchronously. Both
 * classes share addWork and differ only in the attribute given to makeDispatchQueue.
 */
#include <OrvexSDKKit/runtime/queues/VXDispatchQueues.h>

namespace {

// The attribute is a template argument because the base class takes a plain function pointer with
// only a name and a priority, leaving no room to pass it at run time.
template <platform::DispatchQueue::Attributes attributes>
std::shared_ptr<platform::DispatchQueue> makeDispatchQueue(const std::string& name, VXQueueQoS qos) {
    return std::make_shared<platform::DispatchQueue>(name, dispatchQoS(qos), attributes,
                                                     platform::DispatchQueue::AutoreleaseFrequency::workItem);
}

}  // namespace

void VXDispatchQueueBackedQueue::addWork(Work work) { dispatchQueue()->async(std::move(work)); }

VXConcurrentDispatchQueue::VXConcurrentDispatchQueue(std::string name, VXQueueQoS qos)
    : VXDispatchQueueBackedQueue(std::move(name), qos,
                                 makeDispatchQueue<platform::DispatchQueue::Attributes::concurrent>) {}

VXSerialDispatchQueue::VXSerialDispatchQueue(std::string name, VXQueueQoS qos)
    : VXDispatchQueueBackedQueue(std::move(name), qos, makeDispatchQueue<platform::DispatchQueue::Attributes::serial>) {
}
