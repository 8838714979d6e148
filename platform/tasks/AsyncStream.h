#pragma once

#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include <OrvexSDKKit/platform/tasks/Continuation.h>
#include <OrvexSDKKit/platform/tasks/Task.h>

namespace platform {

// A sequence of values that arrive over time, read by one task with next()
// and written from anywhere through its Producer. The producer ends it with
// finish() or fail(); when the last copy of the producer goes away, the
// stream ends as though finished.
template <class T>
class AsyncStream {
    struct State {
        std::mutex mutex;
        std::deque<T> items;
        bool ended = false;
        std::exception_ptr failure;
        std::optional<Continuation<void>> reader;

        void end(std::exception_ptr error) {
            std::optional<Continuation<void>> waiting;
            {
                std::lock_guard lock(mutex);
                if (ended) return;
                ended = true;
                failure = std::move(error);
                waiting = std::exchange(reader, std::nullopt);
            }
            if (waiting) waiting->resume();
        }
    };
    struct ProducerCore {
        std::shared_ptr<State> state;
        explicit ProducerCore(std::shared_ptr<State> s) : state(std::move(s)) {}
        ProducerCore(const ProducerCore&) = delete;
        ProducerCore& operator=(const ProducerCore&) = delete;
        ~ProducerCore() { state->end(nullptr); }
    };

public:
    class Producer {
    public:
        // Values given after the end are dropped.
        void yield(T value) const {
            std::optional<Continuation<void>> waiting;
            {
                std::lock_guard lock(state()->mutex);
                if (state()->ended) return;
                state()->items.push_back(std::move(value));
                waiting = std::exchange(state()->reader, std::nullopt);
            }
            if (waiting) waiting->resume();
        }
        void finish() const { state()->end(nullptr); }
        void fail(std::exception_ptr error) const { state()->end(std::move(error)); }
        template <class E>
        void fail(E error) const {
            fail(std::make_exception_ptr(std::move(error)));
        }

    private:
        friend class AsyncStream;
        explicit Producer(std::shared_ptr<State> s) : core_(std::make_shared<ProducerCore>(std::move(s))) {}
        const std::shared_ptr<State>& state() const { return core_->state; }
        std::shared_ptr<ProducerCore> core_;
    };

    static std::pair<AsyncStream, Producer> make() {
        auto state = std::make_shared<State>();
        return {AsyncStream(state), Producer(state)};
    }

    // The next value; nothing once the stream has finished; rethrows the
    // failure it ended with (once: after that it has simply finished).
    Task<std::optional<T>> next() const { return nextOf(state_); }

private:
    explicit AsyncStream(std::shared_ptr<State> state) : state_(std::move(state)) {}

    static Task<std::optional<T>> nextOf(std::shared_ptr<State> state) {
        while (true) {
            {
                std::lock_guard lock(state->mutex);
                if (!state->items.empty()) {
                    std::optional<T> value(std::move(state->items.front()));
                    state->items.pop_front();
                    co_return value;
                }
                if (state->ended) {
                    if (auto failure = std::exchange(state->failure, nullptr)) std::rethrow_exception(failure);
                    co_return std::nullopt;
                }
            }
            auto park = [state](Continuation<void> reader) {
                bool ready;
                {
                    std::lock_guard lock(state->mutex);
                    ready = state->ended || !state->items.empty();
                    if (!ready) state->reader.emplace(std::move(reader));
                }
                if (ready) reader.resume();
            };
            co_await withCheckedContinuation<void>(std::move(park));
        }
    }

    std::shared_ptr<State> state_;
};

}  // namespace platform
