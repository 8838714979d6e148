/*
 * Posts each operation straight to the shared worker pool, so the queue object holds none of them;
 * its mutex guards only the name and quality of service.
 */
#include <OrvexSDKKit/platform/threads/OperationQueue.h>

#include <boost/asio/post.hpp>

#include <OrvexSDKKit/platform/threads/detail/WorkerPool.h>

namespace platform {

std::string OperationQueue::name() const {
    std::lock_guard lock(mutex_);
    return name_;
}

void OperationQueue::setName(std::string name) {
    std::lock_guard lock(mutex_);
    name_ = std::move(name);
}

QualityOfService OperationQueue::qualityOfService() const {
    std::lock_guard lock(mutex_);
    return qualityOfService_;
}

void OperationQueue::setQualityOfService(QualityOfService qualityOfService) {
    std::lock_guard lock(mutex_);
    qualityOfService_ = qualityOfService;
}

void OperationQueue::addOperation(std::function<void()> block) {
    // Takes no lock, as posting touches neither guarded member.
    boost::asio::post(detail::workerPool(), std::move(block));
}

}  // namespace platform
