// Scopes put back what they changed, nested too, and the kit's failures
// reach the test framework in place.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/values/Calendar.h>
#include <OrvexSDKKit/testing/Failure.h>
#include <OrvexSDKKit/testing/TimeZoneScope.h>
#include <OrvexSDKKit/testing/gtest/GoogleTestFailures.h>

namespace {

TEST(TimeZoneScope, NestedScopesGiveBackTheZoneAroundThem) {
    const auto system = platform::TimeZone::current();
    {
        testkit::TimeZoneScope outer("Asia/Kolkata");
        EXPECT_EQ(platform::TimeZone::current().identifier(), "Asia/Kolkata");
        {
            testkit::TimeZoneScope inner("America/Santiago");
            EXPECT_EQ(platform::TimeZone::current().identifier(), "America/Santiago");
        }
        EXPECT_EQ(platform::TimeZone::current().identifier(), "Asia/Kolkata");
    }
    EXPECT_EQ(platform::TimeZone::current(), system);
}

TEST(TimeZoneScope, AnUnknownZoneFailsAndChangesNothing) {
    testkit::TimeZoneScope outer("UTC");
    EXPECT_NONFATAL_FAILURE(testkit::TimeZoneScope("Nowhere/Atlantis"), "Nowhere/Atlantis");
    EXPECT_EQ(platform::TimeZone::current().identifier(), "UTC");
}

// Outside a test framework a failed check is loud: its message on standard
// error and an exception that fails whatever runs it.
TEST(Failures, WithoutAReporterAFailedCheckThrows) {
    testkit::setFailureReporter({});
    struct BackToGoogleTest {
        ~BackToGoogleTest() { testkit::reportFailuresToGoogleTest(); }
    } restore;
    EXPECT_THROW(testkit::reportFailure("the robot found nothing"), testkit::TestFailure);
    EXPECT_EQ(testkit::currentTestName(), "");
}

TEST(Failures, GoogleTestGetsThemAsFailuresOfTheRunningTest) {
    EXPECT_NONFATAL_FAILURE(testkit::reportFailure("the robot found nothing"), "the robot found nothing");
    EXPECT_EQ(testkit::currentTestName(), "GoogleTestGetsThemAsFailuresOfTheRunningTest");
}

}  // namespace
