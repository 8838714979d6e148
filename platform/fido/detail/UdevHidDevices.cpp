/*
 * Finds hidraw nodes whose report descriptor marks them as FIDO devices, opens them, and tells
 * callers when one is unplugged, through libudev. Each listing scans afresh with a udev context of
 * its own. Removals instead go through one process-wide monitor: its detached thread compares the
 * node path of a removal event with the registered watchers and runs the matching callbacks. The
 * token handed back for a watch is the registration itself, so dropping its last copy ends the
 * watch.
 */
#include <OrvexSDKKit/platform/fido/HidDeviceSource.h>

#include <OrvexSDKKit/platform/fido/HidReportDescriptor.h>

#include <fcntl.h>
#include <libudev.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

namespace platform::fido {

namespace {

struct UdevDeleter {
    void operator()(udev* u) const { udev_unref(u); }
    void operator()(udev_enumerate* e) const { udev_enumerate_unref(e); }
    void operator()(udev_device* d) const { udev_device_unref(d); }
    void operator()(udev_monitor* m) const { udev_monitor_unref(m); }
};

template <class T>
using UdevPtr = std::unique_ptr<T, UdevDeleter>;

// Reads the descriptor from sysfs, so the device node is not opened just to classify it. A file
// that cannot be opened counts as no FIDO device.
bool hasFidoDescriptor(const std::string& syspath) {
    // The descriptor is at most 4096 bytes (HID_MAX_DESCRIPTOR_SIZE).
    std::ifstream file(syspath + "/device/report_descriptor", std::ios::binary);
    if (!file) return false;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(4096);
    char c;
    while (bytes.size() < 4096 && file.get(c)) bytes.push_back(static_cast<std::uint8_t>(c));
    return isFidoReportDescriptor(bytes.data(), bytes.size());
}

// One thread for the whole process, started by the first watch: hidraw
// removals from udev, handed to whoever watches that path.
class RemovalMonitor {
public:
    static RemovalMonitor& shared() {
        // Never destroyed: the detached thread and the outstanding tokens keep using this object,
        // possibly while statics are torn down at exit.
        static auto& monitor = *new RemovalMonitor();
        return monitor;
    }

    std::shared_ptr<void> watch(const std::string& path, std::function<void()> removed) {
        std::lock_guard lock(mutex_);
        // Runs under the lock, which guards started_. A removal that arrives before the watcher is
        // stored waits in notify() for the same lock and then finds it.
        startIfNeeded();
        auto id = nextID_++;
        watchers_[id] = {path, std::move(removed)};
        // The pointer is null but still has a deleter, which runs when the last copy goes. A
        // caller must keep the token, and must not test it for null to learn whether the watch
        // exists.
        return std::shared_ptr<void>(nullptr, [this, id](void*) {
            std::lock_guard lock(mutex_);
            watchers_.erase(id);
        });
    }

private:
    struct Watcher {
        std::string path;
        std::function<void()> removed;
    };

    void startIfNeeded() {
        if (started_) return;
        started_ = true;
        UdevPtr<udev> context(udev_new());
        if (!context) return;
        UdevPtr<udev_monitor> monitor(udev_monitor_new_from_netlink(context.get(), "udev"));
        // The filter has to be in place before receiving is enabled, as it is applied to the
        // socket at that moment.
        if (!monitor || udev_monitor_filter_add_match_subsystem_devtype(monitor.get(), "hidraw", nullptr) < 0 ||
            udev_monitor_enable_receiving(monitor.get()) < 0)
            return;
        std::thread([this, context = std::move(context), monitor = std::move(monitor)] {
            pollfd watched{udev_monitor_get_fd(monitor.get()), POLLIN, 0};
            while (true) {
                if (::poll(&watched, 1, -1) <= 0) continue;
                UdevPtr<udev_device> device(udev_monitor_receive_device(monitor.get()));
                // Nothing may come back even after a wake-up, for example when the filter dropped
                // the event.
                if (!device) continue;
                const char* action = udev_device_get_action(device.get());
                const char* node = udev_device_get_devnode(device.get());
                if (!action || !node || std::string_view(action) != "remove") continue;
                notify(node);
            }
        }).detach();
    }

    void notify(const std::string& path) {
        // Callbacks are copied under the lock and called after it is released. One that starts a
        // watch or drops a token takes mutex_ again and would deadlock otherwise.
        std::vector<std::function<void()>> calls;
        {
            std::lock_guard lock(mutex_);
            for (auto& [id, watcher] : watchers_)
                if (watcher.path == path) calls.push_back(watcher.removed);
        }
        for (auto& call : calls) call();
    }

    std::mutex mutex_;
    bool started_ = false;
    // Keys are per watch, not per path, so two watches on one path end independently.
    std::uint64_t nextID_ = 1;
    std::map<std::uint64_t, Watcher> watchers_;
};

class UdevHidDevices final : public HidDeviceSource {
public:
    std::vector<std::string> fidoDevicePaths() override {
        std::vector<std::string> paths;
        UdevPtr<udev> context(udev_new());
        if (!context) return paths;
        UdevPtr<udev_enumerate> enumerate(udev_enumerate_new(context.get()));
        if (!enumerate || udev_enumerate_add_match_subsystem(enumerate.get(), "hidraw") < 0 ||
            udev_enumerate_scan_devices(enumerate.get()) < 0)
            return paths;
        udev_list_entry* entry = nullptr;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate.get())) {
            const char* syspath = udev_list_entry_get_name(entry);
            UdevPtr<udev_device> device(udev_device_new_from_syspath(context.get(), syspath));
            // A device can vanish between the scan and this lookup; it is left out.
            if (!device) continue;
            const char* node = udev_device_get_devnode(device.get());
            if (node && hasFidoDescriptor(syspath)) paths.emplace_back(node);
        }
        // The order is by bytes, not by number: "/dev/hidraw10" comes before "/dev/hidraw2".
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // The caller owns the descriptor; on failure it gets -1 with errno set.
    int open(const std::string& path) override { return ::open(path.c_str(), O_RDWR | O_CLOEXEC); }

    std::shared_ptr<void> onRemoval(const std::string& path, std::function<void()> removed) override {
        return RemovalMonitor::shared().watch(path, std::move(removed));
    }
};

}  // namespace

std::shared_ptr<HidDeviceSource> HidDeviceSource::system() {
    static auto& source = *new std::shared_ptr<HidDeviceSource>(std::make_shared<UdevHidDevices>());
    return source;
}

}  // namespace platform::fido
