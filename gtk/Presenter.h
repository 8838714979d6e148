#pragma once

// The presenter shows the interface model on a Linux desktop with GTK 4. Its
// headers name no GTK type: a host includes them and links OrvexSDKKit::Gtk
// (pkg-config OrvexSDKKitGtk) without building against GTK itself.

#include <OrvexSDKKit/OrvexSDKKitGtkExport.h>

#include <cstdint>
#include <functional>
#include <optional>

#include <OrvexSDKKit/platform/graphics/Geometry.h>

namespace platform {
class Window;
}

namespace orvex::gtk {

// The name of the platform::Exception the presenter raises when it cannot
// start: no display to connect to, or GTK refuses to start on it.
inline constexpr const char* presenterUnavailableException = "OrvexGtkPresenterUnavailableException";

// Starts showing the model on the desktop named by the environment (DISPLAY
// or WAYLAND_DISPLAY), from the main thread: every window that is ordered
// in appears as a real window and goes when it is ordered out or closed;
// the model's main run loop runs inside GLib's main context; modal sessions
// wait for the person at the display. Calling it again does nothing. Raises
// platform::Exception named presenterUnavailableException, with the reason,
// when there is no display; the model stays headless then.
ORVEXSDKKITGTK_EXPORT void present();
ORVEXSDKKITGTK_EXPORT bool isPresenting();
// Takes every real window down and leaves the model headless again (modal
// runs answered by the scripted user once more).
ORVEXSDKKITGTK_EXPORT void stopPresenting();

// Runs GLib's main context (and the model's main run loop in it) until
// `done` holds or `timeoutSeconds` of real time pass; answers whether `done`
// held. For hosts without a GLib loop of their own, and for tests.
ORVEXSDKKITGTK_EXPORT bool runUntil(const std::function<bool()>& done, double timeoutSeconds);

// The window system's number for the real window showing the model's
// window (the X11 window id), when it is shown on X11.
ORVEXSDKKITGTK_EXPORT std::optional<std::uint64_t> nativeWindowID(const platform::Window& window);
// How many times the real window has drawn the model's content (its
// display pass) since it came up; nothing while it is not shown. For hosts
// that measure their windows, and for tests.
ORVEXSDKKITGTK_EXPORT std::optional<std::uint64_t> drawCount(const platform::Window& window);
// Where the model's content lies in the real window, in device pixels from
// its top-left corner (below the title bar GTK draws), once it is shown.
ORVEXSDKKITGTK_EXPORT std::optional<platform::Rect> contentRectInNativeWindow(const platform::Window& window);

}  // namespace orvex::gtk
