#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <OrvexSDKKit/gtk/detail/X11Surface.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace orvex::gtk::detail {

class DesktopPresenter;

// The real window that shows one model window: a GtkWindow whose drawing
// area runs the model's display pass, and whose input goes to the model
// window through the entry points a scripted user takes. It holds the model
// window weakly: input for a window the model has let go of or closed is
// dropped.
class RealWindow {
public:
    RealWindow(DesktopPresenter& presenter, const std::shared_ptr<platform::Window>& window);
    ~RealWindow();
    RealWindow(const RealWindow&) = delete;
    RealWindow& operator=(const RealWindow&) = delete;

    std::shared_ptr<platform::Window> model() const;
    GtkWindow* gtkWindow() const { return window_; }

    void show();
    void hide();
    void syncTitle();
    // The content size (and, on X11, the place on screen) from the model.
    void syncFrame();
    // Transient for the parent (a child window or a sheet, the sheet modal).
    void syncParent(GtkWindow* parent, bool modal);
    void queueDraw();
    void present();

    std::optional<std::uint64_t> nativeWindowID() const;
    std::uint64_t drawCount() const { return drawCount_; }
    std::optional<platform::Rect> contentRectInNativeWindow() const;

    // Input as it comes from GTK; public for the C callbacks.
    void pointerPressed(int button, int clickCount, double x, double y);
    void pointerReleased(int button, int clickCount, double x, double y);
    void pointerMoved(double x, double y);
    void pointerLeft();
    void scrolled(double dx, double dy);
    bool keyPressed(guint keyval, GdkModifierType state);
    void textCommitted(const char* text);
    void activeChanged();
    bool closeRequested();
    void sizeChanged(int width, int height);
    // Something dragged from anywhere on the desktop was let go over the window.
    bool dropped(const GValue* value, double x, double y);
    // The window system put the window at the place (root pixels).
    void movedTo(int x, int y);
    void watchMoves();
    void draw(cairo_t* cr, int width, int height);

private:
    void deliver(const platform::Event& event);
    platform::Point modelPoint(double x, double y) const;
    platform::EventModifierFlags currentFlags(GtkEventController* controller) const;
    double eventTime(GtkEventController* controller) const;
    // A press and release on the same view is the click a scripted user
    // gives it: a button performs its click, a text field takes the focus.
    void clickView(const std::shared_ptr<platform::View>& view);
    void placeOnScreen();
    // Hands a drag a view of the model began to the desktop, with the drag
    // pasteboard's content, so it can be let go over any window.
    void beginDesktopDrag(double x, double y);

    DesktopPresenter& presenter_;
    std::weak_ptr<platform::Window> model_;
    GtkWindow* window_ = nullptr;
    GtkWidget* area_ = nullptr;
    GtkIMContext* inputMethod_ = nullptr;
    GtkEventController* click_ = nullptr;
    GtkEventController* motion_ = nullptr;
    GtkEventController* scroll_ = nullptr;
    GtkEventController* key_ = nullptr;
    std::vector<std::pair<gpointer, gulong>> handlers_;
    platform::Point pointer_;
    bool buttonDown_ = false;
    std::weak_ptr<platform::View> pressedView_;
    std::int64_t eventNumber_ = 0;
    // While the model's own change is applied to the real window, the real
    // window's answer is not handed back.
    bool applyingModel_ = false;
    std::uint64_t drawCount_ = 0;
    std::unique_ptr<X11MoveWatch> moves_;
};

}  // namespace orvex::gtk::detail
