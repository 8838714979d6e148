#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <compare>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Appearance.h>
#include <OrvexSDKKit/platform/ui/application/LiveUser.h>
#include <OrvexSDKKit/platform/ui/application/Responder.h>
#include <OrvexSDKKit/platform/ui/application/ScriptedUser.h>

namespace platform {

class Window;

// A release of the operating system, compared part by part.
struct ORVEXSDKKIT_EXPORT OperatingSystemVersion {
    std::int64_t majorVersion = 0;
    std::int64_t minorVersion = 0;
    std::int64_t patchVersion = 0;
    friend auto operator<=>(const OperatingSystemVersion&, const OperatingSystemVersion&) = default;
};

// The one application object of the process, created on first use. It knows
// the windows front to back, which of them is key and which is main, and the
// appearance everything draws in. The system's own settings (its appearance,
// its version) are settings here that tests change.
class ORVEXSDKKIT_EXPORT Application : public Responder {
public:
    static std::shared_ptr<Application> shared();

    // Windows that have been ordered in or made key or main and still exist,
    // front to back, visible or not.
    std::vector<std::shared_ptr<Window>> orderedWindows() const;
    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    std::shared_ptr<Window> mainWindow() const { return mainWindow_.lock(); }

    // The application's own appearance; none follows the system.
    AppearancePtr appearance() const;
    void setAppearance(AppearancePtr appearance);
    // The application's appearance, or the system's when it has none.
    AppearancePtr effectiveAppearance() const;
    // The appearance the user chose for the whole system (light at first).
    AppearancePtr systemAppearance() const;
    void setSystemAppearance(AppearancePtr appearance);

    // The version of the running system (14.0 at first).
    OperatingSystemVersion systemVersion() const { return systemVersion_; }
    void setSystemVersion(OperatingSystemVersion version) { systemVersion_ = version; }
    bool isSystemVersionAtLeast(std::int64_t majorVersion, std::int64_t minorVersion = 0,
                                std::int64_t patchVersion = 0) const {
        return systemVersion_ >= OperatingSystemVersion{majorVersion, minorVersion, patchVersion};
    }

    // Whether the application is the active one (at first it is).
    // Activating and deactivating post the will- and did-notifications.
    static constexpr const char* willBecomeActiveNotification = "NSApplicationWillBecomeActiveNotification";
    static constexpr const char* didBecomeActiveNotification = "NSApplicationDidBecomeActiveNotification";
    static constexpr const char* willResignActiveNotification = "NSApplicationWillResignActiveNotification";
    static constexpr const char* didResignActiveNotification = "NSApplicationDidResignActiveNotification";
    bool isActive() const { return active_; }
    void activate();
    void deactivate();

    // The system's alert sound; the model counts how often it sounded.
    void beep() { ++beepCount_; }
    std::size_t beepCount() const { return beepCount_; }

    // Who answers the modal runs: menus popped up, modal alerts, panels.
    ScriptedUser& user() { return user_; }
    // The person at a real display, when a presenter shows the model on
    // one; none in a headless application.
    std::shared_ptr<LiveUser> liveUser() const { return liveUser_; }
    void setLiveUser(std::shared_ptr<LiveUser> user) { liveUser_ = std::move(user); }
    // Whether a modal run waits for the person now: there is one, and
    // nothing is scripted to answer first.
    bool waitsForLiveUser() const { return liveUser_ && user_.pendingActionCount() == 0; }

    std::string className() const override { return "Application"; }

private:
    friend class Window;
    // Bookkeeping the windows do as they are ordered and focused.
    void windowDidOrderFront(const std::shared_ptr<Window>& window);
    void windowDidOrderOut(const std::shared_ptr<Window>& window);
    void remember(const std::shared_ptr<Window>& window);
    void setKeyWindow(const std::shared_ptr<Window>& window);
    void changeKeyWindow(const std::shared_ptr<Window>& window);
    void setMainWindow(const std::shared_ptr<Window>& window);

    std::vector<std::weak_ptr<Window>> windows_;  // front to back
    std::weak_ptr<Window> keyWindow_;
    std::weak_ptr<Window> mainWindow_;
    // Colour resolution asks for the effective appearance on any thread.
    mutable std::mutex appearanceMutex_;
    AppearancePtr appearance_;
    AppearancePtr systemAppearance_ = Appearance::named(Appearance::aqua);
    OperatingSystemVersion systemVersion_{14, 0, 0};
    bool active_ = true;
    std::size_t beepCount_ = 0;
    ScriptedUser user_;
    std::shared_ptr<LiveUser> liveUser_;
};

using ApplicationPtr = std::shared_ptr<Application>;

}  // namespace platform
