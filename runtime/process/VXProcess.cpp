/*
 * Launches a child process, streams its two output pipes to a weakly held delegate and reports the
 * exit last. Each start takes a new generation number and hands it to the termination and
 * readability handlers, which come back through childDidExit and didRead. notify compares that
 * number with the current one, so calls from a replaced child go nowhere. currentTask and notify
 * copy the shared state out under the mutex, so neither a child nor the delegate is called with it
 * held.
 */
#include <OrvexSDKKit/runtime/process/VXProcess.h>

#include <algorithm>

#include <OrvexSDKKit/extensions/ErrorExtensions.h>
#include <OrvexSDKKit/platform/base/Fatal.h>

namespace {

// Only platform::ErrorException turns into false plus an error; an exception of another type
// passes through to the caller.
template <class Body>
bool succeeds(Body body, platform::ErrorPtr* error) {
    try {
        body();
        return true;
    } catch (const platform::ErrorException& raised) {
        platform::setError(error, raised.error());
        return false;
    }
}

// The result stays empty when body raises, because the assignment happens after the call. An exit
// code of 0 is therefore still told apart from a failure.
template <class Body>
std::optional<platform::Number> numberOrError(Body body, platform::ErrorPtr* error) {
    std::optional<platform::Number> result;
    succeeds([&] { result = platform::Number(body()); }, error);
    return result;
}

}  // namespace

VXProcess::VXProcess(std::shared_ptr<VXProcessConfiguration> configuration) : configuration_(std::move(configuration)) {
    if (!configuration_) platform::fatal("VXProcess needs a configuration");
}

// The handlers' weak references can no longer be locked at this point, so the members are read
// without the mutex.
VXProcess::~VXProcess() { letGo(process_, standardOutPipe_, standardErrorPipe_); }

const platform::ErrorPtr& VXProcess::processNotStartedError() {
    // Allocated once and never deleted, so the returned reference stays valid even while other
    // statics are being destroyed at program end.
    static const auto& error = *new platform::ErrorPtr(vx_errorWithDescription("The process has not been started."));
    return error;
}

const platform::ErrorPtr& VXProcess::processNotRunningError() {
    static const auto& error = *new platform::ErrorPtr(vx_errorWithDescription("The process is not running."));
    return error;
}

const platform::ErrorPtr& VXProcess::processNotExitedError() {
    static const auto& error = *new platform::ErrorPtr(vx_errorWithDescription("The process has not exited."));
    return error;
}

std::shared_ptr<VXProcessDelegate> VXProcess::delegate() const {
    std::lock_guard lock(mutex_);
    return delegate_.lock();
}

void VXProcess::setDelegate(const std::shared_ptr<VXProcessDelegate>& delegate) {
    std::lock_guard lock(mutex_);
    delegate_ = delegate;
}

void VXProcess::start() {
    // The handlers below need a weak reference to this runner. For an object on the stack
    // weak_from_this() is empty, and the check stops before a child is created.
    std::weak_ptr<VXProcess> weak = std::static_pointer_cast<VXProcess>(weak_from_this().lock());
    if (weak.expired()) platform::fatal("A VXProcess must be held by a std::shared_ptr before it starts");

    auto task = std::make_shared<platform::ChildProcess>();
    task->setExecutableURL(configuration_->executableURL());
    if (auto directory = configuration_->workingDirectoryURL()) task->setCurrentDirectoryURL(*directory);
    if (auto arguments = configuration_->arguments()) task->setArguments(*arguments);
    auto environment = configuration_->environmentVariables();
    if (configuration_->unbufferedIO()) {
        // An environment that is set replaces the inherited one, so the single entry is added to a
        // copy of the current variables; otherwise the child would lose all the others, PATH
        // included.
        if (!environment) environment = platform::ChildProcess::currentEnvironment();
        (*environment)["NSUnbufferedIO"] = "YES";
    }
    if (environment) task->setEnvironment(std::move(*environment));

    auto out = std::make_shared<platform::Pipe>();
    auto err = std::make_shared<platform::Pipe>();
    task->setStandardOutput(out);
    task->setStandardError(err);

    std::shared_ptr<platform::ChildProcess> previousTask;
    PipePtr previousOut, previousErr;
    Generation generation;
    {
        // The new number and the swap of child and pipes form one critical section. After a first
        // start the generation is 1; a second start makes it 2, and from then on calls carrying 1
        // fail the test in notify.
        std::lock_guard lock(mutex_);
        generation = ++generation_;
        previousTask = std::exchange(process_, task);
        previousOut = std::exchange(standardOutPipe_, out);
        previousErr = std::exchange(standardErrorPipe_, err);
    }
    letGo(previousTask, previousOut, previousErr);

    // The handler owns this child's pipes, so the final read uses the right ones even after a
    // later start has swapped the members.
    task->setTerminationHandler([weak, generation, out, err](platform::ChildProcess& exited) {
        if (auto self = weak.lock()) self->childDidExit(generation, exited, out, err);
    });
    for (const auto& pipe : {out, err}) {
        pipe->fileHandleForReading()->setReadabilityHandler([weak, generation](platform::FileHandle& handle) {
            // Read even when the runner has gone, so the watcher is not woken
            // again for the same bytes; they are discarded then.
            auto data = handle.readAvailableData();
            if (auto self = weak.lock()) self->didRead(generation, data);
        });
    }
    // Launching comes last so that a child which exits at once already has its handlers. If it
    // raises, process_ still holds the task, and hasLaunched() tells exitCode() that nothing ran.
    task->launch();
}

