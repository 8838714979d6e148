#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include <OrvexSDKKit/platform/base/Fatal.h>

namespace platform {

// The answers a headless modal panel gives, in order: each run takes the
// next one. A run with no answer left stops the program, naming the panel,
// rather than waiting for a user who is not there.
template <class Presentation, class Answer>
class ScriptedAnswers {
public:
    using Responder = std::function<Answer(const Presentation&)>;

    explicit ScriptedAnswers(std::string panelName) : panelName_(std::move(panelName)) {}

    void add(Responder responder) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(responder));
    }

    std::size_t pending() const {
        std::lock_guard lock(mutex_);
        return queue_.size();
    }

    Answer answer(const Presentation& presentation) {
        Responder responder;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) fatal(panelName_ + " was run modally with no answer scripted");
            responder = std::move(queue_.front());
            queue_.pop_front();
        }
        return responder(presentation);
    }

private:
    std::string panelName_;
    mutable std::mutex mutex_;
    std::deque<Responder> queue_;
};

}  // namespace platform
