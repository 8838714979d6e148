#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace testkit {

// A check of the kit that did not hold (a robot that finds no node, a
// snapshot that cannot be written, a timer left behind by a test), thrown
// when no test framework has taken the kit's failures: every framework
// counts an exception out of a test as a failed test.
class TestFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the kit sends its failed checks and asks which test is running. A
// test framework's reporter records a failure of the running test and lets
// it go on, as its own non-fatal checks do.
struct FailureReporter {
    std::function<void(const std::string& message)> fail;
    std::function<std::string()> currentTestName;  // may be empty
};

// Installs the reporter for the whole process; an empty one puts the
// default back, which writes the message to standard error and throws
// TestFailure. (GoogleTest: testkit::reportFailuresToGoogleTest().)
void setFailureReporter(FailureReporter reporter);

// Reports a failed check to the reporter in place.
void reportFailure(const std::string& message);

// The running test's name as the reporter gives it; empty without one.
std::string currentTestName();

}  // namespace testkit
