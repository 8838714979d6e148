/*
 * Tests the five queue classes behind the VXQueue interface, where they agree by running one test
 * body over a table of factories, and where they differ in tests of their own. Work usually runs
 * on other threads, so items signal a Countdown and the test waits on it before it reads what they
 * wrote. Items mostly capture the test's locals by reference, which makes those waits necessary
 * for lifetime as well as for order. The differences covered are serial order, one thread per
 * item, replaced backing queues and the point where an unknown priority stops the process.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <OrvexSDKKit/runtime/queues/VXConcurrentDefaultQueue.h>
#include <OrvexSDKKit/runtime/queues/VXConcurrentOperationQueue.h>
#include <OrvexSDKKit/runtime/queues/VXConcurrentThreadQueue.h>
#include <OrvexSDKKit/runtime/queues/VXDispatchQueues.h>
#include "runtime/Waiting.h"

using runtimetests::Countdown;

namespace {

struct QoSCase {
    VXQueueQoS qos;
    std::uint64_t raw;
    platform::DispatchQoS dispatch;
    // Signed, unlike raw, because the default class is -1 here. It is the one row in the table
    // below where the two numberings differ.
    std::int64_t qualityOfServiceRaw;
};

TEST(VXQueueQoS, RawValuesAndBothConversions) {
    const QoSCase cases[] = {
        {VXQueueQoS::background, 9, platform::DispatchQoS::background, 9},
        {VXQueueQoS::utility, 17, platform::DispatchQoS::utility, 17},
        {VXQueueQoS::default_, 21, platform::DispatchQoS::default_, -1},
        {VXQueueQoS::userInitiated, 25, platform::DispatchQoS::userInitiated, 25},
        {VXQueueQoS::userInteractive, 33, platform::DispatchQoS::userInteractive, 33},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(rawValue(c.qos), c.raw);
        // Together with the check above this proves the round trip, for example utility to 17 and
        // back.
        EXPECT_EQ(VXQueueQoSFromRawValue(c.raw), c.qos);
        EXPECT_EQ(dispatchQoS(c.qos), c.dispatch);
        EXPECT_EQ(static_cast<std::int64_t>(qualityOfService(c.qos)), c.qualityOfServiceRaw);
    }
}

TEST(VXQueueQoS, OtherRawValuesGiveNothing) {
    // The values lie below, between and above the known ones: a number must match exactly and is
    // not rounded to a neighbour.
    for (std::uint64_t raw : {0, 10, 13, 29, 34}) EXPECT_EQ(VXQueueQoSFromRawValue(raw), std::nullopt) << raw;
}

// The five queues, made in each of their three ways.
struct QueueKind {
    const char* name;
    std::function<std::shared_ptr<VXQueue>()> makeDefault;
    std::function<std::shared_ptr<VXQueue>(const std::string&)> makeNamed;
    std::function<std::shared_ptr<VXQueue>(const std::string&, VXQueueQoS)> make;
};

// Wraps the three constructors of Q as functions that return the base type. A queue class lacking
// one of them does not compile here.
template <class Q>
QueueKind kind(const char* name) {
    return {name, [] { return std::make_shared<Q>(); }, [](const std::string& n) { return std::make_shared<Q>(n); },
            [](const std::string& n, VXQueueQoS q) { return std::make_shared<Q>(n, q); }};
}

const std::vector<QueueKind>& allKinds() {
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    static const std::vector<QueueKind> kinds = {
        kind<VXConcurrentDispatchQueue>("concurrent dispatch"), kind<VXSerialDispatchQueue>("serial dispatch"),
        kind<VXConcurrentOperationQueue>("operation"), kind<VXConcurrentThreadQueue>("thread"),
        kind<VXConcurrentDefaultQueue>("default")};
    return kinds;
}

TEST(VXQueues, InitialisersKeepNameAndPriority) {
    for (const auto& k : allKinds()) {
        SCOPED_TRACE(k.name);
        auto plain = k.makeDefault();
        EXPECT_EQ(plain->name(), "");
        // qos() gives the raw number and not the enum; 21 is default_, used when no priority is
        // passed.
        EXPECT_EQ(plain->qos(), 21u);
        auto named = k.makeNamed("com.example.work");
        EXPECT_EQ(named->name(), "com.example.work");
        EXPECT_EQ(named->qos(), 21u);
        auto both = k.make("com.example.work", VXQueueQoS::utility);
        EXPECT_EQ(both->name(), "com.example.work");
        EXPECT_EQ(both->qos(), 17u);
    }
}

TEST(VXQueuesConcurrency, EveryQueueRunsEachItemOnce) {
    for (const auto& k : allKinds()) {
        SCOPED_TRACE(k.name);
        auto queue = k.make("vx.once", VXQueueQoS::background);
        std::atomic<int> runs{0};
        Countdown done(3);
        for (int i = 0; i < 3; ++i) {
            queue->addWork([&] {
                // Counted before the signal, so the total is complete once the wait returns.
                ++runs;
                done.countDown();
            });
        }
        ASSERT_TRUE(done.wait());
        EXPECT_EQ(runs, 3);
    }
}

TEST(VXQueuesConcurrency, ConcurrentQueuesLetItemsOverlap) {
    for (const auto& k : allKinds()) {
        // A serial queue would get stuck in this test: its first item would wait for a second one
        // that can't begin before the first ends.
        if (std::string(k.name) == "serial dispatch") continue;
        SCOPED_TRACE(k.name);
        auto queue = k.make("vx.overlap", VXQueueQoS::userInitiated);
        // Each item waits for the other: both finish only when they run at
        // the same time.
        Countdown bothRunning(2);
        Countdown finished(2);
        std::atomic<int> met{0};
        for (int i = 0; i < 2; ++i) {
            queue->addWork([&] {
                if (bothRunning.arriveAndWait()) ++met;
                finished.countDown();
            });
        }
        ASSERT_TRUE(finished.wait());
        EXPECT_EQ(met, 2);
    }
}

TEST(VXQueuesConcurrency, SerialDispatchQueueRunsItemsOneAtATimeInOrder) {
    VXSerialDispatchQueue queue("vx.serial");
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    Countdown done;
    constexpr int count = 200;
    for (int i = 0; i < count; ++i) {
        // i is copied because the loop goes on changing it; the rest is shared by reference.
        queue.addWork([&, i] {
            // If two items overlapped, the second would see 2 here, while one at a time gives 1
            // throughout.
            int now = ++running;
            if (now > mostAtOnce) mostAtOnce = now;
            {
                std::lock_guard lock(mutex);
                order.push_back(i);
            }
            --running;
            // Only the item with i = 199 signals. In a serial queue the other 199 have finished by
            // then, and the size check below relies on that.
            if (i == count - 1) done.countDown();
        });
    }
    ASSERT_TRUE(done.wait());
    EXPECT_EQ(mostAtOnce, 1);
    ASSERT_EQ(order.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) EXPECT_EQ(order[i], i);
}

TEST(VXDispatchQueues, BackingQueueCarriesNamePriorityAndAttributes) {
    VXConcurrentDispatchQueue concurrent("vx.c", VXQueueQoS::userInteractive);
    VXSerialDispatchQueue serial("vx.s", VXQueueQoS::background);
    EXPECT_EQ(concurrent.dispatchQueue()->label(), "vx.c");
    EXPECT_EQ(concurrent.dispatchQueue()->qos(), platform::DispatchQoS::userInteractive);
    EXPECT_EQ(concurrent.dispatchQueue()->attributes(), platform::DispatchQueue::Attributes::concurrent);
    EXPECT_EQ(concurrent.dispatchQueue()->autoreleaseFrequency(),
              platform::DispatchQueue::AutoreleaseFrequency::workItem);
    EXPECT_EQ(serial.dispatchQueue()->label(), "vx.s");
    EXPECT_EQ(serial.dispatchQueue()->qos(), platform::DispatchQoS::background);
    EXPECT_EQ(serial.dispatchQueue()->attributes(), platform::DispatchQueue::Attributes::serial);
}

TEST(VXConcurrentOperationQueue, OperationQueueCarriesNameAndPlatformDefaultPriority) {
    VXConcurrentOperationQueue queue("vx.ops");
    EXPECT_EQ(queue.operationQueue()->name(), "vx.ops");
    // Given no priority, the operation queue ends up with the platform's default class, whose raw
    // value is -1 and not the 21 that qos() reports.
    EXPECT_EQ(queue.operationQueue()->qualityOfService(), platform::QualityOfService::default_);
}

TEST(VXDispatchQueues, ReplacedBackingQueueTakesLaterWork) {
    VXSerialDispatchQueue queue("vx.replace");
    auto replacement = std::make_shared<platform::DispatchQueue>("elsewhere");
    queue.setDispatchQueue(replacement);
    EXPECT_EQ(queue.dispatchQueue(), replacement);

    // Clearing it is not a state the queue can work in: a fresh queue made as
    // the initialiser makes it takes its place, and work still runs.
    queue.setDispatchQueue(nullptr);
    ASSERT_TRUE(queue.dispatchQueue());
    EXPECT_NE(queue.dispatchQueue(), replacement);
    // The label comes from the queue's own name, not from the replacement called "elsewhere".
    EXPECT_EQ(queue.dispatchQueue()->label(), "vx.replace");
    Countdown ran;
    queue.addWork([&] { ran.countDown(); });
    EXPECT_TRUE(ran.wait());
}

TEST(VXQueuesConcurrency, ThreadQueueRunsEachItemOnItsOwnThreadNamedAfterTheQueue) {
    auto queue = std::make_shared<VXConcurrentThreadQueue>("vx.threads", VXQueueQoS::utility);
    // started proves that the three items are running, and release holds them there, so that the
    // list of threads is read while it is full.
    Countdown started(3);
    Countdown release;
    std::mutex mutex;
    std::vector<std::string> names;
    std::vector<std::string> systemNames;
    std::vector<platform::QualityOfService> classes;
    for (int i = 0; i < 3; ++i) {
        queue->addWork([&] {
            auto thread = platform::Thread::current();
            {
                // The three items run at the same time and push into the same vectors.
                std::lock_guard lock(mutex);
                // A missing thread object gives an empty name, which fails the comparison below
                // instead of crashing the item.
                names.push_back(thread ? thread->name() : "");
                systemNames.push_back(platform::Thread::currentSystemName());
                classes.push_back(thread ? thread->qualityOfService() : platform::QualityOfService::default_);
            }
            started.countDown();
            release.wait();
        });
    }
    ASSERT_TRUE(started.wait());
    auto running = queue->threads();
    ASSERT_EQ(running.size(), 3u);
    EXPECT_NE(running[0], running[1]);
    EXPECT_NE(running[1], running[2]);
    // The items arrive in no fixed order, which doesn't matter because the three entries must be
    // equal.
    EXPECT_EQ(names, std::vector<std::string>(3, "vx.threads"));
    // "vx.threads" has 10 bytes and fits the 15 that Linux allows for a thread name, so it arrives
    // uncut.
    EXPECT_EQ(systemNames, std::vector<std::string>(3, "vx.threads"));
    EXPECT_EQ(classes, std::vector<platform::QualityOfService>(3, platform::QualityOfService::utility));

    release.countDown();
    // Waits for the threads themselves: an item may be done while its thread is still listed in
    // the queue.
    for (const auto& thread : running) thread->waitUntilFinished();
    EXPECT_TRUE(queue->threads().empty());
}

TEST(VXConcurrentThreadQueue, LongNamesAreCutForTheSystemOnly) {
    // "com.example.ab" takes 14 bytes and the ü two more, bytes 15 and 16. A cut at 15 would keep
    // half a character, so the system name ends at 14.
    auto queue = std::make_shared<VXConcurrentThreadQueue>("com.example.abü.queue");
    std::string name, systemName;
    Countdown ran;
    queue->addWork([&] {
        // Read inside the item, since current() refers to the thread that calls it.
        name = platform::Thread::current()->name();
        systemName = platform::Thread::currentSystemName();
        ran.countDown();
    });
    ASSERT_TRUE(ran.wait());
    EXPECT_EQ(name, "com.example.abü.queue");
    EXPECT_EQ(systemName, "com.example.ab");  // 15 bytes would split the ü
}

TEST(VXQueuesConcurrency, ThreadQueueItemOutlivesItsReleasedQueue) {
    auto queue = std::make_shared<VXConcurrentThreadQueue>("vx.gone");
    std::weak_ptr<VXConcurrentThreadQueue> weakQueue = queue;
    Countdown started, release, finished;
    queue->addWork([&] {
        started.countDown();
        release.wait();
        finished.countDown();
    });
    ASSERT_TRUE(started.wait());
    // Taken before the queue is released, as it is the only way left to wait for the thread
    // afterwards.
    auto thread = queue->threads().at(0);
    queue.reset();
    // The item is still blocked at this point, so a running item does not keep its queue alive.
    EXPECT_TRUE(weakQueue.expired());
    release.countDown();
    EXPECT_TRUE(finished.wait());
    // The item signals finished from inside its own body; this also waits for the rest of its
    // thread before the captured locals go away.
    thread->waitUntilFinished();
}

// Records the work handed to it and runs it at once.
class RecordingQueue : public VXQueue {
public:
    std::string name() const override { return "recording"; }
    std::uint64_t qos() const override { return 21; }
    // Runs the work on the caller's thread before returning, which is why plain integers are
    // enough for the counters in the test below.
    void addWork(Work work) override {
        ++received;
        work();
    }
    int received = 0;
};

TEST(VXConcurrentDefaultQueue, StartsWithAThreadQueueAndFollowsItsReplacement) {
    VXConcurrentDefaultQueue queue("vx.default", VXQueueQoS::userInitiated);
    // The cast gives null for any other queue type, so the next check proves the kind of the
    // initial queue.
    auto initial = std::dynamic_pointer_cast<VXConcurrentThreadQueue>(queue.actualQueue());
    ASSERT_TRUE(initial);
    EXPECT_EQ(initial->name(), "vx.default");
    EXPECT_EQ(initial->qos(), 25u);
    std::weak_ptr<VXConcurrentThreadQueue> weakInitial = initial;
    // This reference alone would keep the old queue alive and defeat the expiry check after the
    // replacement.
    initial.reset();

    auto recording = std::make_shared<RecordingQueue>();
    queue.setActualQueue(recording);
    EXPECT_TRUE(weakInitial.expired());
    int ran = 0;
    queue.addWork([&] { ++ran; });
    EXPECT_EQ(recording->received, 1);
    EXPECT_EQ(ran, 1);
}

using VXQueuesDeathTest = ::testing::Test;

// GoogleTest runs suites whose names end in DeathTest before the others, ahead of the tests here
// that start threads.
TEST_F(VXQueuesDeathTest, UnknownPriorityStopsWhereItIsMapped) {
    const auto unknown = static_cast<VXQueueQoS>(13);
    // The text is a regular expression, so its parentheses are escaped to match literally.
    const char* message = "unexpected enum case 'VXQueueQoS\\(rawValue: 13\\)'";
    // The statement runs in a separate process, so its death leaves this one free to go on with
    // the next line.
    EXPECT_DEATH(VXConcurrentDispatchQueue("q", unknown), message);
    EXPECT_DEATH(VXSerialDispatchQueue("q", unknown), message);
    EXPECT_DEATH(VXConcurrentOperationQueue("q", unknown), message);
    // The thread queues map it only when they start a thread.
    auto threads = std::make_shared<VXConcurrentThreadQueue>("q", unknown);
    auto byDefault = std::make_shared<VXConcurrentDefaultQueue>("q", unknown);
    // The number is stored and given back unmapped, so building these two queues with 13 succeeds
    // and only addWork stops the process.
    EXPECT_EQ(threads->qos(), 13u);
    EXPECT_DEATH(threads->addWork([] {}), message);
    EXPECT_DEATH(byDefault->addWork([] {}), message);
}

}  // namespace
