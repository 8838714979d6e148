#pragma once

#include <boost/asio/thread_pool.hpp>

namespace platform::detail {

// The threads that run dispatch and operation queue work, shared by the whole
// process. Created on first use and never destroyed, so that work submitted
// late in the process still has somewhere to run.
boost::asio::thread_pool& workerPool();

}  // namespace platform::detail
