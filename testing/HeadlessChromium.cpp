/*
 * Runs Chromium as a child process on one URL and returns what it writes to standard output, the
 * serialized document. The call blocks while it drains a pipe until end of file or a one-minute
 * deadline, then reaps the child and checks its exit status. A missing browser, a failed start, a
 * timeout or an unsuccessful exit surfaces as std::runtime_error.
 */
#include <OrvexSDKKit/testing/HeadlessChromium.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <OrvexSDKKit/testing/ScratchDirectory.h>

extern char** environ;

namespace testkit {

namespace {

std::string chromiumPath() {
    for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
        if (::access(candidate, X_OK) == 0) return candidate;
    }
    throw std::runtime_error("Chromium is not installed (the set-up script installs Debian's chromium package)");
}

}  // namespace

std::string dumpDocumentWithChromium(const std::string& url) {
    // A profile directory per call keeps the run independent of the user's own browser state; it
    // has to outlive the child.
    ScratchDirectory profile;
    std::vector<std::string> arguments = {chromiumPath(),
                                          "--headless",
                                          "--disable-gpu",
                                          "--no-first-run",
                                          "--no-default-browser-check",
                                          "--disable-extensions",
                                          "--user-data-dir=" + profile.path().string(),
                                          "--virtual-time-budget=5000",
                                          "--dump-dom",
                                          url};
    // The browser's sandbox needs user namespaces that a root test run does
    // not get; the page is our own and local.
    if (::geteuid() == 0) arguments.insert(arguments.begin() + 1, "--no-sandbox");
    // These pointers refer into the strings of `arguments`, which must not change from here until
    // the spawn; the null entry ends the list.
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int output[2];
    // Close-on-exec keeps both pipe ends out of the child; the duplicate made on its standard
    // output doesn't inherit the flag.
    if (::pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for Chromium");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed next: while it stayed open, the read below would never
    // report end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        throw std::runtime_error("Chromium could not be started");
    }

    std::string document;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool timedOut = false;
    for (;;) {
        // Recomputed on each pass, so slow output can't stretch the limit: 45 seconds in, poll
        // waits at most 15000 ms.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd fd{output[0], POLLIN, 0};
        int ready = ::poll(&fd, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            timedOut = true;
            break;
        }
        char buffer[8192];
        auto got = ::read(output[0], buffer, sizeof buffer);
        if (got <= 0) break;
        document.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(output[0]);
    // Killing comes before waitpid, which would otherwise block on a hung browser.
    if (timedOut) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (timedOut) throw std::runtime_error("Chromium took longer than a minute");
    // Death by a signal counts as failure too, even if some output arrived.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("Chromium failed on " + url);
    }
    return document;
}

}  // namespace testkit
