/*
 * Turns reports about the model's windows into calls on GTK windows. start() checks the display,
 * saves the model's screens and appearance, puts the desktop's in their place and only then
 * registers for reports; stop() undoes this. Reports look the model window up by address in
 * windows_, or in fileChoosers_ for open and save panels, and the first order-in creates the
 * entry. Input goes the other way: a RealWindow sends it to the model and then calls
 * modelMayHaveChanged(). Closed windows and finished choosers are deleted from an idle callback,
 * not at once.
 */
#include <OrvexSDKKit/gtk/detail/DesktopPresenter.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include <OrvexSDKKit/gtk/Presenter.h>
#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/application/ModalSession.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace orvex::gtk::detail {

namespace {

[[noreturn]] void unavailable(const std::string& reason) {
    throw platform::Exception(presenterUnavailableException, "The presenter cannot show windows: " + reason);
}

// The window must already be held by a shared_ptr, since shared_from_this() can only add a share
// to existing ownership.
std::shared_ptr<platform::Window> shared(platform::Window& window) {
    return std::static_pointer_cast<platform::Window>(window.shared_from_this());
}

// The model's screens as the display has them: the primary first, frames
// in points measured from the primary screen's bottom edge.
std::vector<platform::ScreenPtr> desktopScreens(GdkDisplay* display) {
    std::vector<platform::ScreenPtr> screens;
    GListModel* monitors = gdk_display_get_monitors(display);
    const guint count = g_list_model_get_n_items(monitors);
    double primaryHeight = 0;
    for (guint index = 0; index < count; ++index) {
        // g_list_model_get_item returns a new reference, which the unref at the end of the pass
        // gives back.
        auto* monitor = GDK_MONITOR(g_list_model_get_item(monitors, index));
        GdkRectangle area;
        gdk_monitor_get_geometry(monitor, &area);
        // The first monitor in the list counts as the primary. Its height is needed to flip every
        // frame, its own included, so it is set before the first frame is computed.
        if (index == 0) primaryHeight = area.height;
        // GDK counts y downward and the model upward. With a primary 1080 high, a monitor 768 high
        // at y 0 gets 1080 - 0 - 768 = 312, and one placed below the primary at y 1080 gets -768.
        const platform::Rect frame{static_cast<double>(area.x), primaryHeight - area.y - area.height,
                                   static_cast<double>(area.width), static_cast<double>(area.height)};
        const char* name = gdk_monitor_get_model(monitor);
        screens.push_back(std::make_shared<platform::Screen>(frame, frame, gdk_monitor_get_scale_factor(monitor),
                                                             name ? name : "Display " + std::to_string(index + 1)));
        g_object_unref(monitor);
    }
    return screens;
}

bool desktopPrefersDark(GtkSettings* settings) {
    gboolean preferDark = FALSE;
    gchar* theme = nullptr;
    // The theme name comes back as a newly allocated string, or stays null, so it is copied and
    // then freed here.
    g_object_get(settings, "gtk-application-prefer-dark-theme", &preferDark, "gtk-theme-name", &theme, nullptr);
    std::string name = theme ? theme : "";
    g_free(theme);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Either sign is enough: a theme called "Adwaita-Dark" counts as dark even when the preference
    // is off.
    return preferDark || name.find("dark") != std::string::npos;
}

void onDesktopAppearance(GObject*, GParamSpec*, gpointer data) {
    static_cast<DesktopPresenter*>(data)->followDesktopAppearance();
}

// What goes away once GTK is back in its loop: it may be in the middle of
// delivering the input that made the model let go of it.
template <class T>
void retireLater(std::unique_ptr<T> retired) {
    // release() hands ownership to the idle callback. G_SOURCE_REMOVE makes the callback run once,
    // so the object is deleted exactly once.
    g_idle_add(
        [](gpointer data) {
            delete static_cast<T*>(data);
            return gboolean(G_SOURCE_REMOVE);
        },
        retired.release());
}

}  // namespace

DesktopPresenter::DesktopPresenter() = default;

