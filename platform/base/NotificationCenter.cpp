/*
 * Keeps the observers of a center in one mutex-guarded list and delivers notifications from it.
 * addObserver() appends an entry and hands back an Observation holding its id and a weak link to
 * the list; remove() uses these to erase the entry. post() selects matching handlers under the
 * lock and calls them after releasing it, in the order they were added.
 */
#include <OrvexSDKKit/platform/base/NotificationCenter.h>

#include <mutex>
#include <vector>

namespace platform {

struct NotificationCenter::State {
    struct Entry {
        std::uint64_t id;
        std::string name;
        // Kept apart from the weak pointer, since an expired object would otherwise look like "any
        // object".
        bool anyObject;
        std::weak_ptr<Object> object;
        // Shared so that post() can keep a handler alive while it runs, even if its entry is
        // erased meanwhile.
        std::shared_ptr<Handler> handler;
    };
    mutable std::mutex mutex;
    std::uint64_t nextId = 1;
    std::vector<Entry> entries;
};

void NotificationCenter::Observation::remove() {
    // The lock fails once the center is gone, or after an earlier remove(), so removing again does
    // nothing.
    if (auto state = state_.lock()) {
        std::lock_guard lock(state->mutex);
        std::erase_if(state->entries, [this](const State::Entry& entry) { return entry.id == id_; });
    }
    state_.reset();
}

NotificationCenter::NotificationCenter() : state_(std::make_shared<State>()) {}

NotificationCenter& NotificationCenter::defaultCenter() {
    // Never destroyed, so code running during static destruction can still use it.
    static auto& center = *new NotificationCenter;
    return center;
}

NotificationCenter::ObservationPtr NotificationCenter::addObserver(const std::string& name,
                                                                   const std::shared_ptr<Object>& object,
                                                                   Handler handler) {
    std::lock_guard lock(state_->mutex);
    const auto id = state_->nextId++;
    state_->entries.push_back({id, name, object == nullptr, object, std::make_shared<Handler>(std::move(handler))});
    return std::make_unique<Observation>(state_, id);
}

void NotificationCenter::post(const Notification& notification) {
    // Handlers run outside the lock, so that they may observe, post and stop observing.
    std::vector<std::shared_ptr<Handler>> handlers;
    {
        std::lock_guard lock(state_->mutex);
        for (const auto& entry : state_->entries) {
            if (entry.name != notification.name) continue;
            if (!entry.anyObject) {
                auto observed = entry.object.lock();
                if (!observed || observed != notification.object) continue;
            }
            handlers.push_back(entry.handler);
        }
    }
    for (const auto& handler : handlers) (*handler)(notification);
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    std::lock_guard lock(state_->mutex);
    std::size_t count = 0;
    for (const auto& entry : state_->entries) count += entry.name == name;
    return count;
}

}  // namespace platform
