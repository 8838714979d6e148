#pragma once

#include <glib.h>

namespace orvex::gtk::detail {

// The model's main run loop as a source of GLib's main context: its
// descriptor wakes GLib when work is posted, its next timer bounds GLib's
// sleep, and a dispatch runs what is ready. Attached while it lives.
class RunLoopSource {
public:
    RunLoopSource();
    ~RunLoopSource();
    RunLoopSource(const RunLoopSource&) = delete;
    RunLoopSource& operator=(const RunLoopSource&) = delete;

private:
    GSource* source_;
};

}  // namespace orvex::gtk::detail
