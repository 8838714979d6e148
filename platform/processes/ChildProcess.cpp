/*
 * Starts a program with posix_spawn and follows it until it exits. The setters fill a shared state
 * that launch() turns into an argument list, an environment and spawn settings; a detached thread
 * then waits for the exit, records the outcome and calls the termination handler. That thread
 * holds the state strongly but the ChildProcess weakly, so the object may be dropped while the
 * child runs. The state's mutex guards the launch settings and the outcome, and also orders
 * signalling against reaping. Launch settings have to be in place before launch(), which reads
 * them once.
 */
#include <OrvexSDKKit/platform/processes/ChildProcess.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/base/PosixError.h>
#include <OrvexSDKKit/platform/files/detail/CallbackSlot.h>

extern char** environ;

namespace platform {

namespace detail {

struct ChildProcessState {
    mutable std::mutex mutex;
    std::optional<URL> executableURL;
    std::vector<std::string> arguments;
    std::optional<std::map<std::string, std::string>> environment;
    std::optional<URL> currentDirectoryURL;
    std::shared_ptr<Pipe> standardOutput;
    std::shared_ptr<Pipe> standardError;
    bool launchAttempted = false;
    // 0 until a spawn succeeds; the getters and terminate() use that to tell whether there is a
    // child.
    pid_t pid = 0;
    bool exited = false;
    int status = 0;
    ChildProcess::TerminationReason reason = ChildProcess::TerminationReason::exit;
    CallbackSlot<ChildProcess&> terminationHandler;

    // Waits for the child without reaping it first, so that terminate() can
    // never signal a process identifier that has been reused.
    void waitForExit(const std::weak_ptr<ChildProcess>& process) {
        siginfo_t info{};
        int result;
        do {
            // WNOWAIT leaves the exited child as a zombie, which keeps its identifier reserved.
            // The pid is read here without the lock, since launch() stores it before creating this
            // thread.
            result = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
        } while (result != 0 && errno == EINTR);
        {
            std::lock_guard lock(mutex);
            exited = true;
            if (result != 0) {
                // Someone else reaped the child (a host that ignores SIGCHLD):
                // its status is lost.
                status = -1;
            } else if (info.si_code == CLD_EXITED) {
                // A child that exits with code 3 gives status 3 and leaves the reason at exit; one
                // ended by SIGTERM gives 15 and uncaughtSignal.
                status = info.si_status;
            } else {
                status = info.si_status;
                reason = ChildProcess::TerminationReason::uncaughtSignal;
            }
            // Reaps inside the same locked section that sets exited, so terminate() sees either a
            // child not yet reaped or exited already true.
            if (result == 0) ::waitpid(pid, nullptr, 0);
        }
        // Runs after the lock is released, so the handler can call the getters, which take the
        // same mutex. No call is made if the ChildProcess is gone.
        if (auto owner = process.lock()) terminationHandler.call(*owner);
    }
};

}  // namespace detail

namespace {

// The C views of the strings posix_spawn takes; the strings must outlive it.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    // posix_spawn finds the end of each list by the null pointer. An empty input gives a list with
    // that pointer alone.
    std::vector<char*> result;
    for (auto& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// Owns the two posix_spawn settings objects from init to destroy; copying is disabled because a
// copy would destroy them twice.
class SpawnSettings {
public:
    SpawnSettings() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
        // The child starts with no blocked signals and default dispositions,
        // whatever this process has ignored or blocked.
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSettings() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    void redirect(const std::shared_ptr<Pipe>& pipe, int target) {
        // Queues the duplication for the child to carry out before the program starts; this
        // process's own descriptors stay as they are. Without a pipe nothing is queued and the
        // child inherits the stream.
        if (pipe) posix_spawn_file_actions_adddup2(&actions_, pipe->fileHandleForWriting()->fileDescriptor(), target);
    }
    void changeDirectory(const std::string& path) { posix_spawn_file_actions_addchdir_np(&actions_, path.c_str()); }

    int spawn(pid_t* pid, const std::string& path, char* const* argv, char* const* envp) {
        return posix_spawn(pid, path.c_str(), &actions_, &attributes_, argv, envp);
    }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

}  // namespace

ChildProcess::ChildProcess() : state_(std::make_shared<detail::ChildProcessState>()) {}

ChildProcess::~ChildProcess() = default;

void ChildProcess::setExecutableURL(URL url) {
    std::lock_guard lock(state_->mutex);
    state_->executableURL = std::move(url);
}

void ChildProcess::setArguments(std::vector<std::string> arguments) {
    std::lock_guard lock(state_->mutex);
    state_->arguments = std::move(arguments);
}

void ChildProcess::setEnvironment(std::map<std::string, std::string> environment) {
    std::lock_guard lock(state_->mutex);
    state_->environment = std::move(environment);
}

std::optional<std::map<std::string, std::string>> ChildProcess::environment() const {
    std::lock_guard lock(state_->mutex);
    return state_->environment;
}

void ChildProcess::setCurrentDirectoryURL(URL url) {
    std::lock_guard lock(state_->mutex);
    state_->currentDirectoryURL = std::move(url);
}

void ChildProcess::setStandardOutput(std::shared_ptr<Pipe> pipe) {
    std::lock_guard lock(state_->mutex);
    state_->standardOutput = std::move(pipe);
}

void ChildProcess::setStandardError(std::shared_ptr<Pipe> pipe) {
    std::lock_guard lock(state_->mutex);
    state_->standardError = std::move(pipe);
}

void ChildProcess::setTerminationHandler(std::function<void(ChildProcess&)> handler) {
    state_->terminationHandler.set(std::move(handler));
}

void ChildProcess::launch() {
    auto& state = *state_;
    std::unique_lock lock(state.mutex);
    // The flag is set before anything can fail, so a failed launch also uses up the one attempt,
    // and later calls return without doing anything.
    if (state.launchAttempted) return;
    state.launchAttempted = true;

    if (!state.executableURL || !state.executableURL->isFileURL()) {
        raisePosixError(EINVAL, "The executable is not given as a file URL");
    }
    std::string path = state.executableURL->path();
    // By convention the program's own path is argument 0: path "/bin/echo" with the argument "hi"
    // gives {"/bin/echo", "hi"}.
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), state.arguments.begin(), state.arguments.end());
    std::vector<std::string> envp;
    if (state.environment) {
        for (const auto& [name, value] : *state.environment) envp.push_back(name + "=" + value);
    }
    // The pointers refer into argv and envp, so neither vector may change until spawn returns.
    auto argvPointers = pointers(argv);
    auto envpPointers = pointers(envp);

