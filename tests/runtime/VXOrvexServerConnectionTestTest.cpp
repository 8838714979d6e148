/*
 * Runs the connection test against a mock service and checks that it sends one fixed command and
 * hands the host's answer on exactly once. The mock service returns a fake executor that reports
 * its request as sent as soon as it is executed. The test then plays the host and delivers a
 * response for that same request identifier. What the completion receives is stored in the
 * fixture, which holds the executor only weakly so that its lifetime can be observed too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "OrvexServerTestDoubles.h"
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerConnectionTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/gtest/MockServices.h>

namespace {

using servertest::FakeExecutor;
using ::testing::_;
using ::testing::IsNull;
using TransportProtocol = VXOrvexServerEndpoint::TransportProtocol;

// The service hands out one fake executor per test and remembers what it was
// asked for; the fake reports the call as sent and waits for the test to
// deliver the response.
class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Exactly one executor may be asked for, and with a null second argument. A test of this
        // fixture that never asks for one fails as well.
        EXPECT_CALL(service, executorWithEndpoint(_, IsNull(), _))
            .WillOnce([this](const auto& endpoint, const auto&, const auto& command) {
                auto executor = std::make_shared<FakeExecutor>(endpoint, command);
                // Works on the executor passed in and does not capture the shared pointer.
                // Capturing it would make the executor own itself, and it would never expire.
                executor->onExecute = [this](FakeExecutor& self) { self.reportSent(request); };
                // The local variable hides the member of the same name, hence this->. Assigning to
                // the weak pointer adds no owner.
                this->executor = executor;
                return executor;
            });
    }

    void expectTheModuleInformationCommandTo(const platform::UUID& objectID) {
        auto call = executor.lock();
        ASSERT_TRUE(call);
        EXPECT_EQ(call->executeCount, 1);
        const auto& command = *call->command();
        EXPECT_EQ(command.moduleID(), "OrvexServer.ManagementEndpoint.Module.ModuleInfo");
        EXPECT_EQ(command.command(), "GetModules");
        EXPECT_TRUE(command.arguments().empty());
        EXPECT_EQ(command.options(), VXOrvexServerCommand::Options::default_());
        const auto& endpoint = *call->endpoint();
        EXPECT_EQ(endpoint.endpointObjectID(), objectID);
        EXPECT_EQ(endpoint.hostname(), "dvls.example");
        EXPECT_EQ(endpoint.port(), 8443);
        EXPECT_EQ(rawValue(endpoint.transportProtocol()), 0);
        ASSERT_TRUE(endpoint.credential());
        // The name and password travel directly in the credential, so it must not refer to a
        // stored credential object as well.
        EXPECT_FALSE(endpoint.credential()->credentialObjectID());
        EXPECT_EQ(endpoint.credential()->username(), "operator");
        EXPECT_EQ(endpoint.credential()->password(), "pa55");
    }

    // Returns a completion that counts its runs and keeps the last status and error. It points
    // into the fixture, so it must not run after the test has ended.
    VXOrvexServerConnectionTest::Completion record() {
        return [this](VXOrvexServerResponseStatus status, const platform::ErrorPtr& error) {
            ++runs;
            // Kept as a raw number so that a status no enumerator names can be compared too.
            this->status = rawValue(status);
            this->error = error;
        };
    }

    testkit::MockOrvexServerService service;
    // Reported as sent and then used for the response. The two must be the same identifier, or the
    // response would find no call.
    platform::UUID request;
    std::weak_ptr<FakeExecutor> executor;
    int runs = 0;
    // Empty until the completion has run, which keeps "not called yet" apart from status 0.
    std::optional<std::int64_t> status;
    platform::ErrorPtr error;
};

struct Outcome {
    const char* label;
    std::int64_t status;
    bool withError;
    // GoogleTest finds this function by argument-dependent look-up and uses it to describe the
    // parameter when a test fails.
    friend void PrintTo(const Outcome& outcome, std::ostream* out) {
        *out << "status " << outcome.status << (outcome.withError ? " with an error" : " without an error");
    }
};

class ConnectionTestOutcome : public ConnectionTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(ConnectionTestOutcome, SendsTheModuleCommandAndPassesStatusAndErrorThroughUnchanged) {
    platform::UUID objectID;
    VXOrvexServerConnectionTest::test(service, objectID, "dvls.example", 8443, TransportProtocol::protocol0, "operator",
                                      "pa55", record());
    expectTheModuleInformationCommandTo(objectID);
    // The sent report alone must not complete the test; only the response may.
    EXPECT_EQ(runs, 0);

    auto reported = GetParam().withError ? platform::Error::make("Server", 7, "Access denied") : nullptr;
    executor.lock()->reportResponse(request, GetParam().status, reported);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(status, GetParam().status);
    EXPECT_EQ(error, reported) << "the very error object the host reported";
}

// Status and error vary independently: 32 arrives with an error, and 3, which no known status has,
// arrives without one. Neither may be corrected or turned into a failure on the way.
INSTANTIATE_TEST_SUITE_P(VXOrvexServerConnectionTest, ConnectionTestOutcome,
                         ::testing::Values(Outcome{"FailureWithItsError", -1, true},
                                           Outcome{"SuccessWithoutAnError", 0, false},
                                           Outcome{"StatusOutsideTheEightKnownValues", 3, false},
                                           Outcome{"KnownStatusWithAnError", 32, true}),
                         testkit::NamedBy<&Outcome::label>());

TEST_F(ConnectionTest, KeepsTheExecutorAliveOnlyUntilTheResponse) {
    VXOrvexServerConnectionTest::test(service, platform::UUID(), "dvls.example", 8443, TransportProtocol::protocol1,
                                      "operator", "pa55", record());
    ASSERT_FALSE(executor.expired()) << "nobody but the pending call holds it";
    // The temporary strong pointer keeps the executor alive during this statement and is gone at
    // its end. The executor can then only have expired below if the finished call dropped its own
    // reference.
    executor.lock()->reportResponse(request);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(executor.expired());
}

TEST_F(ConnectionTest, ServiceFormRunsTheSameTestWithThatService) {
    platform::UUID objectID;
    service.testConnection(objectID, "dvls.example", 8443, TransportProtocol::protocol0, "operator", "pa55", record());
    expectTheModuleInformationCommandTo(objectID);
    executor.lock()->reportResponse(request, 0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(VXOrvexServerConnectionTest::moduleInformationCommand(),
              VXOrvexServerConnectionTest::moduleInformationCommand());
}

TEST(VXOrvexServerConnectionTest, ServiceWithoutAnExecutorIsReportedAsAFailure) {
    testkit::MockOrvexServerService service;
    // With no executor there is nobody to report back later, so the completion has to run before
    // test() returns, as the count right after the call shows.
    EXPECT_CALL(service, executorWithEndpoint(_, _, _)).WillOnce(::testing::Return(nullptr));
    int runs = 0;
    VXOrvexServerConnectionTest::test(service, platform::UUID(), "h", 1, TransportProtocol::protocol1, "u", "p",
                                      [&](VXOrvexServerResponseStatus status, const platform::ErrorPtr& error) {
                                          ++runs;
                                          EXPECT_EQ(rawValue(status), -1);
                                          // The fatal check returns from this lambda only, which
                                          // is enough to keep the next line from dereferencing a
                                          // null error.
                                          ASSERT_TRUE(error);
                                          EXPECT_THAT(error->localizedDescription(), ::testing::HasSubstr("executor"));
                                      });
    EXPECT_EQ(runs, 1);
}

}  // namespace
