#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <vector>

#include <OrvexSDKKit/platform/threads/DispatchQueue.h>

namespace {

using platform::DispatchQueue;

// The first item holds the queue until every other item has been added, so
// that a queue which let items overlap would have the shared workers run the
// later ones first.
TEST(DispatchQueue, SerialQueueRunsItsItemsOneAtATimeInTheOrderAdded) {
    constexpr int count = 200;
    DispatchQueue queue("tests.serial", platform::DispatchQoS::userInitiated, DispatchQueue::Attributes::serial);
    std::promise<void> allAdded;
    auto added = allAdded.get_future().share();
    std::promise<void> allRun;
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    for (int i = 0; i < count; ++i) {
        queue.async([&, i, added] {
            int now = ++running;
            for (int most = mostAtOnce; now > most && !mostAtOnce.compare_exchange_weak(most, now);) {
            }
            if (i == 0) added.wait();
            bool last;
            {
                std::lock_guard lock(mutex);
                order.push_back(i);
                last = order.size() == count;
            }
            --running;
            if (last) allRun.set_value();
        });
    }
    allAdded.set_value();
    ASSERT_EQ(allRun.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(mostAtOnce, 1);
    std::vector<int> expected(count);
    for (int i = 0; i < count; ++i) expected[i] = i;
    std::lock_guard lock(mutex);
    EXPECT_EQ(order, expected);
}

}  // namespace
