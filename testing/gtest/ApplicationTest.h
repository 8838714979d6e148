#pragma once

#include <gtest/gtest.h>

namespace testkit {

// A fixture for tests that change the shared application: afterwards its
// appearance, the system's appearance and version are as at start-up again.
// (Windows leave the application's lists when the test lets go of them.)
class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override;
};

}  // namespace testkit
