/*
 * Writes log entries to standard error, or hands the bare text to an installed sink. The sink sits
 * in an atomic shared pointer, so it can be replaced while other threads are logging.
 */
#include <OrvexSDKKit/platform/system/SystemLog.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

namespace platform {

namespace {

std::atomic<std::shared_ptr<const SystemLogSink>>& installedSink() {
    static auto& sink = *new std::atomic<std::shared_ptr<const SystemLogSink>>();
    return sink;
}

std::string prefix() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    auto milliseconds = duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[64];
    std::size_t length = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::string text(stamp, length);
    std::string fraction = std::to_string(milliseconds);
    // Pads the milliseconds to three digits: 7 becomes ".007".
    text += '.' + std::string(3 - fraction.size(), '0') + fraction + ' ';
    text += program_invocation_short_name;
    text += '[' + std::to_string(::getpid()) + ':' + std::to_string(::syscall(SYS_gettid)) + "] ";
    return text;
}

}  // namespace

void systemLog(std::string_view text) {
    // The local copy keeps the sink alive through the call even if another thread replaces it
    // meanwhile.
    if (auto sink = installedSink().load()) {
        (*sink)(text);
        return;
    }
    std::string entry = prefix();
    entry.append(text);
    entry.push_back('\n');
    std::fwrite(entry.data(), 1, entry.size(), stderr);
}

void setSystemLogSink(SystemLogSink sink) {
    // An empty function is stored as null, so the test in systemLog covers it and it is never
    // called.
    installedSink().store(sink ? std::make_shared<const SystemLogSink>(std::move(sink)) : nullptr);
}

}  // namespace platform
