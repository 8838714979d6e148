/*
 * Installs two callbacks that carry the kit's failures to GoogleTest and the running test's name
 * back.
 */
#include <OrvexSDKKit/testing/gtest/GoogleTestFailures.h>

#include <gtest/gtest.h>

#include <OrvexSDKKit/testing/Failure.h>

namespace testkit {

void reportFailuresToGoogleTest() {
    setFailureReporter({
        .fail = [](const std::string& message) { ADD_FAILURE() << message; },
        .currentTestName =
            [] {
                // Null while no test runs; the name is then empty.
                const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
                return test ? std::string(test->name()) : std::string();
            },
    });
}

}  // namespace testkit
