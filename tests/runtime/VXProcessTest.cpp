/*
 * Runs VXProcess against real child processes and checks launching, output, exit status,
 * environment, restarting and release. The runner reports to a RecordingDelegate, which stores
 * what it gets under one mutex and wakes the test thread; that thread blocks in a bounded wait
 * until the state it needs appears, then checks it. Delegates and hooks have to be in place before
 * start, because a report can arrive as soon as the child runs. Several tests use a child that
 * sleeps 30 seconds, longer than the 20 second waits, so an end seen in time comes from the runner
 * and not from the child.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>

#include <OrvexSDKKit/extensions/ErrorExtensions.h>
#include <OrvexSDKKit/platform/base/PosixError.h>
#include <OrvexSDKKit/runtime/process/VXProcess.h>
#include <OrvexSDKKit/testing/ScratchDirectory.h>

namespace {

using Environment = VXProcessConfiguration::Environment;

// Records what a runner reports, and whether any output came after the exit.
class RecordingDelegate : public VXProcessDelegate {
public:
    void processDidReceiveData(const std::shared_ptr<VXProcess>&, const platform::Data& data) override {
        // The hook is copied under the lock but called after it is released. It may therefore
        // block, or destroy the runner, while other threads still use the recorder.
        std::function<void()> hook;
        {
            std::lock_guard lock(mutex_);
            // exits_ goes up before onExit is called, so a chunk that arrives while the exit hook
            // is still running counts as late too.
            if (exits_ > 0) dataAfterExit_ = true;
            // The end of a stream has its own callback, so an empty chunk here counts as a
            // problem.
            if (data.empty()) emptyChunk_ = true;
            output_ += data.toString();
            hook = onData;
        }
        // Waiters are woken before the hook runs, so a test can go on while the hook is blocked.
        changed_.notify_all();
        if (hook) hook();
    }
    void processDidNotReceiveData(const std::shared_ptr<VXProcess>&) override {
        {
            std::lock_guard lock(mutex_);
            // One count per stream that reaches its end: a child that closes standard output and
            // standard error brings this to 2.
            ++emptyReads_;
        }
        changed_.notify_all();
    }
    void processDidExit(const std::shared_ptr<VXProcess>& process) override {
        {
            std::lock_guard lock(mutex_);
            ++exits_;
            // Asked inside the callback on purpose: the runner must already look finished when it
            // reports the exit.
            exitWasComplete_ = !process->isRunning();
        }
        // Called without the lock, as the hook may drop the last reference to the runner.
        if (onExit) onExit();
        {
            std::lock_guard lock(mutex_);
            // Separate from exits_ so that waitForExit returns only after the hook has finished
            // and its effects can be checked.
            exitHandled_ = true;
        }
        changed_.notify_all();
    }

    // Bounded so that a lost report fails the test instead of hanging it.
    // The condition runs under the recorder's lock.
    bool waitUntil(const std::function<bool()>& condition) {
        // Re-checked now and then too, for conditions that change without a
        // report (a runner released after its last call).
        std::unique_lock lock(mutex_);
        // 2000 rounds of 10 ms give up after about 20 seconds. Since the mutex is held while the
        // condition runs, a condition must read the fields directly: calling output() or exits()
        // from it would lock the same mutex twice.
        for (int i = 0; i < 2000; ++i) {
            if (changed_.wait_for(lock, std::chrono::milliseconds(10), condition)) return true;
        }
        return false;
    }
    bool waitForExit() {
        return waitUntil([this] { return exitHandled_; });
    }
    // A surplus also satisfies this wait, so a test that needs an exact number compares
    // emptyReads() afterwards.
    bool waitForEmptyReads(int count) {
        return waitUntil([this, count] { return emptyReads_ >= count; });
    }

    std::string output() {
        std::lock_guard lock(mutex_);
        return output_;
    }
    int exits() {
        std::lock_guard lock(mutex_);
        return exits_;
    }
    int emptyReads() {
        std::lock_guard lock(mutex_);
        return emptyReads_;
    }
    bool sawProblem() {
        std::lock_guard lock(mutex_);
        // exitWasComplete_ says something only once an exit was reported, hence the check on
        // exits_ next to it.
        return dataAfterExit_ || emptyChunk_ || (exits_ > 0 && !exitWasComplete_);
    }

    std::function<void()> onData;  // set before the child starts
    std::function<void()> onExit;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string output_;
    int emptyReads_ = 0;
    int exits_ = 0;
    bool exitHandled_ = false;
    bool dataAfterExit_ = false;
    bool emptyChunk_ = false;
    bool exitWasComplete_ = true;
};

// The arguments leave out the program's own name: for printf the first entry is already the
// format.
std::shared_ptr<VXProcessConfiguration> configuration(const std::string& path, std::vector<std::string> arguments) {
    auto config = std::make_shared<VXProcessConfiguration>(platform::URL::fileURL(path));
    config->setArguments(std::move(arguments));
    return config;
}

// The whole script travels as one argument, so quoting and expansion are left to the shell.
std::shared_ptr<VXProcessConfiguration> shell(const std::string& script) {
    return configuration("/bin/sh", {"-c", script});
}

// Real child processes, watched by background threads.
class VXProcessConcurrency : public ::testing::Test {
protected:
    // Uses whatever recorder the fixture holds now. A test that wants a fresh one must replace the
    // member before calling this.
    std::shared_ptr<VXProcess> makeRunner(std::shared_ptr<VXProcessConfiguration> config) {
        auto runner = std::make_shared<VXProcess>(std::move(config));
        runner->setDelegate(delegate);
        return runner;
    }

    // Runs the child to its end and gives everything it wrote.
    std::string run(std::shared_ptr<VXProcessConfiguration> config) {
        // Kept in the fixture and not in a local, so that the caller can still ask for the exit
        // code afterwards.
        runner = makeRunner(std::move(config));
        runner->start();
        // EXPECT and not ASSERT, because a fatal check can't be used in a function that returns a
        // value.
        EXPECT_TRUE(delegate->waitForExit());
        EXPECT_FALSE(delegate->sawProblem());
        // A recorder therefore serves one run only; loops install a new one in every round.
        EXPECT_EQ(delegate->exits(), 1);
        return delegate->output();
    }

    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    // Resetting this member is how the tests release a runner, so they avoid keeping a second
    // strong reference.
    std::shared_ptr<VXProcess> runner;
};

// Gives the error carried by the exception, or null when nothing was raised. Exceptions of other
// types pass through and fail the test.
template <class Body>
platform::ErrorPtr raisedBy(Body body) {
    try {
        body();
    } catch (const platform::ErrorException& raised) {
        return raised.error();
    }
    return nullptr;
}

// Waits, without polling, until a process that is not our child has ended.
bool waitForEndOf(pid_t pid) {
    // A pidfd becomes readable when its process ends, whoever the parent is, so one poll is
    // enough.
    int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    // ESRCH means the process is already gone, which is the result wanted. Any other failure tells
    // nothing about it and counts as false.
    if (pidfd < 0) return errno == ESRCH;
    pollfd ended{pidfd, POLLIN, 0};
    // Only 1 means the end was seen; 0 is the timeout after 20 seconds and -1 an error.
    bool result = ::poll(&ended, 1, 20000) == 1;
    ::close(pidfd);
    return result;
}

// Only the first '=' of an entry splits it: "A=1\0B=x=y\0" gives A with "1" and B with "x=y".
// Separating by NUL lets values contain line breaks.
std::map<std::string, std::string> parseEnvironment(const std::string& nulSeparated) {
    std::map<std::string, std::string> result;
    std::size_t start = 0;
    while (start < nulSeparated.size()) {
        auto end = nulSeparated.find('\0', start);
        // Without a closing NUL, end is npos and the oversized length is cut to what is left of
        // the string.
        std::string entry = nulSeparated.substr(start, end - start);
        auto equals = entry.find('=');
        result.emplace(entry.substr(0, equals), entry.substr(equals + 1));
        // Needed because npos + 1 wraps to 0, which would start the loop over from the beginning.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return result;
}

TEST(VXProcessErrors, AreSharedObjectsWithTheFrameworkDomainAndCodeZero) {
    const std::pair<const platform::ErrorPtr& (*)(), const char*> errors[] = {
        {VXProcess::processNotStartedError, "The process has not been started."},
        {VXProcess::processNotRunningError, "The process is not running."},
        {VXProcess::processNotExitedError, "The process has not exited."},
    };
    for (const auto& [error, text] : errors) {
        ASSERT_TRUE(error());
        // Two calls must give equal errors, since the tests below recognise an error by comparing
        // it with the result of these functions.
        EXPECT_EQ(error(), error());
        EXPECT_EQ(error()->localizedDescription(), text);
        EXPECT_EQ(error()->code(), 0);
        // Compared with an error from the general helper, so the domain is not spelled out here.
        EXPECT_EQ(error()->domain(), vx_errorWithDescription("any")->domain());
        EXPECT_FALSE(error()->underlyingError());
    }
}

TEST(VXProcess, RefusesThePlainInitializers) {
    // Checked while compiling: a default constructor added by mistake stops the build.
    static_assert(!std::is_default_constructible_v<VXProcess>);
    static_assert(!std::is_default_constructible_v<VXProcessConfiguration>);
}

TEST(VXProcess, BeforeTheFirstStartEveryValueIsAnError) {
    auto runner = std::make_shared<VXProcess>(configuration("/bin/true", {}));
    EXPECT_FALSE(runner->isRunning());
    EXPECT_EQ(raisedBy([&] { runner->exitCode(); }), VXProcess::processNotStartedError());
    EXPECT_EQ(raisedBy([&] { runner->processIdentifier(); }), VXProcess::processNotStartedError());
    // stop does not tell "never started" from "already ended"; both give the not-running error.
    EXPECT_EQ(raisedBy([&] { runner->stop(); }), VXProcess::processNotRunningError());

    platform::ErrorPtr error;
    EXPECT_EQ(runner->exitCodeWithError(&error), std::nullopt);
    EXPECT_EQ(error, VXProcess::processNotStartedError());
    // The error pointer is optional: with null the caller learns of the failure from the empty
    // result alone.
    EXPECT_EQ(runner->processIdentifierWithError(nullptr), std::nullopt);
    EXPECT_FALSE(runner->stopWithError(&error));
    EXPECT_EQ(error, VXProcess::processNotRunningError());
}

TEST_F(VXProcessConcurrency, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
    // printf repeats its format for each remaining argument, so three arguments give three
    // bracketed lines. A shell would have split the first, expanded $HOME in the second and
    // matched file names for the third.
    auto output = run(configuration("/usr/bin/printf", {"[%s]\\n", "two words", "$HOME;echo no", "*"}));
    EXPECT_EQ(output, "[two words]\n[$HOME;echo no]\n[*]\n");
    EXPECT_EQ(runner->exitCode(), 0);
    EXPECT_FALSE(runner->isRunning());
}

TEST_F(VXProcessConcurrency, EveryByteOfLargeOutputArrivesBeforeTheExit) {
    // The process id keeps test processes that run side by side from sharing the file.
    auto path = std::filesystem::temp_directory_path() / ("vxprocess-" + std::to_string(::getpid()) + ".txt");
    std::string content;
    // 300 KiB is more than a Linux pipe holds by default, so cat can finish only if the runner
    // keeps reading. The numbered lines make a lost or swapped piece show up as a difference.
    for (int i = 0; content.size() < 300 * 1024; ++i) content += "line " + std::to_string(i) + "\n";
    std::ofstream(path) << content;
    auto output = run(configuration("/bin/cat", {path.string()}));
    std::filesystem::remove(path);
    EXPECT_EQ(output.size(), content.size());
    // Compared inside EXPECT_TRUE so that a failure does not print both texts in full.
    EXPECT_TRUE(output == content);
}

TEST_F(VXProcessConcurrency, StandardErrorArrivesThroughTheSameCall) {
    EXPECT_EQ(run(shell("printf to-stderr >&2")), "to-stderr");
}

TEST_F(VXProcessConcurrency, ExitCodesAndSignals) {
    // A child ended by a signal gives the bare signal number: SIGKILL comes out as 9, not as the
    // 137 a shell would show. The same value can thus also come from a plain exit 9.
    const std::pair<const char*, int> cases[] = {
        {"exit 0", 0}, {"exit 3", 3}, {"exit 255", 255}, {"kill -KILL $$", SIGKILL}, {"kill -TERM $$", SIGTERM},
    };
    for (const auto& [script, expected] : cases) {
        SCOPED_TRACE(script);
        delegate = std::make_shared<RecordingDelegate>();
        run(shell(script));
        EXPECT_EQ(runner->exitCode(), expected);
        EXPECT_EQ(runner->exitCodeWithError(nullptr), platform::Number(expected));
    }
}

TEST_F(VXProcessConcurrency, RunningChildHasAnIdentifierUntilItIsStopped) {
    runner = makeRunner(configuration("/bin/sleep", {"30"}));
    runner->start();
    EXPECT_TRUE(runner->isRunning());
    int pid = runner->processIdentifier();
    EXPECT_GT(pid, 0);
    EXPECT_EQ(runner->processIdentifierWithError(nullptr), platform::Number(pid));
    // While the child runs the error is a third one, neither "not started" nor "not running".
    EXPECT_EQ(raisedBy([&] { runner->exitCode(); }), VXProcess::processNotExitedError());

    runner->stop();
    ASSERT_TRUE(delegate->waitForExit());
    EXPECT_FALSE(runner->isRunning());
    // SIGTERM as the exit code shows which signal stop sent, as sleep does not catch it.
    EXPECT_EQ(runner->exitCode(), SIGTERM);
    // After the end the identifier is refused while the exit code stays available.
    EXPECT_EQ(raisedBy([&] { runner->processIdentifier(); }), VXProcess::processNotRunningError());
    EXPECT_EQ(raisedBy([&] { runner->stop(); }), VXProcess::processNotRunningError());
}

struct EnvironmentCase {
    const char* name;
    bool unbufferedIO;
    // No value means the child inherits our environment; a map replaces it completely.
    std::optional<Environment> given;
};

TEST_F(VXProcessConcurrency, EnvironmentIsReplacedOrInheritedAndUnbufferedOutputIsAsked) {
    const auto inherited = platform::ChildProcess::currentEnvironment();
    auto withUnbuffered = [](Environment environment) {
        // Assignment also overrides a value that the test process itself inherited.
        environment["NSUnbufferedIO"] = "YES";
        return environment;
    };
    const EnvironmentCase cases[] = {
        {"inherited", false, std::nullopt},
        {"inherited and unbuffered", true, std::nullopt},
        {"replaced", false, Environment{{"A", "1"}}},
        {"replaced and unbuffered", true, Environment{{"A", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delegate = std::make_shared<RecordingDelegate>();
        // With -0 env ends its entries with NUL, the form parseEnvironment reads.
        auto config = configuration("/usr/bin/env", {"-0"});
        config->setEnvironmentVariables(c.given);
        config->setUnbufferedIO(c.unbufferedIO);
        // For the last case this leaves exactly two entries, A=1 and NSUnbufferedIO=YES, so
        // anything leaking in from the parent fails the comparison.
        auto expected = c.given.value_or(inherited);
        if (c.unbufferedIO) expected = withUnbuffered(expected);
        EXPECT_EQ(parseEnvironment(run(config)), expected);
        // The configuration itself is not changed by the launch.
        EXPECT_EQ(config->environmentVariables(), c.given);
    }
}

TEST_F(VXProcessConcurrency, ChildRunsInTheWorkingDirectory) {
    auto directory = std::filesystem::temp_directory_path() / ("vxprocess-cwd-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    auto config = configuration("/bin/pwd", {});
    config->setWorkingDirectoryURL(platform::URL::fileURL(directory.string(), true));
    auto output = run(config);
    // canonical resolves symbolic links, so the check also holds where the temporary directory is
    // reached through one.
    EXPECT_EQ(output, std::filesystem::canonical(directory).string() + "\n");
    std::filesystem::remove(directory);
}

TEST_F(VXProcessConcurrency, GrandchildHoldingThePipeDoesNotHoldBackTheExit) {
    // The background sleep keeps standard output open after the shell exits.
    auto output = run(shell("printf 'before '; /bin/sleep 30 & echo $!; exit 3"));
    // A runner that waited for the end of the output before reporting would be held up by the
    // sleep for 30 seconds, past the limit of the wait.
    EXPECT_EQ(runner->exitCode(), 3);
    ASSERT_EQ(output.rfind("before ", 0), 0u) << output;
    // The output looks like "before 4711\n": the prefix is 7 characters long, and atoi stops at
    // the line break.
    pid_t grandchild = std::atoi(output.c_str() + 7);
    // Must be fatal: atoi gives 0 for text without a number, and kill with 0 would signal our own
    // process group.
    ASSERT_GT(grandchild, 0);
    ::kill(grandchild, SIGKILL);
}

TEST_F(VXProcessConcurrency, ClosedStreamsOfARunningChildAreReportedOnceEach) {
    // The shell closes both streams and then becomes sleep, so both pipes reach their end while
    // the child lives on.
    runner = makeRunner(shell("exec >&- 2>&-; exec /bin/sleep 30"));
    runner->start();
    ASSERT_TRUE(delegate->waitForEmptyReads(2));
    EXPECT_TRUE(runner->isRunning());
    runner->stop();
    ASSERT_TRUE(delegate->waitForExit());
    // Counted again after the exit, which must not report the two ends a second time.
    EXPECT_EQ(delegate->emptyReads(), 2);
    EXPECT_EQ(delegate->output(), "");
}

TEST_F(VXProcessConcurrency, MissingExecutableRaisesTheLaunchErrorAndLeavesNothingRunning) {
    runner = makeRunner(configuration("/nonexistent/tool", {}));
    auto error = raisedBy([&] { runner->start(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), platform::posixErrorDomain);
    EXPECT_EQ(error->code(), ENOENT);
    EXPECT_FALSE(runner->isRunning());
    // A failed launch leaves the runner as if it had never been started.
    EXPECT_EQ(raisedBy([&] { runner->exitCode(); }), VXProcess::processNotStartedError());
    EXPECT_EQ(raisedBy([&] { runner->processIdentifier(); }), VXProcess::processNotStartedError());
    EXPECT_EQ(raisedBy([&] { runner->stop(); }), VXProcess::processNotRunningError());

    platform::ErrorPtr reported;
    // The same runner can be tried again, here through the variant that hands back the error
    // instead of raising it.
    EXPECT_FALSE(runner->startWithError(&reported));
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->code(), ENOENT);
    EXPECT_EQ(delegate->exits(), 0);
}

TEST_F(VXProcessConcurrency, MissingWorkingDirectoryIsALaunchError) {
    auto config = configuration("/bin/pwd", {});
    config->setWorkingDirectoryURL(platform::URL::fileURL("/nonexistent/directory", true));
    runner = makeRunner(config);
    auto error = raisedBy([&] { runner->start(); });
    ASSERT_TRUE(error);
    // /bin/pwd itself exists, so ENOENT can only stand for the directory.
    EXPECT_EQ(error->code(), ENOENT);
}

TEST_F(VXProcessConcurrency, ReleasingTheRunnerEndsTheChildWithoutFurtherCalls) {
    runner = makeRunner(configuration("/bin/sleep", {"30"}));
    runner->start();
    // Read now, because after the reset there is no runner left to ask.
    pid_t pid = runner->processIdentifier();
    runner.reset();
    EXPECT_TRUE(waitForEndOf(pid));
    EXPECT_EQ(delegate->exits(), 0);
}

TEST_F(VXProcessConcurrency, RunnerReleasedFromItsOwnExitReportDoesNotDeadlock) {
    runner = makeRunner(shell("printf done"));
    std::weak_ptr<VXProcess> watched = runner;
    // Drops the fixture's reference on the very thread that delivers the report, so the runner may
    // be destroyed there; waiting for that thread in its destructor would hang.
    delegate->onExit = [this] { runner.reset(); };
    runner->start();
    ASSERT_TRUE(delegate->waitForExit());
    EXPECT_EQ(delegate->output(), "done");
    // The handled exit shows only that the hook returned. The code that called it may hold the
    // runner a little longer.
    EXPECT_TRUE(delegate->waitUntil([&] { return watched.expired(); }));
}

TEST_F(VXProcessConcurrency, RunnerReleasedFromItsOwnOutputReportEndsTheChild) {
    runner = makeRunner(shell("printf x; exec /bin/sleep 30"));
    std::weak_ptr<VXProcess> watched = runner;
    std::mutex mutex;
    delegate->onData = [&] {
        // Waits until the test has read the process identifier: "x" can arrive while start is
        // still returning, and a reset then would leave the test with a null runner.
        std::lock_guard lock(mutex);
        runner.reset();
    };
    pid_t pid;
    {
        std::lock_guard lock(mutex);
        runner->start();
        pid = runner->processIdentifier();
    }
    EXPECT_TRUE(waitForEndOf(pid));
    EXPECT_TRUE(delegate->waitUntil([&] { return watched.expired(); }));
    // The hook changes runner on another thread, so reading it needs the same mutex.
    std::lock_guard lock(mutex);
    EXPECT_FALSE(runner);
    EXPECT_EQ(delegate->exits(), 0);
}

TEST_F(VXProcessConcurrency, StartingAgainAfterTheExitRunsANewChild) {
    auto config = configuration("/usr/bin/printf", {"first"});
    EXPECT_EQ(run(config), "first");
    auto firstDelegate = delegate;
    delegate = std::make_shared<RecordingDelegate>();
    runner->setDelegate(delegate);
    // Changed after the runner was made: the second start must pick up the new arguments.
    config->setArguments(std::vector<std::string>{"second"});
    runner->start();
    ASSERT_TRUE(delegate->waitForExit());
    EXPECT_EQ(delegate->output(), "second");
    // The first recorder still shows one exit, so the second child reported only to its
    // replacement.
    EXPECT_EQ(firstDelegate->exits(), 1);
}

// The delegate is still busy with the first child's first output when the
// runner starts again. By then that child has written the rest and exited, and
// its exit is being handled, waiting for the delegate: once released, none of
// it may reach the delegate, neither the rest of its output nor its exit.
TEST_F(VXProcessConcurrency, RestartingWhileTheDelegateHandlesOutputDeliversNothingMoreOfTheEarlierChild) {
    testkit::ScratchDirectory folder;
    auto go = (folder / "go").string();
    // Opening a FIFO to read blocks until a writer opens it, which stops the shell between "early"
    // and "late" until the hook lets it go on.
    ASSERT_EQ(::mkfifo(go.c_str(), 0600), 0);
    auto config = shell("printf early; read line < '" + go + "'; printf late");
    runner = makeRunner(config);
    std::promise<void> restarted;
    // If a check fails early, destroying the promise also makes this future ready, so the hook
    // does not stay blocked.
    std::shared_future<void> released = restarted.get_future().share();
    // Holds nothing of the test's frame: a failed check returns while the
    // earlier child's calls may still run.
    delegate->onData = [go, released, firstChunk = std::make_shared<std::atomic<bool>>(true)] {
        // Only the first chunk blocks; "new" from the second child passes straight through. The
        // flag is shared because the recorder copies the hook for each call, and the copies must
        // see the same value.
        if (!firstChunk->exchange(false)) return;
        std::ofstream(go) << "go\n";  // the child writes the rest and exits
        released.wait();
    };
    runner->start();
    // The runner must notice the exit even though its delegate is still blocked in the hook.
    ASSERT_TRUE(delegate->waitUntil([&] { return !runner->isRunning(); }));

    config->setArguments(std::vector<std::string>{"-c", "printf new"});
    runner->start();
    // Has to follow the second start. Released earlier, the hook could return in time for "late"
    // to be delivered rightly.
    restarted.set_value();
    ASSERT_TRUE(delegate->waitForExit());
    // Everything still under way for either child holds the runner.
    std::weak_ptr<VXProcess> watched = runner;
    runner.reset();
    ASSERT_TRUE(delegate->waitUntil([&] { return watched.expired(); }));
    // "late" is missing and the single exit belongs to the second child. Waiting for the runner to
    // go first rules out a report that comes after these checks.
    EXPECT_EQ(delegate->output(), "earlynew");
    EXPECT_EQ(delegate->exits(), 1);
}

TEST_F(VXProcessConcurrency, StartingWhileAChildRunsLetsTheEarlierChildGo) {
    auto config = configuration("/bin/sleep", {"30"});
    runner = makeRunner(config);
    runner->start();
    pid_t first = runner->processIdentifier();
    // sleep 0 ends at once, so the exit waited for below is the second child's.
    config->setArguments(std::vector<std::string>{"0"});
    runner->start();
    EXPECT_TRUE(waitForEndOf(first));
    ASSERT_TRUE(delegate->waitForExit());
    EXPECT_EQ(runner->exitCode(), 0);
    EXPECT_EQ(delegate->exits(), 1);
}

}  // namespace
