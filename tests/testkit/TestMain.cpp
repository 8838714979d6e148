#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Death tests re-run the program for each case so that every stop sees
    // fresh process-wide state (the registry, shared caches).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
