#pragma once

#include <glib.h>

#include <functional>

namespace orvex::gtk::detail {

// The model's main run loop as a source of GLib's main context: its
// descriptor wakes GLib when work is posted, its next timer bounds GLib's
// sleep, and a dispatch runs what is ready, then `afterRun`. Attached while
// it lives.
class RunLoopSource {
public:
    explicit RunLoopSource(std::function<void()> afterRun);
    ~RunLoopSource();
    RunLoopSource(const RunLoopSource&) = delete;
    RunLoopSource& operator=(const RunLoopSource&) = delete;

    void afterRun() const {
        if (afterRun_) afterRun_();
    }

private:
    GSource* source_;
    std::function<void()> afterRun_;
};

}  // namespace orvex::gtk::detail
