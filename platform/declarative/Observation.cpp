/*
 * Keeps lists of callbacks and collects which lists are read while a function runs. Observable
 * values report a read through a per-thread pointer to the collecting set, and tracking then
 * subscribes one shared state to each list found. Tokens undo subscriptions, so a caller must hold
 * the returned token for as long as it wants to hear of changes.
 */
#include <OrvexSDKKit/platform/declarative/Observation.h>

#include <set>

namespace platform {

ObservationToken& ObservationToken::operator=(ObservationToken&& other) noexcept {
    if (this != &other) {
        cancel();
        cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
}

void ObservationToken::cancel() {
    // Emptying the member first makes a repeated or re-entrant cancel do nothing.
    if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
}

ObservationToken ObserverList::add(std::function<void()> observer) {
    const auto id = next_++;
    observers_.emplace(id, std::make_shared<std::function<void()>>(std::move(observer)));
    std::weak_ptr<ObserverList> weak = shared_from_this();
    return ObservationToken([weak, id] {
        if (auto list = weak.lock()) list->observers_.erase(id);
    });
}

void ObserverList::notify() {
    // The list may go away inside an observer (it owns the value's owner).
    auto keepAlive = shared_from_this();
    // A copy of the ids lets observers add or erase entries mid-round; erased ids are skipped by
    // the find below.
    std::vector<std::uint64_t> ids;
    ids.reserve(observers_.size());
    for (const auto& entry : observers_) ids.push_back(entry.first);
    for (auto id : ids) {
        auto found = observers_.find(id);
        if (found == observers_.end()) continue;
        auto observer = found->second;
        (*observer)();
    }
}

namespace {

thread_local std::set<std::shared_ptr<ObserverList>>* readsInProgress = nullptr;

}  // namespace

void recordObservedRead(const std::shared_ptr<ObserverList>& observers) {
    if (readsInProgress) readsInProgress->insert(observers);
}

ObservationToken withObservationTracking(const std::function<void()>& apply, std::function<void()> onChange) {
    std::set<std::shared_ptr<ObserverList>> reads;
    auto* outer = std::exchange(readsInProgress, &reads);
    try {
        apply();
    } catch (...) {
        // The set is a local, so the pointer must not outlast this call when apply throws.
        readsInProgress = outer;
        throw;
    }
    readsInProgress = outer;

    struct Tracking {
        std::function<void()> onChange;
        std::vector<ObservationToken> tokens;
    };
    auto tracking = std::make_shared<Tracking>();
    tracking->onChange = std::move(onChange);
    std::weak_ptr<Tracking> weak = tracking;
    for (const auto& observers : reads) {
        tracking->tokens.push_back(observers->add([weak] {
            auto alive = weak.lock();
            if (!alive || !alive->onChange) return;
            // Once only: the first change ends the tracking.
            auto fire = std::exchange(alive->onChange, nullptr);
            // Clearing erases the entry now running; the shared pointer held by notify keeps it
            // alive.
            alive->tokens.clear();
            fire();
        }));
    }
    // The token owns the tracking; the subscribed callbacks hold only weak references.
    return ObservationToken([tracking] {
        tracking->onChange = nullptr;
        tracking->tokens.clear();
    });
}

}  // namespace platform
