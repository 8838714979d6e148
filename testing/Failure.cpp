/*
 * Keeps one process-wide reporter behind a mutex and sends each failed check to it, or to standard
 * error and an exception when none is installed.
 */
#include <OrvexSDKKit/testing/Failure.h>

#include <iostream>
#include <mutex>

namespace testkit {

namespace {

std::mutex& reporterMutex() {
    // Allocated and never freed, so it stays usable while static objects are being destroyed.
    static auto& mutex = *new std::mutex;
    return mutex;
}

FailureReporter& installedReporter() {
    static auto& reporter = *new FailureReporter;
    return reporter;
}

FailureReporter reporter() {
    std::lock_guard lock(reporterMutex());
    return installedReporter();
}

}  // namespace

void setFailureReporter(FailureReporter reporter) {
    std::lock_guard lock(reporterMutex());
    installedReporter() = std::move(reporter);
}

void reportFailure(const std::string& message) {
    // Works on a copy, so the mutex is free again when the callback runs.
    auto current = reporter();
    if (current.fail) return current.fail(message);
    std::cerr << "test kit: " << message << std::endl;
    throw TestFailure(message);
}

std::string currentTestName() {
    auto current = reporter();
    return current.currentTestName ? current.currentTestName() : std::string();
}

}  // namespace testkit
