/*
 * Starts the test program again through /proc/self/exe with a flag naming a registered body, and
 * links it to the test by two pipes. In the new process, main must call runIfAsked, which finds
 * the body by name and returns its exit status. In the test, the process object owns the pipe ends
 * and the pid, and reaps the child once.
 */
#include <OrvexSDKKit/testing/FreshProcess.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>

extern char** environ;

namespace testkit {

namespace {

constexpr const char* bodyFlag = "--testkit_fresh_process=";

std::map<std::string, FreshProcessBody::Body>& bodies() {
    // Created on first use, so bodies registered from several source files work in whatever order
    // their static objects are initialised.
    static auto& known = *new std::map<std::string, FreshProcessBody::Body>();
    return known;
}

void closeIfOpen(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

// emplace keeps the first body when a name is registered twice.
FreshProcessBody::FreshProcessBody(std::string name, Body body) { bodies().emplace(std::move(name), std::move(body)); }

std::optional<int> FreshProcessBody::runIfAsked(int argc, char** argv) {
    const std::size_t flagLength = std::strlen(bodyFlag);
    // No value tells main to carry on as usual; "--testkit_fresh_process=squatter" leaves the name
    // "squatter".
    if (argc < 2 || std::strncmp(argv[1], bodyFlag, flagLength) != 0) return std::nullopt;
    const std::string name = argv[1] + flagLength;
    auto found = bodies().find(name);
    if (found == bodies().end()) {
        std::fprintf(stderr, "No fresh-process body is named \"%s\"\n", name.c_str());
        return 127;
    }
    return found->second(std::vector<std::string>(argv + 2, argv + argc));
}

FreshProcess::FreshProcess(const std::string& body, const std::vector<std::string>& arguments) {
    int toChild[2], fromChild[2];
    // Close-on-exec keeps the child from inheriting the test's ends. Holding the write end of its
    // own input, it would never see that input end.
    if (::pipe2(toChild, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for a fresh process");
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        throw std::runtime_error("no pipe for a fresh process");
    }
    std::vector<std::string> words{std::filesystem::read_symlink("/proc/self/exe").string(), bodyFlag + body};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into words, which must stay unchanged until the spawn.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // posix_spawn execs at once, so the child runs nothing of this process.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    const int error = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    input_ = toChild[1];
    output_ = fromChild[0];
    if (error != 0) {
        closeIfOpen(input_);
        closeIfOpen(output_);
        pid_ = -1;
        throw std::runtime_error(std::string("the test program could not start again: ") + std::strerror(error));
    }
}

FreshProcess::~FreshProcess() {
    // Both pipes close before the wait, so a body blocked on reading input or writing output can
    // move on instead of hanging the destructor.
    letGo();
    closeIfOpen(output_);
    wait();
}

int FreshProcess::run(const std::string& body, const std::vector<std::string>& arguments) {
    FreshProcess process(body, arguments);
    return process.wait();
}

std::optional<char> FreshProcess::read() {
    char byte = 0;
    ssize_t got;
    do {
        got = ::read(output_, &byte, 1);
    } while (got < 0 && errno == EINTR);
    if (got != 1) return std::nullopt;
    return byte;
}

void FreshProcess::letGo() { closeIfOpen(input_); }

int FreshProcess::wait() {
    // The status is kept because a reaped child cannot be waited for again.
    if (status_) return *status_;
    if (pid_ < 0) return -1;
    int status = 0;
    pid_t result;
    do {
        result = ::waitpid(pid_, &status, 0);
    } while (result < 0 && errno == EINTR);
    // An exit with 3 gives 3; death by a signal or a failed waitpid gives -1.
    status_ = result == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return *status_;
}

}  // namespace testkit