void VXProcess::stop() {
    auto task = currentTask();
    if (!task || !task->isRunning()) platform::raise(processNotRunningError());
    task->terminate();
}

bool VXProcess::isRunning() const {
    auto task = currentTask();
    return task && task->isRunning();
}

std::int32_t VXProcess::exitCode() const {
    // One local copy serves all the checks, so a start on another thread cannot swap the child
    // between them.
    auto task = currentTask();
    if (!task || !task->hasLaunched()) platform::raise(processNotStartedError());
    if (task->isRunning()) platform::raise(processNotExitedError());
    return task->terminationStatus();
}

std::int32_t VXProcess::processIdentifier() const {
    auto task = currentTask();
    if (!task || !task->hasLaunched()) platform::raise(processNotStartedError());
    if (!task->isRunning()) platform::raise(processNotRunningError());
    return task->processIdentifier();
}

std::optional<platform::Number> VXProcess::exitCodeWithError(platform::ErrorPtr* error) const {
    return numberOrError([this] { return exitCode(); }, error);
}

std::optional<platform::Number> VXProcess::processIdentifierWithError(platform::ErrorPtr* error) const {
    return numberOrError([this] { return processIdentifier(); }, error);
}

bool VXProcess::startWithError(platform::ErrorPtr* error) {
    return succeeds([this] { start(); }, error);
}

bool VXProcess::stopWithError(platform::ErrorPtr* error) {
    return succeeds([this] { stop(); }, error);
}

std::shared_ptr<platform::ChildProcess> VXProcess::currentTask() const {
    std::lock_guard lock(mutex_);
    return process_;
}

// Accepts null pointers, as on the first start. The termination handler is cleared before
// terminate(), so the ending caused here is not reported through it.
void VXProcess::letGo(const std::shared_ptr<platform::ChildProcess>& task, const PipePtr& out, const PipePtr& err) {
    // Nothing here waits for a watcher: a released runner is unreachable from
    // them, and a replaced child's calls are dropped by their generation.
    if (task) {
        task->setTerminationHandler(nullptr);
        task->terminate();
    }
    for (const auto& pipe : {out, err}) {
        if (pipe) pipe->fileHandleForReading()->setReadabilityHandler(nullptr);
    }
}

template <class Call>
void VXProcess::notify(Generation generation, Call call) {
    std::shared_ptr<VXProcessDelegate> delegate;
    {
        std::lock_guard lock(mutex_);
        if (generation != generation_) return;
        delegate = delegate_.lock();
    }
    if (delegate) call(*delegate, std::static_pointer_cast<VXProcess>(shared_from_this()));
}

void VXProcess::didRead(Generation generation, const platform::Data& data) {
    if (!data.empty()) {
        notify(generation, [&](VXProcessDelegate& d, const auto& self) { d.processDidReceiveData(self, data); });
    } else if (isRunning()) {
        notify(generation, [](VXProcessDelegate& d, const auto& self) { d.processDidNotReceiveData(self); });
    }
}

void VXProcess::childDidExit(Generation generation, platform::ChildProcess& task, const PipePtr& out,
                             const PipePtr& err) {
    // Stop the watchers and let a call they are making finish before the
    // final read, so that the last chunks keep their order.
    for (const auto& pipe : {out, err}) {
        pipe->fileHandleForReading()->setReadabilityHandler(nullptr);
        pipe->fileHandleForReading()->waitForReadabilityHandler();
    }
    drain(generation, out);
    drain(generation, err);
    // The handler owns the pipes that out and err refer to, so neither is used after this line.
    task.setTerminationHandler(nullptr);
    {
        std::lock_guard lock(mutex_);
        // With a newer generation the members belong to another child and are left alone. process_
        // is kept in either case, so exitCode() can still answer after the exit.
        if (generation == generation_) {
            standardOutPipe_.reset();
            standardErrorPipe_.reset();
        }
    }
    notify(generation, [](VXProcessDelegate& d, const auto& self) { d.processDidExit(self); });
}

void VXProcess::drain(Generation generation, const PipePtr& pipe) {
    // Everything the child wrote is in the pipe once it has exited. Reading
    // only that much keeps a grandchild that still writes from holding the
    // exit report back.
    auto handle = pipe->fileHandleForReading();
    // The byte count is taken once, and each request is capped at what is left of it. With 100
    // bytes available, reads of 60 and 40 bring left to 0 and end the loop.
    for (std::size_t left = handle->bytesAvailable(); left > 0;) {
        auto chunk = handle->readAvailableData(std::min(left, platform::FileHandle::defaultReadLimit));
        // Without this an empty read would leave the count unchanged and the loop would not end.
        if (chunk.empty()) break;
        left -= chunk.size();
        notify(generation, [&](VXProcessDelegate& d, const auto& self) { d.processDidReceiveData(self, chunk); });
    }
}
