#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace testkit {

// Code a test runs in a process of its own that starts afresh from the test
// program, instead of in a fork of the test process. A fork of a process
// with threads (the SDK's worker pool, GLib's, the sanitizers') may call only
// async-signal-safe functions and start no thread until it execs, and
// whatever threads earlier tests left must not matter to this one.
//
// A body is made known at namespace scope, so that the fresh program finds it
// before main runs:
//     const testkit::FreshProcessBody squatter("squatter", [](const auto& arguments) { ...; return 0; });
class FreshProcessBody {
public:
    using Body = std::function<int(const std::vector<std::string>& arguments)>;
    FreshProcessBody(std::string name, Body body);

    // In main: when the program was started to run a body, runs it and gives
    // its exit status.
    static std::optional<int> runIfAsked(int argc, char** argv);
};

// A fresh process running one body. Its standard input and output are pipes
// to the test; the body's standard error is the test's.
class FreshProcess {
public:
    FreshProcess(const std::string& body, const std::vector<std::string>& arguments);
    // Closes the pipes and waits for the process.
    ~FreshProcess();
    FreshProcess(const FreshProcess&) = delete;
    FreshProcess& operator=(const FreshProcess&) = delete;

    // Runs the body to its end and gives its exit status.
    static int run(const std::string& body, const std::vector<std::string>& arguments);

    // The next byte the body wrote to its standard output; none once the
    // body has closed it or ended.
    std::optional<char> read();
    // Ends the body's standard input, the cue for a body that waits on it.
    void letGo();
    // Waits for the end: the exit status, or -1 when a signal ended it.
    int wait();

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::optional<int> status_;
};

}  // namespace testkit
