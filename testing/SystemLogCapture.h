#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <OrvexSDKKit/platform/system/SystemLog.h>

namespace testkit {

// Every entry written to the system log while it lives, from any thread,
// instead of standard error; standard error is restored at the end.
class SystemLogCapture {
public:
    SystemLogCapture() {
        platform::setSystemLogSink([this](std::string_view text) {
            std::lock_guard lock(mutex_);
            entries_.emplace_back(text);
        });
    }
    ~SystemLogCapture() { platform::setSystemLogSink(nullptr); }
    SystemLogCapture(const SystemLogCapture&) = delete;
    SystemLogCapture& operator=(const SystemLogCapture&) = delete;

    std::vector<std::string> entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    // Whether any entry contains the text.
    bool mentions(std::string_view text) const {
        std::lock_guard lock(mutex_);
        for (const auto& entry : entries_)
            if (entry.find(text) != std::string::npos) return true;
        return false;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
};

}  // namespace testkit
