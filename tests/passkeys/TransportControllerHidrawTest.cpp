#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <OrvexSDKKit/passkeys/transport/TransportController.h>
#include <OrvexSDKKit/platform/fido/HidrawKeyClient.h>
#include <OrvexSDKKit/platform/tasks/TaskHandle.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>

#include <OrvexSDKKit/testing/ScriptedHidKey.h>

namespace {

// The controller over the real key client: libfido2 on our I/O functions,
// worker threads, a key at the far end of a socket pair. The main loop runs on
// the system clock since real threads answer; no test waits for a timer.
// The actor runs on the main executor, or on the worker threads as it does
// in a host.
struct ActorPlace {
    std::string name;
    std::function<platform::ExecutorPtr()> executor;
    friend void PrintTo(const ActorPlace& place, std::ostream* out) { *out << place.name; }
};

class TransportControllerHidrawConcurrencyTest : public ::testing::TestWithParam<ActorPlace> {
protected:
    std::shared_ptr<testkit::ScriptedHidDevices> devices = std::make_shared<testkit::ScriptedHidDevices>();
    std::shared_ptr<FidoUI::TransportController> controller = FidoUI::TransportController::create(
        {"https://example.com", "example.com"}, [](const std::string&) { return false; },
        std::make_shared<platform::fido::HidrawKeyClient>(devices), GetParam().executor());

    template <class T>
    T finish(platform::Task<T> task) {
        auto handle = platform::spawn(std::move(task));
        EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return handle.isFinished(); }, 20));
        return handle.result();
    }
    void TearDown() override { finish(controller->shutdown()); }
};

TEST_P(TransportControllerHidrawConcurrencyTest, PublishesTheKeyAndWithdrawsItWhenRemoved) {
    finish(controller->start());
    auto session = finish(controller->waitForSession());
    EXPECT_TRUE(session.hasPin);
    EXPECT_EQ(session.minPINLength, 6);

    devices->present = false;
    devices->remove();
    EXPECT_TRUE(platform::RunLoop::main().runUntil(
        [&] {
            auto handle = platform::spawn(controller->currentSession());
            platform::RunLoop::main().runUntilIdle();
            return handle.isFinished() && !handle.result();
        },
        20));
}

INSTANTIATE_TEST_SUITE_P(Actor, TransportControllerHidrawConcurrencyTest,
                         ::testing::Values(ActorPlace{"OnTheMainExecutor", [] { return platform::mainExecutor(); }},
                                           ActorPlace{"OnTheWorkerThreads", [] { return platform::ExecutorPtr(); }}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
