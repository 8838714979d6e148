#pragma once

#include <gdk/gdk.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace orvex::gtk::detail {

// What only the X11 backend allows, kept apart because Xlib's macros clash
// with ordinary C++ names. Each does nothing (or answers nothing) for a
// surface of another backend.

// The X11 window id of the surface.
std::optional<std::uint64_t> x11WindowID(GdkSurface* surface);
// Moves the surface's window to the place on the root window (device pixels).
void moveX11Surface(GdkSurface* surface, int x, int y);

// Hears where the X server puts the surface's window on the root window
// (device pixels) each time it is moved or resized, by the person or a
// window manager, while the watch lives.
class X11MoveWatch {
public:
    X11MoveWatch(GdkSurface* surface, std::function<void(int x, int y)> moved);
    ~X11MoveWatch();
    X11MoveWatch(const X11MoveWatch&) = delete;
    X11MoveWatch& operator=(const X11MoveWatch&) = delete;

    void configured(void* event);

private:
    GdkDisplay* display_ = nullptr;
    std::uint64_t window_ = 0;
    gulong handler_ = 0;
    std::function<void(int, int)> moved_;
};

}  // namespace orvex::gtk::detail
