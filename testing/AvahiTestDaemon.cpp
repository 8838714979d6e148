/*
 * Runs a private D-Bus bus and Avahi daemon for tests, with service publishers on request. The
 * constructor checks for root and the tools, makes a folder, points the process at its own bus
 * address, then starts the bus and, once that is ready, the daemon. Each child's output comes back
 * through a pipe, and waitFor() reads it until an expected phrase appears. Problems are recorded
 * by fail() instead of thrown. The destructor stops the children and restores the environment.
 */
#include <OrvexSDKKit/testing/AvahiTestDaemon.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace testkit {

namespace {

constexpr const char* busVariable = "DBUS_SYSTEM_BUS_ADDRESS";
// How long a starting process may take to say it is ready.
constexpr auto readiness = std::chrono::seconds(20);

// Looks in fixed system folders rather than PATH and returns an empty string when nothing
// executable is found; the constructor relies on that to name the missing tool.
std::string findTool(const std::string& name) {
    for (const char* folder : {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}) {
        std::string path = std::string(folder) + "/" + name;
        if (::access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}

// argv as exec wants it, built before fork so that the child allocates nothing.
struct Argv {
    explicit Argv(std::vector<std::string> words) : words(std::move(words)) {
        for (auto& word : this->words) pointers.push_back(word.data());
        // execv finds the end of the argument list by this null pointer.
        pointers.push_back(nullptr);
    }
    std::vector<std::string> words;
    std::vector<char*> pointers;
};

// In a child between fork and exec: runs a tool and waits for it. Only
// async-signal-safe calls.
bool runAndWait(const Argv& argv) {
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::execv(argv.pointers[0], argv.pointers.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    // A tool ended by a signal counts as failed, just like a non-zero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// In a spawned child, standard error is already the pipe, so this text ends up in the parent's
// failure message.
void childSays(const char* text) { [[maybe_unused]] auto written = ::write(STDERR_FILENO, text, std::strlen(text)); }

}  // namespace

AvahiTestDaemon::AvahiTestDaemon() {
    if (::geteuid() != 0) {
        fail("the private discovery daemon needs root (a network namespace and mounts of its own)");
        return;
    }
    for (const char* tool : {"dbus-daemon", "avahi-daemon", "avahi-publish", "ip"})
        if (findTool(tool).empty()) {
            fail(std::string("the private discovery daemon needs ") + tool +
                 " (packages dbus-daemon, avahi-daemon, avahi-utils, iproute2)");
            return;
        }
    // One folder per test process: the D-Bus library reads the bus address
    // once per process, so every daemon of this process uses the same socket.
    directory_ = "/tmp/orvex-avahi-" + std::to_string(::getpid());
    // Only the second call's result is tested: each call resets the error code, and a leftover
    // folder matters only if the new one cannot be made.
    std::error_code error;
    std::filesystem::remove_all(directory_, error);
    std::filesystem::create_directories(directory_ + "/services", error);
    if (error) {
        fail("cannot make " + directory_ + ": " + error.message());
        return;
    }
    // A path socket is found through the file system, so the daemon can still reach the bus from
    // its separate network namespace. An abstract socket would be bound to the namespace it was
    // made in.
    busAddress_ = "unix:path=" + directory_ + "/system_bus_socket";
    if (const char* previous = std::getenv(busVariable)) {
        // Kept apart from the text so that a variable set to an empty string is restored as empty,
        // not removed.
        hadBusAddress_ = true;
        previousBusAddress_ = previous;
    }
    ::setenv(busVariable, busAddress_.c_str(), 1);
    // The daemon registers on the bus, so it is started only after the bus has reported its
    // address.
    if (startBus()) startDaemon();
}

AvahiTestDaemon::~AvahiTestDaemon() {
    // Stops clients before the services they use: publishers, then the daemon, then the bus.
    for (auto& publisher : publishers_) stop(publisher);
    stop(daemon_);
    stop(bus_);
    // An empty address means the constructor returned before changing the environment, so there is
    // nothing to restore.
    if (!busAddress_.empty()) {
        if (hadBusAddress_)
            ::setenv(busVariable, previousBusAddress_.c_str(), 1);
        else
            ::unsetenv(busVariable);
    }
    if (!directory_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(directory_, error);
    }
}

void AvahiTestDaemon::fail(std::string why) {
    // Keeps the first reason, since later failures are often just consequences of it.
    if (failure_.empty()) failure_ = std::move(why);
}

namespace {

// Starts a child whose standard output and error come to us through one
// pipe. `prepare` runs in the child before exec (async-signal-safe only);
// false from it ends the child.
pid_t spawn(const Argv& argv, int& output, const std::function<bool()>& prepare = {}) {
    int pipeEnds[2];
    // Close-on-exec keeps children started later from inheriting these ends. Otherwise one of them
    // could hold a write end open, and the reader would not see end of file when the real child
    // exits. The copies made by dup2 do not carry the flag.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
    // Taken before the fork for the check in the child: if the parent died before the death signal
    // was requested, that signal would never arrive, but the parent ID would no longer match.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return -1;
    }
    if (pid == 0) {
        // Nothing outlives a test process that dies before cleaning up.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(126);
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::setpgid(0, 0);
        // Runs after the output is redirected, so what it prints reaches the parent. Exit codes
        // 125, 126 and 127 tell apart failed preparation, a lost parent and a failed exec.
        if (prepare && !prepare()) ::_exit(125);
        ::execv(argv.pointers[0], argv.pointers.data());
        childSays("exec failed\n");
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    // The caller now owns the read end; stop() closes it.
    output = pipeEnds[0];
    return pid;
}

}  // namespace

bool AvahiTestDaemon::startBus() {
    const std::string config = directory_ + "/bus.conf";
    std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig>\n"
                             "  <type>system</type>\n"
                             "  <listen>"
                          << busAddress_
                          << "</listen>\n"
                             "  <auth>EXTERNAL</auth>\n"
                             "  <policy context=\"default\">\n"
                             "    <allow user=\"*\"/>\n"
                             "    <allow own=\"*\"/>\n"
                             "    <allow send_destination=\"*\"/>\n"
                             "    <allow receive_sender=\"*\"/>\n"
                             "  </policy>\n"
                             "</busconfig>\n";
    // The bus stays in the foreground so that its process ID is the one to stop, and it prints its
    // address to standard output. That line, starting with "unix:", is the sign of readiness
    // awaited below.
    Argv argv({findTool("dbus-daemon"), "--config-file=" + config, "--nofork", "--nopidfile", "--print-address=1"});
    bus_.pid = spawn(argv, bus_.output);
    if (bus_.pid < 0) {
        fail("cannot start dbus-daemon");
        return false;
    }
    return waitFor(bus_, "unix:", "the private D-Bus bus");
}

bool AvahiTestDaemon::startDaemon() {
    const std::string config = directory_ + "/avahi-daemon.conf";
    std::ofstream(config) << "[server]\n"
                             "host-name="
                          << hostName
                          << "\n"
                             "domain-name=local\n"
                             "use-ipv4=yes\n"
                             "use-ipv6=no\n"
                             "allow-interfaces=orvex0\n"
                             "enable-dbus=yes\n"
                             "[wide-area]\n"
                             "enable-wide-area=no\n"
                             "[publish]\n"
                             "publish-hinfo=no\n"
                             "publish-workstation=no\n";
    // The namespace's own link: a veth pair with addresses from the
    // benchmarking range, which exist only inside it.
    const std::string ip = findTool("ip");
    const std::vector<Argv> links = {
        Argv({ip, "link", "add", "orvex0", "type", "veth", "peer", "name", "orvex1"}),
        Argv({ip, "addr", "add", "198.18.0.1/24", "dev", "orvex0"}),
        Argv({ip, "addr", "add", "198.18.0.2/24", "dev", "orvex1"}),
        Argv({ip, "link", "set", "lo", "up"}),
        Argv({ip, "link", "set", "orvex0", "up"}),
        Argv({ip, "link", "set", "orvex1", "up"}),
    };
    // An empty folder that is mounted over the machine's service files, so the daemon does not
    // announce the host's own services.
    const std::string services = directory_ + "/services";
    Argv argv(
        {findTool("avahi-daemon"), "--no-chroot", "--no-drop-root", "--no-rlimits", "--no-proc-title", "-f", config});
    auto prepare = [&links, &services] {
        // A network of its own, and a view of the file system in which the
        // daemon's pid file and the machine's service files are its own too,
        // so that several daemons can run side by side.
        if (::unshare(CLONE_NEWNET | CLONE_NEWNS) != 0) return childSays("unshare failed\n"), false;
        // Must come before the mounts that follow; with shared propagation they could also appear
        // in the host's file system.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return childSays("making mounts private failed\n"), false;
        if (::mount("tmpfs", "/run", "tmpfs", 0, nullptr) != 0) return childSays("mounting /run failed\n"), false;
        ::mount(services.c_str(), "/etc/avahi/services", nullptr, MS_BIND, nullptr);
        // Runs in list order and stops at the first failure: the pair has to exist before it can
        // get addresses or be brought up.
        for (const auto& step : links)
            if (!runAndWait(step)) return childSays("setting up the veth pair failed\n"), false;
        return true;
    };
    daemon_.pid = spawn(argv, daemon_.output, prepare);
    if (daemon_.pid < 0) {
        fail("cannot start avahi-daemon");
        return false;
    }
    // A failure in the preparation shows up here: the child exits, the pipe closes, and its
    // message becomes part of the recorded reason.
    return waitFor(daemon_, "Server startup complete", "avahi-daemon");
}

// Returns the publisher's process ID as the handle for unpublish(), or -1 on failure. It blocks
// until the service is established or the time limit passes.
pid_t AvahiTestDaemon::publish(const std::string& name, const std::string& type, int port) {
    if (!ok()) return -1;
    Argv argv({findTool("avahi-publish"), "-s", name, type, std::to_string(port)});
    Child child;
    child.pid = spawn(argv, child.output);
    if (child.pid < 0) {
        fail("cannot start avahi-publish");
        return -1;
    }
    // Stored before the wait, so the destructor stops this child even if it never gets ready, and
    // the text read so far is kept in the stored entry.
    publishers_.push_back(child);
    if (!waitFor(publishers_.back(), "Established under name", "avahi-publish of " + name)) return -1;
    return child.pid;
}

void AvahiTestDaemon::unpublish(pid_t handle) {
    // Stopped entries stay in the list with process ID -1, so repeating a handle finds nothing to
    // stop.
    for (auto& publisher : publishers_)
        if (publisher.pid == handle) stop(publisher);
}

// Leaves the bus and the publishers running, which lets a test watch what happens when only the
// daemon disappears.
void AvahiTestDaemon::stopDaemon() { stop(daemon_); }

bool AvahiTestDaemon::waitFor(Child& child, const std::string& text, const std::string& what) {
    // A steady clock, so adjusting the system time neither shortens nor extends the wait.
    const auto deadline = std::chrono::steady_clock::now() + readiness;
    // Searches all text gathered so far, because a phrase may be split between reads: "Server sta"
    // followed by "rtup complete" still matches.
    while (child.seen.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            fail(what + " did not get ready; it said: " + child.seen);
            return false;
        }
        pollfd entry{child.output, POLLIN, 0};
        // An interrupted poll is not an error. The event field was set to zero above, so the loop
        // continues and recomputes the time left.
        if (::poll(&entry, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) {
            fail(what + ": " + std::strerror(errno));
            return false;
        }
        if (!(entry.revents & (POLLIN | POLLHUP))) continue;
        char buffer[512];
        const ssize_t count = ::read(child.output, buffer, sizeof buffer);
        // Zero is end of file, meaning every write end is closed, normally because the child has
        // exited.
        if (count <= 0) {
            fail(what + " ended; it said: " + child.seen);
            return false;
        }
        child.seen.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
}

// Ends and reaps one child, then closes its pipe. Both fields become -1, so a second call does
// nothing.
void AvahiTestDaemon::stop(Child& child) {
    if (child.pid > 0) {
        ::kill(child.pid, SIGTERM);
        int status = 0;
        // Politely first; a child that does not end within two seconds is killed.
        for (int round = 0; round < 200; ++round) {
            // Zero means still running. The child's ID means it has ended and been reaped; an
            // error also ends the wait, as there is no child left to wait for.
            if (::waitpid(child.pid, &status, WNOHANG) != 0) {
                child.pid = -1;
                break;
            }
            // Ten milliseconds, and 200 rounds of it make the two seconds.
            timespec pause{0, 10'000'000};
            ::nanosleep(&pause, nullptr);
        }
        if (child.pid > 0) {
            ::kill(child.pid, SIGKILL);
            ::waitpid(child.pid, &status, 0);
            child.pid = -1;
        }
    }
    if (child.output >= 0) ::close(child.output);
    child.output = -1;
}

}  // namespace testkit
