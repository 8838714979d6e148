#pragma once

#include <sys/types.h>

#include <string>

namespace gtktest {

// An X server of the test program's own (Xvfb), on a display number it picks
// itself from the free ones; stopped by its pid.
class XvfbDisplay {
public:
    XvfbDisplay() = default;
    ~XvfbDisplay() { stop(); }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // Starts the server and waits until it takes clients; answers the
    // display name (":N") or throws std::runtime_error saying why not.
    std::string start();
    void stop();
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace gtktest
