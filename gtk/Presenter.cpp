#include <OrvexSDKKit/gtk/Presenter.h>

#include <gtk/gtk.h>

#include <OrvexSDKKit/platform/base/Error.h>

namespace orvex::gtk {

namespace {

bool presenting = false;

}  // namespace

void present() {
    if (presenting) return;
    if (!gtk_init_check())
        throw platform::Exception(presenterUnavailableException,
                                  "The presenter cannot show windows: GTK found no display to connect to");
    presenting = true;
}

bool isPresenting() { return presenting; }

void stopPresenting() { presenting = false; }

bool runUntil(const std::function<bool()>& done, double timeoutSeconds) {
    const gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(timeoutSeconds * G_USEC_PER_SEC);
    while (!done()) {
        if (g_get_monotonic_time() >= deadline) return false;
        g_main_context_iteration(nullptr, FALSE);
    }
    return true;
}

std::optional<std::uint64_t> nativeWindowID(const platform::Window&) { return std::nullopt; }

std::optional<platform::Rect> contentRectInNativeWindow(const platform::Window&) { return std::nullopt; }

}  // namespace orvex::gtk
