/*
 * Reads, moves and watches a GDK surface's window through Xlib, after checking that the surface
 * belongs to the X11 backend. A watch listens to the display's raw events, picks out the configure
 * events of its own window, and reports the window's root position to its callback.
 */
#include <OrvexSDKKit/gtk/detail/X11Surface.h>

#include <gdk/x11/gdkx.h>

namespace orvex::gtk::detail {

std::optional<std::uint64_t> x11WindowID(GdkSurface* surface) {
    if (!surface || !GDK_IS_X11_SURFACE(surface)) return std::nullopt;
    return gdk_x11_surface_get_xid(surface);
}

void moveX11Surface(GdkSurface* surface, int x, int y) {
    if (!surface || !GDK_IS_X11_SURFACE(surface)) return;
    XMoveWindow(gdk_x11_display_get_xdisplay(gdk_surface_get_display(surface)), gdk_x11_surface_get_xid(surface), x,
                y);
}

namespace {

// Returning FALSE lets GDK go on to handle the event itself.
gboolean onXEvent(GdkX11Display*, gpointer event, gpointer data) {
    static_cast<X11MoveWatch*>(data)->configured(event);
    return FALSE;
}

}  // namespace

X11MoveWatch::X11MoveWatch(GdkSurface* surface, std::function<void(int x, int y)> moved) : moved_(std::move(moved)) {
    if (!surface || !GDK_IS_X11_SURFACE(surface)) return;
    display_ = gdk_surface_get_display(surface);
    window_ = gdk_x11_surface_get_xid(surface);
    handler_ = g_signal_connect(display_, "xevent", G_CALLBACK(onXEvent), this);
}

// For a null or non-X11 surface handler_ stays 0, and there is nothing to disconnect.
X11MoveWatch::~X11MoveWatch() {
    if (handler_) g_signal_handler_disconnect(display_, handler_);
}

void X11MoveWatch::configured(void* event) {
    auto* x = static_cast<XEvent*>(event);
    if (x->type != ConfigureNotify || x->xconfigure.window != window_) return;
    // Where the window lies on the root, whoever its parent is.
    Display* xdisplay = gdk_x11_display_get_xdisplay(display_);
    // A configure event's own x and y can be relative to a window manager's frame. With a frame at
    // (100, 50) and the window at (5, 30) inside it, translating the window's (0, 0) gives (105,
    // 80).
    int rootX = 0;
    int rootY = 0;
    Window child;
    XTranslateCoordinates(xdisplay, window_, DefaultRootWindow(xdisplay), 0, 0, &rootX, &rootY, &child);
    if (moved_) moved_(rootX, rootY);
}

}  // namespace orvex::gtk::detail
