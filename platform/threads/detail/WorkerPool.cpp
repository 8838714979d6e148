#include <OrvexSDKKit/platform/threads/detail/WorkerPool.h>

#include <algorithm>
#include <thread>

namespace platform::detail {

boost::asio::thread_pool& workerPool() {
    // A few more threads than cores would be idle most of the time; a floor
    // keeps concurrent queues concurrent on small machines.
    static auto& pool = *new boost::asio::thread_pool(std::max<std::size_t>(4, std::thread::hardware_concurrency()));
    return pool;
}

}  // namespace platform::detail
