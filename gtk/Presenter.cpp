/*
 * Holds the one desktop presenter of the process and forwards questions about model windows to the
 * real windows it keeps. present() fills the shared slot and stopPresenting() empties it; the
 * queries between them answer nothing when the slot is empty or the window has no real
 * counterpart.
 */
#include <OrvexSDKKit/gtk/Presenter.h>

#include <gtk/gtk.h>

#include <memory>

#include <OrvexSDKKit/gtk/detail/DesktopPresenter.h>

namespace orvex::gtk {

namespace {

// Main thread only, as the model's windows are.
std::shared_ptr<detail::DesktopPresenter>& presenter() {
    // Allocated and not freed, so no destructor touches GTK while the process exits.
    static auto& current = *new std::shared_ptr<detail::DesktopPresenter>;
    return current;
}

gboolean wakeUp(gpointer) { return G_SOURCE_CONTINUE; }

}  // namespace

void present() {
    if (!presenter()) presenter() = detail::DesktopPresenter::start();
}

bool isPresenting() { return presenter() != nullptr; }

void stopPresenting() {
    // The move empties the slot before stop() runs, so isPresenting() is already false during the
    // teardown, while the local pointer keeps the presenter alive until it ends.
    if (auto current = std::move(presenter())) current->stop();
}

bool runUntil(const std::function<bool()>& done, double timeoutSeconds) {
    const gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(timeoutSeconds * G_USEC_PER_SEC);
    // GLib sleeps until something happens; the tick bounds the sleep so
    // that the condition is looked at again even when nothing does.
    const guint tick = g_timeout_add(20, wakeUp, nullptr);
    // The condition is tested before the clock, so even a timeout of zero looks at it once.
    bool held;
    while (!(held = done()) && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
    g_source_remove(tick);
    return held;
}

std::optional<std::uint64_t> nativeWindowID(const platform::Window& window) {
    auto* real = presenter() ? presenter()->realWindow(window) : nullptr;
    return real ? real->nativeWindowID() : std::nullopt;
}

std::optional<std::uint64_t> drawCount(const platform::Window& window) {
    auto* real = presenter() ? presenter()->realWindow(window) : nullptr;
    return real ? std::optional<std::uint64_t>(real->drawCount()) : std::nullopt;
}

std::optional<platform::Rect> contentRectInNativeWindow(const platform::Window& window) {
    auto* real = presenter() ? presenter()->realWindow(window) : nullptr;
    return real ? real->contentRectInNativeWindow() : std::nullopt;
}

}  // namespace orvex::gtk
