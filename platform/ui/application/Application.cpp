/*
 * Holds the process-wide state of the application: its windows in front-to-back order, the key and
 * main roles, the appearance and whether it is active. Windows are held weakly, so dead entries
 * are skipped when read and pruned when the list is updated. Key changes go through
 * changeKeyWindow, which tells the observers; main changes are only stored. When a window is
 * ordered out, its roles pass to the frontmost visible window able to take them.
 */
#include <OrvexSDKKit/platform/ui/application/Application.h>

#include <algorithm>

#include <OrvexSDKKit/platform/base/NotificationCenter.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/platform/ui/windows/WindowObserver.h>

namespace platform {

LiveUser::~LiveUser() = default;

std::shared_ptr<Application> Application::shared() {
    // The pointer is allocated and never deleted, so the application outlives static destruction
    // and the raw pointer captured below stays valid.
    static auto& application = *new std::shared_ptr<Application>([] {
        auto created = create<Application>();
        // Dynamic colours resolve against the application's look unless
        // drawing code installs another.
        Application* raw = created.get();
        Appearance::setDefaultDrawingProvider([raw] { return raw->effectiveAppearance(); });
        return created;
    }());
    return application;
}

std::vector<std::shared_ptr<Window>> Application::orderedWindows() const {
    std::vector<std::shared_ptr<Window>> result;
    for (const auto& entry : windows_)
        if (auto window = entry.lock()) result.push_back(std::move(window));
    return result;
}

AppearancePtr Application::appearance() const {
    std::lock_guard lock(appearanceMutex_);
    return appearance_;
}

void Application::setAppearance(AppearancePtr appearance) {
    std::lock_guard lock(appearanceMutex_);
    appearance_ = std::move(appearance);
}

AppearancePtr Application::effectiveAppearance() const {
    // Both fields are read under one lock. Calling the other getters from here would lock the same
    // non-recursive mutex twice.
    std::lock_guard lock(appearanceMutex_);
    return appearance_ ? appearance_ : systemAppearance_;
}

AppearancePtr Application::systemAppearance() const {
    std::lock_guard lock(appearanceMutex_);
    return systemAppearance_;
}

void Application::setSystemAppearance(AppearancePtr appearance) {
    std::lock_guard lock(appearanceMutex_);
    systemAppearance_ = appearance ? std::move(appearance) : Appearance::named(Appearance::aqua);
}

void Application::activate() {
    if (active_) return;
    auto& center = NotificationCenter::defaultCenter();
    // Observers of the first notification still see isActive() as false, those of the second see
    // true.
    center.post(willBecomeActiveNotification, shared_from_this());
    active_ = true;
    center.post(didBecomeActiveNotification, shared_from_this());
}

void Application::deactivate() {
    if (!active_) return;
    auto& center = NotificationCenter::defaultCenter();
    center.post(willResignActiveNotification, shared_from_this());
    active_ = false;
    center.post(didResignActiveNotification, shared_from_this());
    Popover::applicationDidResignActive();
}

void Application::remember(const std::shared_ptr<Window>& window) {
    // A window not yet known goes to the back, since gaining a role does not raise it: A, B
    // becomes A, B, C here, but C, A, B in windowDidOrderFront.
    std::erase_if(windows_, [](const std::weak_ptr<Window>& entry) { return entry.expired(); });
    auto known = std::find_if(windows_.begin(), windows_.end(),
                              [&](const std::weak_ptr<Window>& entry) { return entry.lock() == window; });
    if (known == windows_.end()) windows_.push_back(window);
}

void Application::windowDidOrderFront(const std::shared_ptr<Window>& window) {
    std::erase_if(windows_, [&](const std::weak_ptr<Window>& entry) {
        auto existing = entry.lock();
        return !existing || existing == window;
    });
    windows_.insert(windows_.begin(), window);
}

void Application::windowDidOrderOut(const std::shared_ptr<Window>& window) {
    remember(window);
    auto successor = [&](bool (Window::*canTake)() const) -> std::shared_ptr<Window> {
        // Skipping the window itself means the result does not depend on whether it is already
        // marked hidden.
        for (const auto& candidate : orderedWindows())
            if (candidate != window && candidate->isVisible() && ((*candidate).*canTake)()) return candidate;
        return nullptr;
    };
    // The main role moves first, so key observers notified below already find the new main window.
    if (mainWindow() == window) mainWindow_ = successor(&Window::canBecomeMainWindow);
    if (keyWindow() == window) changeKeyWindow(successor(&Window::canBecomeKeyWindow));
}

void Application::setKeyWindow(const std::shared_ptr<Window>& window) {
    remember(window);
    changeKeyWindow(window);
}

void Application::changeKeyWindow(const std::shared_ptr<Window>& window) {
    auto previous = keyWindow();
    // Stored before the observers run, so keyWindow() gives them the new window; the old one is
    // reported first, and null on either side is skipped.
    keyWindow_ = window;
    if (previous == window) return;
    for (const auto& changed : {previous, window})
        if (changed)
            WindowObserver::notify(
                [&changed](WindowObserver& observer) { observer.windowKeyStateDidChange(*changed); });
}

void Application::setMainWindow(const std::shared_ptr<Window>& window) {
    remember(window);
    mainWindow_ = window;
}

}  // namespace platform
