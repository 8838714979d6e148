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

}  // namespace orvex::gtk::detail
