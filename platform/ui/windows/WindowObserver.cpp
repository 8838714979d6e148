/*
 * Keeps one list of weakly held observers and calls the live ones in the order they were added,
 * dropping expired entries whenever the list is edited.
 */
#include <OrvexSDKKit/platform/ui/windows/WindowObserver.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Main thread only, as the windows are.
std::vector<std::weak_ptr<WindowObserver>>& observers() {
    // Never freed, so observers can still be removed during static destruction.
    static auto& list = *new std::vector<std::weak_ptr<WindowObserver>>;
    return list;
}

}  // namespace

WindowObserver::~WindowObserver() = default;

void WindowObserver::add(const std::shared_ptr<WindowObserver>& observer) {
    if (!observer) return;
    // Adding an observer again moves it to the end instead of having it told twice.
    remove(observer.get());
    observers().push_back(observer);
}

void WindowObserver::remove(const WindowObserver* observer) {
    std::erase_if(observers(), [observer](const std::weak_ptr<WindowObserver>& entry) {
        auto existing = entry.lock();
        return !existing || existing.get() == observer;
    });
}

void WindowObserver::notify(const std::function<void(WindowObserver&)>& tell) {
    if (observers().empty()) return;
    // An observer may add or remove observers while it hears.
    std::vector<std::shared_ptr<WindowObserver>> current;
    // The strong copies keep the observers alive for the round; one removed meanwhile is still
    // told, one added waits for the next notify().
    for (const auto& entry : observers())
        if (auto observer = entry.lock()) current.push_back(std::move(observer));
    for (const auto& observer : current) tell(*observer);
}

}  // namespace platform
