#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/text/TextLayout.h>
#include <OrvexSDKKit/testing/FreshProcess.h>
#include <OrvexSDKKit/testing/gtest/GoogleTestFailures.h>

// The font configuration library keeps its caches of font patterns for the
// life of the process without a pointer the leak checker can see; text
// drawn into bitmaps fills them once. They are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
    // Started again by a test to run one body in a process of its own.
    if (auto status = testkit::FreshProcessBody::runIfAsked(argc, argv)) return *status;
    // Death tests re-run the program for each case so that every stop sees
    // fresh process-wide state (the registry, shared caches).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Text measures the same on every machine: every character 0.6 em wide.
    platform::TextMeasurer::setCurrent(std::make_shared<platform::FixedMetricsTextMeasurer>());
    testkit::reportFailuresToGoogleTest();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