std::shared_ptr<DesktopPresenter> DesktopPresenter::start() {
    // All the checks that can throw come before the model is touched, so a failed start leaves its
    // screens and appearance as they were.
    if (!platform::RunLoop::isMainThread()) unavailable("it must be started on the main thread");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) unavailable("neither DISPLAY nor WAYLAND_DISPLAY names a display");
    if (!gtk_init_check())
        unavailable(std::string("GTK could not open the display \"") + (x11 && *x11 ? x11 : wayland) + "\"");
    auto presenter = std::make_shared<DesktopPresenter>();
    // Saved before setScreens() replaces them, because stop() puts this copy back. The appearance
    // is saved for the same reason before followDesktopAppearance() overwrites it.
    presenter->modelScreens_ = platform::Screen::screens();
    if (auto screens = desktopScreens(gdk_display_get_default()); !screens.empty())
        platform::Screen::setScreens(std::move(screens));
    presenter->modelSystemAppearance_ = platform::Application::shared()->systemAppearance();
    presenter->settings_ = gtk_settings_get_default();
    presenter->followDesktopAppearance();
    // The handlers get a raw pointer and do not keep the presenter alive; stop() disconnects them
    // by the ids kept here.
    presenter->themeHandler_ = g_signal_connect(presenter->settings_, "notify::gtk-theme-name",
                                                G_CALLBACK(onDesktopAppearance), presenter.get());
    presenter->darkHandler_ = g_signal_connect(presenter->settings_, "notify::gtk-application-prefer-dark-theme",
                                               G_CALLBACK(onDesktopAppearance), presenter.get());
    presenter->clipboard_ = std::make_unique<DesktopClipboard>(gdk_display_get_default());
    // The presenter owns the run loop source, so the callback captures a raw pointer; a shared one
    // would form a cycle and the destructor would never run.
    presenter->runLoop_ = std::make_unique<RunLoopSource>([raw = presenter.get()] { raw->modelMayHaveChanged(); });
    platform::WindowObserver::add(presenter);
    platform::Application::shared()->setLiveUser(presenter);
    // The windows on screen already, back to front.
    auto ordered = platform::Application::shared()->orderedWindows();
    // Going from back to front and presenting each window in turn leaves the frontmost one
    // presented last, on top.
    for (auto window = ordered.rbegin(); window != ordered.rend(); ++window)
        if ((*window)->isVisible() && !(*window)->isClosed()) presenter->windowDidOrderIn(**window);
    return presenter;
}

DesktopPresenter::~DesktopPresenter() { stop(); }

void DesktopPresenter::stop() {
    // runLoop_ doubles as the mark of a started presenter. A second stop(), such as the
    // destructor's after an explicit one, finds it empty and changes nothing.
    if (!runLoop_) return;
    // Leaving the observers first keeps the teardown below from being reported back to a presenter
    // whose maps are being emptied.
    platform::WindowObserver::remove(this);
    auto application = platform::Application::shared();
    // Another live user may have been set since start(), and that one is left in place.
    if (application->liveUser().get() == this) application->setLiveUser(nullptr);
    windows_.clear();
    fileChoosers_.clear();
    runLoop_.reset();
    clipboard_.reset();
    if (settings_) {
        for (gulong handler : {themeHandler_, darkHandler_})
            if (handler) g_signal_handler_disconnect(settings_, handler);
        // The settings object belongs to GTK, so the pointer is only forgotten. A null settings_
        // also turns followDesktopAppearance() into a no-op.
        settings_ = nullptr;
    }
    platform::Screen::setScreens(modelScreens_);
    application->setSystemAppearance(modelSystemAppearance_);
    // Let GTK finish taking the windows down (bounded: a display that keeps
    // sending events must not hold the caller).
    for (int pass = 0; pass < 100 && g_main_context_pending(nullptr); ++pass) g_main_context_iteration(nullptr, FALSE);
}

void DesktopPresenter::followDesktopAppearance() {
    if (!settings_) return;
    platform::Application::shared()->setSystemAppearance(platform::Appearance::named(
        desktopPrefersDark(settings_) ? platform::Appearance::darkAqua : platform::Appearance::aqua));
    // The model draws with the new appearance only when asked again, so every real window is
    // queued.
    for (const auto& [window, real] : windows_) real->queueDraw();
}

RealWindow* DesktopPresenter::realWindow(const platform::Window& window) const {
    auto found = windows_.find(&window);
    // An entry can outlive its model window, and a new window may then be allocated at the same
    // address. Comparing with the live model rejects such a stale entry; a closed window gives
    // null too, as model() does.
    if (found == windows_.end() || found->second->model().get() != &window) return nullptr;
    return found->second.get();
}

RealWindow& DesktopPresenter::show(platform::Window& window) {
    // The sweep calls model() on every entry, so it must run before operator[] can insert an empty
    // one.
    dropWindowsTheModelLetGo();
    auto& slot = windows_[&window];
    if (!slot || slot->model().get() != &window) slot = std::make_unique<RealWindow>(*this, shared(window));
    return *slot;
}

void DesktopPresenter::dropWindowsTheModelLetGo() {
    std::erase_if(windows_, [](const auto& entry) { return !entry.second->model(); });
}

