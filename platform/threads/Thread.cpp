/*
 * Runs a body once on a detached system thread and moves the state from created to executing to
 * finished under the mutex. start launches run, which records the current thread object, sets the
 * system name, calls the body and then wakes waiters.
 */
#include <OrvexSDKKit/platform/threads/Thread.h>

#include <pthread.h>

#include <thread>

namespace platform {

namespace {

thread_local std::weak_ptr<Thread> currentThread;

constexpr std::size_t systemNameLimit = 15;

// Cuts UTF-8 text to the system's limit without splitting a character.
std::string systemName(const std::string& name) {
    if (name.size() <= systemNameLimit) return name;
    // With 14 ASCII bytes and then a two-byte character, name[15] is a continuation byte, so the
    // cut moves back to 14.
    std::size_t end = systemNameLimit;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

}  // namespace

Thread::Thread(std::function<void()> body) : body_(std::move(body)) {}

std::string Thread::name() const {
    std::lock_guard lock(mutex_);
    return name_;
}

void Thread::setName(std::string name) {
    std::lock_guard lock(mutex_);
    name_ = std::move(name);
}

QualityOfService Thread::qualityOfService() const {
    std::lock_guard lock(mutex_);
    return qualityOfService_;
}

void Thread::setQualityOfService(QualityOfService qualityOfService) {
    std::lock_guard lock(mutex_);
    qualityOfService_ = qualityOfService;
}

void Thread::start() {
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::created) return;
        state_ = State::executing;
    }
    // The captured pointer keeps the object alive on the detached thread; the object must already
    // be owned by a shared_ptr.
    auto self = std::static_pointer_cast<Thread>(shared_from_this());
    std::thread([self] { self->run(); }).detach();
}

void Thread::run() {
    currentThread = std::static_pointer_cast<Thread>(shared_from_this());
    std::function<void()> body;
    {
        std::lock_guard lock(mutex_);
        // Moved to a local so the body runs without the lock and can call this object's methods.
        body.swap(body_);
        pthread_setname_np(pthread_self(), systemName(name_).c_str());
    }
    body();
    // Releases the captures before the state changes, so waiters wake after they are gone.
    body = nullptr;
    {
        std::lock_guard lock(mutex_);
        state_ = State::finished;
    }
    finished_.notify_all();
    currentThread.reset();
}

bool Thread::isExecuting() const {
    std::lock_guard lock(mutex_);
    return state_ == State::executing;
}

bool Thread::isFinished() const {
    std::lock_guard lock(mutex_);
    return state_ == State::finished;
}

void Thread::waitUntilFinished() const {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return state_ != State::executing; });
}

std::shared_ptr<Thread> Thread::current() { return currentThread.lock(); }

std::string Thread::currentSystemName() {
    char name[systemNameLimit + 1] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

}  // namespace platform
