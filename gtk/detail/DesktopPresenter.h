#pragma once

#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <OrvexSDKKit/gtk/detail/DesktopClipboard.h>
#include <OrvexSDKKit/gtk/detail/FileChooser.h>
#include <OrvexSDKKit/gtk/detail/RunLoopSource.h>
#include <OrvexSDKKit/gtk/detail/RealWindow.h>
#include <OrvexSDKKit/platform/graphics/Appearance.h>
#include <OrvexSDKKit/platform/ui/application/LiveUser.h>
#include <OrvexSDKKit/platform/ui/application/Screen.h>
#include <OrvexSDKKit/platform/ui/windows/WindowObserver.h>

namespace orvex::gtk::detail {

// Mirrors the model's windows into real ones while it lives: it hears the
// windows through the model's observer hook, runs the model's main run loop
// inside GLib's main context, and is the person at the display who answers
// modal runs. It sets the model's screens and system appearance from the
// desktop and puts the old ones back when it goes.
class DesktopPresenter final : public platform::WindowObserver, public platform::LiveUser {
public:
    // Raises platform::Exception (presenterUnavailableException) when GTK
    // finds no display.
    static std::shared_ptr<DesktopPresenter> start();
    ~DesktopPresenter() override;

    void stop();
    RealWindow* realWindow(const platform::Window& window) const;
    // The person at the display closed the window with its close button.
    void personClosed(const std::shared_ptr<platform::Window>& window);
    // The model has taken an input event or run its loop: what it changed
    // goes out to the desktop.
    void modelMayHaveChanged();

    void windowDidOrderIn(platform::Window& window) override;
    void windowDidOrderOut(platform::Window& window) override;
    void windowDidClose(platform::Window& window) override;
    void windowFrameDidChange(platform::Window& window) override;
    void windowTitleDidChange(platform::Window& window) override;
    void windowKeyStateDidChange(platform::Window& window) override;
    void windowNeedsDisplay(platform::Window& window) override;

    void waitForInput() override;
    // The model's system appearance from the desktop's light or dark setting.
    void followDesktopAppearance();

    DesktopPresenter();

private:
    RealWindow& show(platform::Window& window);
    void dropWindowsTheModelLetGo();
    // An open or save panel runs as the desktop's file chooser instead.
    bool showFileChooser(platform::Window& window);
    void dropFileChooser(const platform::Window& window);

    std::map<const platform::Window*, std::unique_ptr<RealWindow>> windows_;
    std::map<const platform::Window*, std::unique_ptr<FileChooser>> fileChoosers_;
    std::unique_ptr<RunLoopSource> runLoop_;
    std::unique_ptr<DesktopClipboard> clipboard_;
    std::vector<platform::ScreenPtr> modelScreens_;
    platform::AppearancePtr modelSystemAppearance_;
    GtkSettings* settings_ = nullptr;
    gulong themeHandler_ = 0;
    gulong darkHandler_ = 0;
};

}  // namespace orvex::gtk::detail
