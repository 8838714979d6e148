#pragma once

#include <gdk/gdk.h>

#include <cstdint>
#include <optional>

namespace orvex::gtk::detail {

// What only the X11 backend allows, kept apart because Xlib's macros clash
// with ordinary C++ names. Each does nothing (or answers nothing) for a
// surface of another backend.

// The X11 window id of the surface.
std::optional<std::uint64_t> x11WindowID(GdkSurface* surface);
// Moves the surface's window to the place on the root window (device pixels).
void moveX11Surface(GdkSurface* surface, int x, int y);

}  // namespace orvex::gtk::detail
