/*
 * Drives calls with a completion through a fake host and checks that each response reaches the
 * call it belongs to, and only once. Executing installs a delegate and leaves a completion
 * waiting. The sent report then ties that completion to a request identifier, and the response
 * with that identifier runs it. Once nothing is pending the delegate takes itself off the
 * executor. Scripted exchanges cover the possible orders on one thread, single tests cover calls
 * started from inside callbacks and object lifetimes, and the last two use real threads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <latch>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "OrvexServerTestDoubles.h"
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

using servertest::FakeExecutor;
using ResponsePtr = std::shared_ptr<VXOrvexServerResponse>;

// One scripted exchange: calls are named by capital letters, request
// identifiers by small letters.
enum class Step { start, sent, respond, expectInstalled, expectNone };
struct Action {
    Step step;
    // Stays blank for the steps that only look at the delegate and name neither a call nor a
    // request.
    char name = ' ';
};
// The expected completions are one string in the order they ran, so a wrong order, a wrong
// pairing, a missing run and a repeated run all fail the same comparison.
struct Scenario {
    const char* title;
    std::vector<Action> actions;
    std::string completions;  // "A:b" for call A completed with the response to request b
    friend void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.title; }
};

Action start(char call) { return {Step::start, call}; }
Action sent(char request) { return {Step::sent, request}; }
Action respond(char request) { return {Step::respond, request}; }
const Action installed{Step::expectInstalled};
const Action none{Step::expectNone};

// Only one completion can wait for its sent report. After start A and start B, the report for b
// finds B, and A never runs. An identifier reported twice likewise belongs to the later call: q
// first leads to A, then to B, and its one response gives "B:q". A response nobody is registered
// for is ignored and leaves pending calls alone. So respond a before sent a does nothing, the
// delegate stays, and a repeated response after the report completes A.
const std::vector<Scenario> scenarios = {
    {"one call", {start('A'), installed, sent('a'), installed, respond('a'), none}, "A:a"},
    {"in order", {start('A'), sent('a'), start('B'), sent('b'), respond('a'), installed, respond('b')}, "A:a B:b"},
    {"out of order", {start('A'), sent('a'), start('B'), sent('b'), respond('b'), installed, respond('a')}, "B:b A:a"},
    {"repeated after completion", {start('A'), sent('a'), respond('a'), none, respond('a')}, "A:a"},
    {"repeated while another call is pending",
     {start('A'), sent('a'), start('B'), sent('b'), respond('a'), respond('a'), installed, respond('b'), respond('b')},
     "A:a B:b"},
    {"unknown request", {start('A'), sent('a'), respond('x'), installed, respond('a')}, "A:a"},
    {"response before the sent report", {start('A'), respond('a'), installed, sent('a'), respond('a')}, "A:a"},
    {"sent report with nothing waiting",
     {start('A'), sent('a'), sent('z'), respond('z'), installed, respond('a')},
     "A:a"},
    {"second call before the first was sent replaces it", {start('A'), start('B'), sent('b'), respond('b')}, "B:b"},
    {"one request identifier reported twice", {start('A'), sent('q'), start('B'), sent('q'), respond('q')}, "B:q"},
};

class ScriptedExchange : public ::testing::TestWithParam<Scenario> {
protected:
    // Makes an identifier the first time a letter is used and returns the same one afterwards, so
    // sent a and respond a match. A letter that was never sent, such as x, becomes an identifier
    // unknown to the executor.
    platform::UUID id(char name) { return ids_.try_emplace(name).first->second; }
    // Goes back from an identifier to its letter. A response carrying an identifier the script
    // never made would show up as '?' in the completions.
    char nameOf(const platform::UUID& requestID) const {
        for (const auto& [name, id] : ids_) {
            if (id == requestID) return name;
        }
        return '?';
    }

    std::shared_ptr<FakeExecutor> executor = std::make_shared<FakeExecutor>();
    std::string completions;

private:
    std::map<char, platform::UUID> ids_;
};

TEST_P(ScriptedExchange, CompletesTheRightCallExactlyOnce) {
    for (const auto& action : GetParam().actions) {
        switch (action.step) {
            case Step::start:
                // The letter is copied into the completion, because the completion runs in a later
                // step, when action refers to another element.
                executor->execute([this, call = action.name](const ResponsePtr& response) {
                    if (!completions.empty()) completions += ' ';
                    // The braces build a string of three characters, for example "A:a".
                    completions += std::string{call, ':', nameOf(response->requestID())};
                });
                break;
            case Step::sent: executor->reportSent(id(action.name)); break;
            case Step::respond: executor->reportResponse(id(action.name)); break;
            case Step::expectInstalled: EXPECT_TRUE(executor->delegate()) << completions; break;
            case Step::expectNone: EXPECT_FALSE(executor->delegate()) << completions; break;
        }
    }
    EXPECT_EQ(completions, GetParam().completions);
    // Holds for each scenario, including those in which a completion was replaced: a call that can
    // no longer be answered must not keep the delegate installed.
    EXPECT_FALSE(executor->delegate());
}

INSTANTIATE_TEST_SUITE_P(VXOrvexServerExecutor, ScriptedExchange, ::testing::ValuesIn(scenarios),
                         testkit::NamedBy<&Scenario::title>());

// A host that reports the request and its response from inside execute.
void answerAtOnce(FakeExecutor& executor) {
    // The order matters: a response that came before the sent report would belong to no call and
    // be ignored.
    platform::UUID request;
    executor.reportSent(request);
    executor.reportResponse(request, 0);
}

TEST(VXOrvexServerExecutor, HostReportingInsideExecuteCompletesBeforeItReturns) {
    auto executor = std::make_shared<FakeExecutor>();
    executor->onExecute = answerAtOnce;
    int runs = 0;
    // The completion has to be waiting before the host's own execute runs, or the sent report made
    // inside it would find nothing to tie to the request.
    executor->execute([&](const ResponsePtr&) { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(executor->executeCount, 1);
    EXPECT_FALSE(executor->delegate());
}

TEST(VXOrvexServerExecutor, CompletionMayStartTheNextCallOnTheSameExecutor) {
    auto executor = std::make_shared<FakeExecutor>();
    executor->onExecute = answerAtOnce;
    std::vector<std::string> order;
    executor->execute([&](const ResponsePtr&) {
        order.push_back("first");
        // Starts a call while the first response is still being delivered. This would hang if the
        // completion ran with a plain mutex held that starting a call also needs.
        executor->execute([&](const ResponsePtr&) { order.push_back("second"); });
    });
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(executor->delegate());
}

// Once its last call has completed, the framework's delegate decides to leave
// and then reads the executor's delegate to take itself off. A call started
// in between installs a delegate of its own, which the leaving one must never
// take away, or that call's response would find no one. The host starts it
// exactly there: from inside that read.
TEST(VXOrvexServerExecutor, ALeavingDelegateNeverRemovesTheOneANewerCallInstalled) {
    auto executor = std::make_shared<FakeExecutor>();
    // Set by the first completion, so reads of the delegate before that point do not start the
    // second call.
    bool startNextCall = false;
    int secondRuns = 0;
    executor->onDelegateRead = [&] {
        // Clears the flag before starting the call, so reads caused by that call do not start yet
        // another one.
        if (!std::exchange(startNextCall, false)) return;
        executor->execute([&](const ResponsePtr&) { ++secondRuns; });
    };
    executor->execute([&](const ResponsePtr&) { startNextCall = true; });
    platform::UUID first;
    executor->reportSent(first);
    executor->reportResponse(first);
    ASSERT_FALSE(startNextCall) << "the delegate left without reading the executor's delegate";
    // Two executions: the first call and the one started from inside the read.
    EXPECT_EQ(executor->executeCount, 2);
    ASSERT_TRUE(executor->delegate()) << "the newer call's delegate was taken away";

    platform::UUID second;
    executor->reportSent(second);
    executor->reportResponse(second);
    EXPECT_EQ(secondRuns, 1);
    EXPECT_FALSE(executor->delegate());
}

class MockDelegate : public VXOrvexServerExecutorDelegate {
public:
    MOCK_METHOD(void, executorDidSendRequest,
                (const std::shared_ptr<VXOrvexServerExecutor>&, const std::shared_ptr<VXOrvexServerRequest>&),
                (override));
    MOCK_METHOD(void, executorDidReceiveResponse,
                (const std::shared_ptr<VXOrvexServerExecutor>&, const std::shared_ptr<VXOrvexServerResponse>&),
                (override));
};

TEST(VXOrvexServerExecutor, ReplacesAHostDelegateAndLeavesNoneBehind) {
    auto executor = std::make_shared<FakeExecutor>();
    // The strict mock fails on any call it receives, so the replaced delegate must hear neither
    // the sent report nor the response.
    auto hostDelegate = std::make_shared<::testing::StrictMock<MockDelegate>>();
    executor->setDelegate(hostDelegate);
    bool done = false;
    executor->execute([&](const ResponsePtr&) { done = true; });
    ASSERT_TRUE(executor->delegate());
    EXPECT_NE(executor->delegate(), hostDelegate);
    platform::UUID request;
    executor->reportSent(request);
    executor->reportResponse(request);
    EXPECT_TRUE(done);
    // The former delegate is not put back, so a host that wants its own again has to set it after
    // the call.
    EXPECT_FALSE(executor->delegate());
}

TEST(VXOrvexServerExecutor, DelegateAndDroppedCompletionsAreReleased) {
    auto executor = std::make_shared<FakeExecutor>();
    auto heldByFirst = std::make_shared<int>(1);
    std::weak_ptr<int> first = heldByFirst;
    // The token is moved in, which leaves the completion as its only owner. The token expires
    // exactly when the completion is destroyed.
    executor->execute([held = std::move(heldByFirst)](const ResponsePtr&) {});
    std::weak_ptr<VXOrvexServerExecutorDelegate> firstDelegate = executor->delegate();
    // Nothing was reported as sent, so the first completion is still waiting and this call takes
    // its place.
    executor->execute([](const ResponsePtr&) {});
    EXPECT_TRUE(first.expired()) << "a replaced completion is let go";

    platform::UUID request;
    executor->reportSent(request);
    executor->reportResponse(request);
    EXPECT_TRUE(firstDelegate.expired()) << "nothing pending keeps the delegate alive";

    executor->execute([](const ResponsePtr&) {});
    EXPECT_TRUE(executor->delegate()) << "a later call installs a fresh delegate";
    executor->onExecute = answerAtOnce;
    // Replaces the call above, which is still waiting, and is answered at once. Nothing is then
    // pending, and the delegate leaves.
    executor->execute([](const ResponsePtr&) {});
    EXPECT_FALSE(executor->delegate());
}

// Waits, with a generous bound, for work on other threads; only a hang makes
// it reach the bound.
class Countdown {
public:
    explicit Countdown(int count) : left_(count) {}
    // Wakes the waiter only on the step that reaches zero, so the count given at construction must
    // equal the number of expected calls.
    void countDown() {
        std::lock_guard guard(mutex_);
        if (--left_ == 0) done_.notify_all();
    }
    bool wait() {
        std::unique_lock guard(mutex_);
        // The condition is tested before sleeping, so a count that reached zero earlier returns at
        // once. The result is false only when the time ran out first.
        return done_.wait_for(guard, std::chrono::seconds(20), [&] { return left_ == 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    int left_;
};

TEST(VXOrvexServerExecutorConcurrency, ResponsesDeliveredOnManyThreadsAtOnceRunEachCompletionOnce) {
    constexpr int calls = 64;
    constexpr int threads = 8;
    auto executor = std::make_shared<FakeExecutor>();
    std::vector<platform::UUID> requests(calls);
    // Atomics can be neither copied nor moved, so the vector gets its full size here and is not
    // grown later.
    std::vector<std::atomic<int>> runs(calls);
    for (int i = 0; i < calls; ++i) {
        executor->execute([&runs, i](const ResponsePtr&) { ++runs[i]; });
        // Each call is reported as sent before the next one starts, since a second waiting call
        // would replace the first.
        executor->reportSent(requests[i]);
    }
    // Every thread delivers every response, each starting at another place,
    // so that each response arrives several times at once.
    std::latch ready(threads);
    std::vector<std::thread> deliverers;
    for (int t = 0; t < threads; ++t) {
        deliverers.emplace_back([&, t] {
            // Holds each thread until all have arrived, which makes the deliveries overlap.
            ready.arrive_and_wait();
            // The starting points lie 64 / 8 = 8 apart. Thread 3 begins at request 24, and at k =
            // 40 it wraps round to request 0.
            for (int k = 0; k < calls; ++k) executor->reportResponse(requests[(k + t * calls / threads) % calls]);
        });
    }
    for (auto& thread : deliverers) thread.join();
    // Each request was answered eight times, once by each thread, and only one of those may have
    // run the completion.
    for (int i = 0; i < calls; ++i) EXPECT_EQ(runs[i], 1) << "call " << i;
    EXPECT_FALSE(executor->delegate());
}

// Responses arrive on a thread of the host's while the caller keeps starting
// new calls, so that the delegate's leaving after one call races with the
// start of the next. No call may be lost.
TEST(VXOrvexServerExecutorConcurrency, NewCallsRacingTheLastResponseAreNeverLost) {
    constexpr int calls = 400;
    auto executor = std::make_shared<FakeExecutor>();
    std::mutex queueMutex;
    std::condition_variable queued;
    std::deque<platform::UUID> toAnswer;
    bool finished = false;
    executor->onExecute = [&](FakeExecutor& self) {
        platform::UUID request;
        // Reported before the request is queued. In the other order the responder could answer a
        // request not yet tied to its call, and that response would be lost.
        self.reportSent(request);
        std::lock_guard guard(queueMutex);
        toAnswer.push_back(request);
        queued.notify_one();
    };
    std::thread responder([&] {
        for (;;) {
            std::unique_lock guard(queueMutex);
            queued.wait(guard, [&] { return finished || !toAnswer.empty(); });
            // Ends the thread only when the queue is empty, so requests still queued when finished
            // is set are answered first.
            if (toAnswer.empty()) return;
            auto request = toAnswer.front();
            toAnswer.pop_front();
            // Releases the queue before delivering, so the caller can start and queue further
            // calls during the response, which is the overlap this test is after.
            guard.unlock();
            executor->reportResponse(request);
        }
    });

    std::vector<std::atomic<int>> runs(calls);
    Countdown allDone(calls);
    for (int i = 0; i < calls; ++i) {
        // The index is copied because the loop has moved on by the time the completion runs. The
        // run is counted before the countdown, so the waiter finds the counters up to date.
        executor->execute([&, i](const ResponsePtr&) {
            ++runs[i];
            allDone.countDown();
        });
    }
    EXPECT_TRUE(allDone.wait()) << "a call never completed";
    {
        std::lock_guard guard(queueMutex);
        // Changed under the mutex, so the responder cannot miss it between testing its condition
        // and going to sleep.
        finished = true;
        queued.notify_one();
    }
    // The countdown reaches zero inside the last completion, before the delegate has taken itself
    // off. Joining waits until that last delivery has returned, so the delegate check below does
    // not come too early.
    responder.join();
    for (int i = 0; i < calls; ++i) EXPECT_EQ(runs[i], 1) << "call " << i;
    EXPECT_FALSE(executor->delegate());
}

}  // namespace