    SpawnSettings settings;
    settings.redirect(state.standardOutput, STDOUT_FILENO);
    settings.redirect(state.standardError, STDERR_FILENO);
    if (state.currentDirectoryURL) settings.changeDirectory(state.currentDirectoryURL->path());

    pid_t pid = 0;
    // An environment that was set replaces the inherited one entirely, even when it is empty. The
    // error number is the return value, not errno.
    int error = settings.spawn(&pid, path, argvPointers.data(), state.environment ? envpPointers.data() : environ);
    if (error != 0) raisePosixError(error, "Could not launch \"" + path + "\"");
    state.pid = pid;

    // Only the child writes into its pipes now; holding the writing ends here
    // would keep their readers from ever seeing the end of the file.
    for (const auto& pipe : {state.standardOutput, state.standardError}) {
        if (pipe) pipe->fileHandleForWriting()->closeFile();
    }
    lock.unlock();

    std::weak_ptr<ChildProcess> self = std::static_pointer_cast<ChildProcess>(shared_from_this());
    std::thread([state = state_, self] { state->waitForExit(self); }).detach();
}

bool ChildProcess::hasLaunched() const {
    std::lock_guard lock(state_->mutex);
    return state_->pid != 0;
}

bool ChildProcess::isRunning() const {
    std::lock_guard lock(state_->mutex);
    return state_->pid != 0 && !state_->exited;
}

int ChildProcess::processIdentifier() const {
    std::lock_guard lock(state_->mutex);
    return state_->pid;
}

int ChildProcess::terminationStatus() const {
    std::lock_guard lock(state_->mutex);
    return state_->exited ? state_->status : 0;
}

ChildProcess::TerminationReason ChildProcess::terminationReason() const {
    std::lock_guard lock(state_->mutex);
    return state_->reason;
}

std::map<std::string, std::string> ChildProcess::currentEnvironment() {
    std::map<std::string, std::string> result;
    // Entries without '=' are skipped. The split is at the first '=', so "A=b=c" gives "A" and
    // "b=c"; of duplicate names the first is kept.
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string text = *entry;
        auto equals = text.find('=');
        if (equals == std::string::npos) continue;
        result.emplace(text.substr(0, equals), text.substr(equals + 1));
    }
    return result;
}

void ChildProcess::terminate() {
    std::lock_guard lock(state_->mutex);
    // The child is reaped only under this lock, so the identifier is still
    // ours here.
    if (state_->pid != 0 && !state_->exited) ::kill(state_->pid, SIGTERM);
}

}  // namespace platform