void DesktopPresenter::windowDidOrderIn(platform::Window& window) {
    // An open or save panel ends here with its chooser, and no RealWindow is made for it.
    if (window.isClosed() || showFileChooser(window)) return;
    auto& real = show(window);
    // The first matching case decides the parent: the sheet's parent, then the parent window, then
    // the main window. Where that parent has no real window, this one is shown without one.
    if (auto parent = window.sheetParent()) {
        // A sheet is modal to its parent.
        if (auto* parentReal = realWindow(*parent)) real.syncParent(parentReal->gtkWindow(), true);
    } else if (auto parent = window.parentWindow()) {
        if (auto* parentReal = realWindow(*parent)) real.syncParent(parentReal->gtkWindow(), false);
    } else if (window.level() > 0 || window.styleMask() == platform::Window::borderless) {
        // A floating window, a popover or an open menu stays above the
        // application's main window.
        auto main = platform::Application::shared()->mainWindow();
        if (main && main.get() != &window)
            if (auto* mainReal = realWindow(*main)) real.syncParent(mainReal->gtkWindow(), false);
    }
    // The parent is set before the window is mapped, so the window manager knows the relation when
    // it first places the window.
    real.show();
    if ((window.styleMask() & platform::Window::nonactivatingPanel) == 0) real.present();
}

void DesktopPresenter::windowDidOrderOut(platform::Window& window) {
    dropFileChooser(window);
    // The real window is only hidden and stays in the map, so ordering in again reuses it. A
    // chooser is dropped and made anew.
    if (auto* real = realWindow(window)) real->hide();
}

bool DesktopPresenter::showFileChooser(platform::Window& window) {
    auto panel = std::dynamic_pointer_cast<platform::SavePanel>(shared(window));
    if (!panel) return false;
    if (fileChoosers_.count(&window)) return true;
    auto parent = window.sheetParent() ? window.sheetParent() : platform::Application::shared()->mainWindow();
    // A panel that is itself the main window must not become its own parent.
    auto* parentReal = parent && parent.get() != &window ? realWindow(*parent) : nullptr;
    fileChoosers_[&window] = std::make_unique<FileChooser>(panel, parentReal ? parentReal->gtkWindow() : nullptr);
    return true;
}

void DesktopPresenter::dropFileChooser(const platform::Window& window) {
    auto found = fileChoosers_.find(&window);
    if (found == fileChoosers_.end()) return;
    // The panel can be ordered out while FileChooser::responded() is handing it the answer.
    // Deleting the chooser here would destroy it under that call.
    retireLater(std::move(found->second));
    fileChoosers_.erase(found);
}

void DesktopPresenter::windowDidClose(platform::Window& window) {
    dropFileChooser(window);
    // The map is searched directly because realWindow() returns null once the model window counts
    // as closed. Hiding takes effect at once, while the deletion waits for the idle callback.
    auto found = windows_.find(&window);
    if (found == windows_.end()) return;
    found->second->hide();
    retireLater(std::move(found->second));
    windows_.erase(found);
}

void DesktopPresenter::windowFrameDidChange(platform::Window& window) {
    if (auto* real = realWindow(window)) real->syncFrame();
}

void DesktopPresenter::windowTitleDidChange(platform::Window& window) {
    if (auto* real = realWindow(window)) real->syncTitle();
}

void DesktopPresenter::windowKeyStateDidChange(platform::Window& window) {
    auto* real = realWindow(window);
    if (!real || !window.isKeyWindow() || !window.isVisible()) return;
    // RealWindow::activeChanged() makes the model window key when GTK activates it. The GTK window
    // is already active then, so a report of that change does not present it again.
    if (!gtk_window_is_active(real->gtkWindow())) real->present();
}

void DesktopPresenter::windowNeedsDisplay(platform::Window& window) {
    if (auto* real = realWindow(window)) real->queueDraw();
}

void DesktopPresenter::personClosed(const std::shared_ptr<platform::Window>& window) {
    // Nothing the window was asked for is half done: a sheet ends, a modal
    // session of the window stops, both as abandoned.
    if (auto parent = window->sheetParent()) parent->endSheet(window, platform::ModalResponse::abort);
    // The session is compared by window, so closing one window leaves another window's modal
    // session running.
    if (auto session = platform::ModalSession::current(); session && session->window() == window)
        platform::ModalSession::abort();
    window->close();
}

void DesktopPresenter::modelMayHaveChanged() {
    if (clipboard_) clipboard_->publishModelChanges();
}

// TRUE lets GLib block until a source is ready, so a waiting modal run sleeps instead of spinning.
void DesktopPresenter::waitForInput() { g_main_context_iteration(nullptr, TRUE); }

}  // namespace orvex::gtk::detail
