#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <OrvexSDKKit/platform/fido/HidDeviceSource.h>

#include <OrvexSDKKit/testing/softkey/SoftKeyControls.h>
#include <OrvexSDKKit/testing/softkey/SoftKeyCtap2.h>
#include <OrvexSDKKit/testing/softkey/SoftKeyHid.h>

namespace softkey {

// A FIDO2 security key in software, for tests: the host talks to it over the
// far end of a packet socket pair exactly as to a hidraw node, so libfido2's
// own framing and checks run against it. Its thread answers the host; the
// test drives the user (touch, fingerprint), plugs and unplugs it, scripts
// failures and looks at what it holds and what it was asked.
class SoftKey {
public:
    explicit SoftKey(SoftKeyConfig config = {}, std::shared_ptr<SoftKeyClock> clock = SoftKeyClock::steady());
    ~SoftKey();
    SoftKey(const SoftKey&) = delete;
    SoftKey& operator=(const SoftKey&) = delete;

    // Plugging in is a power cycle: channels, tokens, the key-agreement key
    // and the PIN mismatch count start afresh; PIN and credentials stay.
    void plug();
    // The host's descriptors see the device hang up at once.
    void unplug();
    bool isPlugged() const;
    // A new descriptor for the host end, or -1 (errno ENODEV) when unplugged.
    int openHostEnd();

    void setTouch(Touch touch);
    void setFingerprint(Fingerprint fingerprint);
    // The next CTAP2 command, or the next one of `onlyFor`, answers `status`.
    void answerNextWith(std::uint8_t status, std::optional<std::uint8_t> onlyFor = std::nullopt);

    bool isWaitingForUser() const;
    // Blocks (on the real clock, only against a hang) until the key waits for
    // the user; false after `limit`.
    bool waitUntilWaitingForUser(std::chrono::milliseconds limit = std::chrono::seconds(20)) const;
    std::optional<std::string> pin() const;
    int pinRetries() const;
    int uvRetries() const;
    std::vector<StoredCredential> credentials() const;
    Bytes largeBlobArray() const;
    std::vector<SeenCommand> commandsSeen() const;

private:
    void serve(int descriptor, int wake);
    void sendReport(const SoftKeyHid::Report& report);

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::shared_ptr<SoftKeyClock> clock_;
    SoftKeyScript script_;
    SoftKeyCtap2 ctap2_;
    SoftKeyHid hid_;
    int keyEnd_ = -1;
    int hostEnd_ = -1;
    int wake_ = -1;
    std::thread thread_;
};

// The key source of the key client over one software key: the key's path
// while it is plugged in, its host end as the opened device, and removal
// callbacks when it is unplugged through unplug() here.
class SoftKeyDevices final : public platform::fido::HidDeviceSource {
public:
    explicit SoftKeyDevices(std::shared_ptr<SoftKey> key) : key_(std::move(key)) {}

    std::vector<std::string> fidoDevicePaths() override;
    int open(const std::string& path) override;
    std::shared_ptr<void> onRemoval(const std::string& path, std::function<void()> removed) override;

    SoftKey& key() { return *key_; }
    // Pulls the key out and tells everyone who watches it.
    void unplug();
    // Counts how often the client asked for the list of keys.
    int lookups() const { return lookups_.load(); }

    static constexpr const char* path = "/dev/hidraw-softkey";

private:
    // Shared with the watches handed out, which may outlive this source.
    struct Watchers {
        std::mutex mutex;
        std::vector<std::shared_ptr<std::function<void()>>> list;
    };
    std::shared_ptr<SoftKey> key_;
    std::shared_ptr<Watchers> watchers_ = std::make_shared<Watchers>();
    std::atomic<int> lookups_{0};
};

}  // namespace softkey
