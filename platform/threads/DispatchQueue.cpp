/*
 * Queues work on the shared worker pool: a serial queue posts through its own strand, which keeps
 * items in order and apart, while a concurrent queue posts straight to the pool.
 */
#include <OrvexSDKKit/platform/threads/DispatchQueue.h>

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include <OrvexSDKKit/platform/threads/detail/WorkerPool.h>

namespace platform {

struct DispatchQueue::Strand {
    boost::asio::strand<boost::asio::thread_pool::executor_type> executor;
};

DispatchQueue::DispatchQueue(std::string label, DispatchQoS qos, Attributes attributes,
                             AutoreleaseFrequency autoreleaseFrequency)
    : label_(std::move(label)), qos_(qos), attributes_(attributes), autoreleaseFrequency_(autoreleaseFrequency) {
    if (attributes_ == Attributes::serial) {
        strand_ = std::make_unique<Strand>(Strand{boost::asio::make_strand(detail::workerPool().get_executor())});
    }
}

// Defined here because destroying the unique_ptr needs the complete Strand type, which the header
// only declares.
DispatchQueue::~DispatchQueue() = default;

void DispatchQueue::async(std::function<void()> work) {
    // A strand's handlers keep its state alive, so submitted work outlives the
    // queue object.
    if (strand_) {
        boost::asio::post(strand_->executor, std::move(work));
    } else {
        boost::asio::post(detail::workerPool(), std::move(work));
    }
}

}  // namespace platform
