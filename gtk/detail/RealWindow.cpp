/*
 * Shows one model window in a GTK window with a single drawing area. GTK signals enter through
 * small callbacks, become model events in bottom-up coordinates and go to the model, after which
 * the area is queued for drawing and the presenter told. Frames travel both ways: syncFrame()
 * applies the model's, while sizeChanged() and movedTo() report the person's. applyingModel_ is
 * set while a frame is being applied, so that one direction does not set off the other. The model
 * window is held weakly and looked up through model() for each operation.
 */
#include <OrvexSDKKit/gtk/detail/RealWindow.h>

#include <algorithm>
#include <cmath>

#include <OrvexSDKKit/gtk/detail/DesktopPresenter.h>
#include <OrvexSDKKit/gtk/detail/KeyTranslation.h>
#include <OrvexSDKKit/gtk/detail/PasteboardContent.h>
#include <OrvexSDKKit/gtk/detail/X11Surface.h>
#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/ui/application/Screen.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>
#include <OrvexSDKKit/platform/ui/pasteboard/DraggingInfo.h>
#include <OrvexSDKKit/platform/ui/pasteboard/DraggingSession.h>
#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>

namespace orvex::gtk::detail {

using platform::Event;

namespace {

// The data pointer is the RealWindow given when the callback was connected. It stays valid because
// the destructor disconnects the handlers.
RealWindow& self(gpointer data) { return *static_cast<RealWindow*>(data); }

// The click gesture listens to every button, so the one behind the present signal has to be asked
// for.
int currentButton(GtkGestureClick* gesture) {
    return static_cast<int>(gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(gesture)));
}

void onPressed(GtkGestureClick* gesture, gint count, gdouble x, gdouble y, gpointer data) {
    self(data).pointerPressed(currentButton(gesture), count, x, y);
}

void onReleased(GtkGestureClick* gesture, gint count, gdouble x, gdouble y, gpointer data) {
    self(data).pointerReleased(currentButton(gesture), count, x, y);
}

void onMotion(GtkEventControllerMotion*, gdouble x, gdouble y, gpointer data) { self(data).pointerMoved(x, y); }

void onLeave(GtkEventControllerMotion*, gpointer data) { self(data).pointerLeft(); }

gboolean onScroll(GtkEventControllerScroll*, gdouble dx, gdouble dy, gpointer data) {
    self(data).scrolled(dx, dy);
    return TRUE;
}

gboolean onKeyPressed(GtkEventControllerKey*, guint keyval, guint, GdkModifierType state, gpointer data) {
    return self(data).keyPressed(keyval, state) ? TRUE : FALSE;
}

void onCommit(GtkIMContext*, const char* text, gpointer data) { self(data).textCommitted(text); }

void onActive(GObject*, GParamSpec*, gpointer data) { self(data).activeChanged(); }

// TRUE stops GTK's default handling, which would destroy the window.
gboolean onCloseRequest(GtkWindow*, gpointer data) { return self(data).closeRequested() ? TRUE : FALSE; }

void onResize(GtkDrawingArea*, gint width, gint height, gpointer data) { self(data).sizeChanged(width, height); }

gboolean onDrop(GtkDropTarget*, const GValue* value, gdouble x, gdouble y, gpointer data) {
    return self(data).dropped(value, x, y) ? TRUE : FALSE;
}

// Placing and watching the window need its surface, so both wait for the mapping. The frame is
// applied again here because an earlier syncFrame() could set only the content size.
void onMap(GtkWidget*, gpointer data) {
    self(data).syncFrame();
    self(data).watchMoves();
}

void onDraw(GtkDrawingArea*, cairo_t* cr, int width, int height, gpointer data) { self(data).draw(cr, width, height); }

// Frames are compared and applied in whole points. Rounding, unlike truncation, takes 299.9999 to
// 300, so small floating-point errors do not look like a change.
int points(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

RealWindow::RealWindow(DesktopPresenter& presenter, const std::shared_ptr<platform::Window>& window)
    : presenter_(presenter), model_(window) {
    window_ = GTK_WINDOW(gtk_window_new());
    // GTK holds its own reference to a toplevel and drops it on destruction. This one keeps
    // window_ valid until the destructor has finished with it.
    g_object_ref(window_);
    area_ = gtk_drawing_area_new();
    gtk_widget_set_hexpand(area_, TRUE);
    gtk_widget_set_vexpand(area_, TRUE);
    gtk_widget_set_focusable(area_, TRUE);
    gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(area_), onDraw, this, nullptr);
    gtk_window_set_child(window_, area_);

    const auto style = window->styleMask();
    gtk_window_set_decorated(window_, (style & platform::Window::titled) != 0);
    // GTK's own title bar, so a titled window looks and closes the same
    // with or without a window manager that decorates.
    if ((style & platform::Window::titled) != 0) gtk_window_set_titlebar(window_, gtk_header_bar_new());
    gtk_window_set_resizable(window_, (style & platform::Window::resizable) != 0);
    gtk_window_set_deletable(window_, (style & platform::Window::closable) != 0);

    // Each handler is recorded with its instance, since the destructor must disconnect them all
    // before this object goes.
    auto connect = [this](gpointer instance, const char* signal, GCallback callback) {
        handlers_.emplace_back(instance, g_signal_connect(instance, signal, callback, this));
    };
    click_ = GTK_EVENT_CONTROLLER(gtk_gesture_click_new());
    // Button 0 makes the gesture accept any button instead of the primary alone.
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(click_), 0);
    connect(click_, "pressed", G_CALLBACK(onPressed));
    connect(click_, "released", G_CALLBACK(onReleased));
    // The widget takes ownership of the controller. The pointer kept in click_ is borrowed and is
    // used later to read the current event's state and time.
    gtk_widget_add_controller(area_, click_);
    motion_ = gtk_event_controller_motion_new();
    connect(motion_, "motion", G_CALLBACK(onMotion));
    connect(motion_, "leave", G_CALLBACK(onLeave));
    gtk_widget_add_controller(area_, motion_);
    scroll_ = gtk_event_controller_scroll_new(GTK_EVENT_CONTROLLER_SCROLL_BOTH_AXES);
    connect(scroll_, "scroll", G_CALLBACK(onScroll));
    gtk_widget_add_controller(area_, scroll_);
    // Keys first reach the input method, which turns them into text
    // (composed and non-Latin text whole); what it leaves are commands.
    key_ = gtk_event_controller_key_new();
    // In the capture phase the window gets keys before the focused widget, so GTK's own key
    // handling inside the window does not take them first.
    gtk_event_controller_set_propagation_phase(key_, GTK_PHASE_CAPTURE);
    inputMethod_ = gtk_im_multicontext_new();
    gtk_im_context_set_client_widget(inputMethod_, area_);
    gtk_event_controller_key_set_im_context(GTK_EVENT_CONTROLLER_KEY(key_), inputMethod_);
    connect(inputMethod_, "commit", G_CALLBACK(onCommit));
    connect(key_, "key-pressed", G_CALLBACK(onKeyPressed));
    gtk_widget_add_controller(GTK_WIDGET(window_), key_);
    // Drops of the types the model's views take: text and files.
    GtkDropTarget* drop = gtk_drop_target_new(G_TYPE_INVALID, GdkDragAction(GDK_ACTION_COPY | GDK_ACTION_MOVE));
    GType dropTypes[] = {GDK_TYPE_FILE_LIST, G_TYPE_STRING};
    gtk_drop_target_set_gtypes(drop, dropTypes, G_N_ELEMENTS(dropTypes));
    connect(drop, "drop", G_CALLBACK(onDrop));
    gtk_widget_add_controller(area_, GTK_EVENT_CONTROLLER(drop));
    connect(window_, "notify::is-active", G_CALLBACK(onActive));
    connect(window_, "close-request", G_CALLBACK(onCloseRequest));
    connect(window_, "map", G_CALLBACK(onMap));
    connect(area_, "resize", G_CALLBACK(onResize));

    syncTitle();
    const auto size = window->frame().size;
    // The size is asked of the drawing area, not the window, because the model's frame measures
    // the content without GTK's title bar.
    gtk_drawing_area_set_content_width(GTK_DRAWING_AREA(area_), points(size.width));
    gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(area_), points(size.height));
}

// Callbacks are cut off before anything is destroyed, since hiding and destroying the window would
// emit signals into a half-destroyed object. The move watch goes first because its callback
// captures this object. The input method lets go of the area before the window takes the area
// down.
RealWindow::~RealWindow() {
    moves_.reset();
    for (const auto& [instance, handler] : handlers_) g_signal_handler_disconnect(instance, handler);
    gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(area_), nullptr, nullptr, nullptr);
    gtk_im_context_set_client_widget(inputMethod_, nullptr);
    g_object_unref(inputMethod_);
    gtk_window_destroy(window_);
    g_object_unref(window_);
}

// Null means either that the model window is gone or that it is closed, so callers need one test.
// The returned pointer also keeps the window alive while the caller works on it.
std::shared_ptr<platform::Window> RealWindow::model() const {
    auto window = model_.lock();
    return window && !window->isClosed() ? window : nullptr;
}

void RealWindow::show() {
    gtk_widget_set_visible(GTK_WIDGET(window_), TRUE);
    queueDraw();
}

void RealWindow::hide() { gtk_widget_set_visible(GTK_WIDGET(window_), FALSE); }

void RealWindow::present() { gtk_window_present(window_); }

void RealWindow::syncTitle() {
    if (auto window = model()) gtk_window_set_title(window_, window->title().c_str());
}

void RealWindow::syncFrame() {
    auto window = model();
    // A move by the person is already where the model now says.
    if (!window || applyingModel_) return;
    const int width = points(window->frame().width());
    const int height = points(window->frame().height());
    applyingModel_ = true;
    gtk_drawing_area_set_content_width(GTK_DRAWING_AREA(area_), width);
    gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(area_), height);
    // Before mapping there are no allocated sizes to measure; the content size set above decides
    // how large the window opens.
    if (gtk_widget_get_mapped(area_)) {
        const int areaWidth = gtk_widget_get_width(area_);
        const int areaHeight = gtk_widget_get_height(area_);
        if (areaWidth != width || areaHeight != height) {
            // The window's size counts the title bar GTK adds above the content.
            const int chromeWidth = gtk_widget_get_width(GTK_WIDGET(window_)) - areaWidth;
            const int chromeHeight = gtk_widget_get_height(GTK_WIDGET(window_)) - areaHeight;
            // For content going from 300 by 200 to 400 by 300 in a window now 300 by 246, the
            // extra is 0 by 46 and the new default size is 400 by 346.
            gtk_window_set_default_size(window_, width + chromeWidth, height + chromeHeight);
        }
        placeOnScreen();
    }
    applyingModel_ = false;
    queueDraw();
}

void RealWindow::placeOnScreen() {
    auto window = model();
    auto screens = platform::Screen::screens();
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window_));
    // Only an X11 surface has a window id. On Wayland a client cannot place its own toplevel, so
    // the position is left to the compositor.
    if (!window || screens.empty() || !x11WindowID(surface)) return;
    // The model measures from the bottom of the primary screen, X from its top.
    const double screenHeight = screens.front()->frame().height();
    auto content = contentRectInNativeWindow();
    if (!content) return;
    const double scale = gtk_widget_get_scale_factor(area_);
    const auto frame = window->frame();
    const int x = points(frame.minX() - content->minX() / scale);
    // The window goes up and left by the content's offset, so that the content, not the title bar,
    // lands on the model's frame. On a screen 1080 high, a frame with its top at 500 and a title
    // bar of 46 give 1080 - 500 - 46 = 534; at scale 2 that is sent to X as 1068.
    const int y = points(screenHeight - frame.maxY() - content->minY() / scale);
    moveX11Surface(surface, x * static_cast<int>(scale), y * static_cast<int>(scale));
}

void RealWindow::watchMoves() {
    // The window is mapped again each time it is shown, and the first watch is kept.
    if (moves_) return;
    moves_ = std::make_unique<X11MoveWatch>(gtk_native_get_surface(GTK_NATIVE(window_)),
                                            [this](int x, int y) { movedTo(x, y); });
}

// The reverse of placeOnScreen(), with x and y in device pixels. With the window at y 534, a title
// bar of 46, a frame 300 high and a screen 1080 high, the top is 580 and the origin's y is 1080 -
// 580 - 300 = 200.
void RealWindow::movedTo(int x, int y) {
    auto window = model();
    auto screens = platform::Screen::screens();
    auto content = contentRectInNativeWindow();
    if (!window || screens.empty() || !content || applyingModel_) return;
    const double scale = gtk_widget_get_scale_factor(area_);
    const auto frame = window->frame();
    // The content's top-left corner on the root, in the model's bottom-up points.
    const double left = (x + content->minX()) / scale;
    const double top = (y + content->minY()) / scale;
    const platform::Point origin{left, screens.front()->frame().height() - top - frame.height()};
    // A move made by placeOnScreen() can be reported after applyingModel_ is clear again. It
    // matches the model's position in whole points and stops here.
    if (points(origin.x) == points(frame.minX()) && points(origin.y) == points(frame.minY())) return;
    // The flag makes syncFrame() ignore the frame report for this move, so the window is not
    // pushed about while it is being dragged.
    applyingModel_ = true;
    window->setFrameOrigin(origin);
    applyingModel_ = false;
}

void RealWindow::syncParent(GtkWindow* parent, bool modal) {
    gtk_window_set_transient_for(window_, parent);
    gtk_window_set_modal(window_, modal ? TRUE : FALSE);
}

void RealWindow::queueDraw() { gtk_widget_queue_draw(area_); }

std::optional<std::uint64_t> RealWindow::nativeWindowID() const {
    return x11WindowID(gtk_native_get_surface(GTK_NATIVE(window_)));
}

// The result is in device pixels from the surface's corner. The surface transform adds the margin
// GTK keeps for its shadow: an area at y 46 in the window, with a margin of 12, lies at (46 + 12)
// * 2 = 116 at scale 2. It is empty while the area is not mapped.
std::optional<platform::Rect> RealWindow::contentRectInNativeWindow() const {
    if (!gtk_widget_get_mapped(area_)) return std::nullopt;
    graphene_point_t origin = GRAPHENE_POINT_INIT(0, 0);
    graphene_point_t inWindow;
    if (!gtk_widget_compute_point(area_, GTK_WIDGET(window_), &origin, &inWindow)) return std::nullopt;
    double surfaceX = 0;
    double surfaceY = 0;
    gtk_native_get_surface_transform(GTK_NATIVE(window_), &surfaceX, &surfaceY);
    const double scale = gtk_widget_get_scale_factor(area_);
    return platform::Rect{(inWindow.x + surfaceX) * scale, (inWindow.y + surfaceY) * scale,
                          gtk_widget_get_width(area_) * scale, gtk_widget_get_height(area_) * scale};
}

platform::Point RealWindow::modelPoint(double x, double y) const {
    // In a window 300 high, a point 20 below the top becomes y 280.
    auto window = model();
    // GTK measures from the content's top; the model's window from its bottom.
    return {x, (window ? window->frame().height() : 0) - y};
}

platform::EventModifierFlags RealWindow::currentFlags(GtkEventController* controller) const {
    return modifierFlags(gtk_event_controller_get_current_event_state(controller));
}

double RealWindow::eventTime(GtkEventController* controller) const {
    // GDK gives milliseconds and the model's events take seconds: 2500 becomes 2.5.
    return gtk_event_controller_get_current_event_time(controller) / 1000.0;
}

// A hidden window gets no events. The presenter is told after the event has been handled, so that
// a copy made by it is published to the desktop's clipboard.
void RealWindow::deliver(const Event& event) {
    auto window = model();
    if (!window || !window->isVisible()) return;
    window->sendEvent(event);
    // Input changes what the window shows; only this window draws again.
    queueDraw();
    presenter_.modelMayHaveChanged();
}

// Popovers and menus are settled before the press becomes an event, as both may use it up. The
// view that takes a primary press is remembered so that pointerReleased() can recognise a click.
void RealWindow::pointerPressed(int button, int clickCount, double x, double y) {
    auto window = model();
    if (!window || !window->isVisible()) return;
    pointer_ = modelPoint(x, y);
    // A press outside every popover closes the transient ones, as the
    // scripted user's click outside does.
    const auto popovers = platform::Popover::shownPopovers();
    if (std::none_of(popovers.begin(), popovers.end(),
                     [&](const auto& popover) { return popover->popoverWindow() == window; }))
        platform::Popover::userClicksOutside();
    // A press outside an open menu dismisses it, and goes no further.
    bool dismissed = false;
    for (const auto& menu : platform::Menu::menusBeingTracked()) {
        if (menu->trackingWindow() == window) continue;
        menu->personChoosesItem(nullptr);
        dismissed = true;
    }
    // Neither buttonDown_ nor pressedView_ is set on this path, so the release that follows does
    // not count as a click.
    if (dismissed) return;
    const auto type = button == GDK_BUTTON_PRIMARY     ? Event::Type::leftMouseDown
                      : button == GDK_BUTTON_SECONDARY ? Event::Type::rightMouseDown
                                                       : Event::Type::otherMouseDown;
    auto event = Event::mouseEvent(type, pointer_, currentFlags(click_), eventTime(click_), window->windowNumber(),
                                   ++eventNumber_, clickCount, 1.0f);
    if (!event) return;
    auto view = window->sendEvent(*event);
    if (button == GDK_BUTTON_PRIMARY) {
        // Only the primary button starts drags and clicks; with another button held,
        // pointerMoved() still reports plain moves.
        buttonDown_ = true;
        pressedView_ = view;
    }
    queueDraw();
    presenter_.modelMayHaveChanged();
}

void RealWindow::pointerReleased(int button, int clickCount, double x, double y) {
    auto window = model();
    // Cleared before the early returns. If the window was hidden during the press, later motion
    // would otherwise still be reported as dragging.
    if (button == GDK_BUTTON_PRIMARY) buttonDown_ = false;
    if (!window || !window->isVisible() || button == GDK_BUTTON_MIDDLE) return;
    pointer_ = modelPoint(x, y);
    const auto type = button == GDK_BUTTON_PRIMARY ? Event::Type::leftMouseUp : Event::Type::rightMouseUp;
    auto event = Event::mouseEvent(type, pointer_, currentFlags(click_), eventTime(click_), window->windowNumber(),
                                   ++eventNumber_, clickCount, 0.0f);
    if (!event) return;
    auto view = window->sendEvent(*event);
    auto pressed = pressedView_.lock();
    pressedView_.reset();
    // A click needs the same view at press and release, so sliding off a button before letting go
    // does not trigger it. The remembered view is held weakly, and one that has since gone matches
    // nothing.
    if (button == GDK_BUTTON_PRIMARY && view && view == pressed) clickView(view);
    queueDraw();
    presenter_.modelMayHaveChanged();
}

void RealWindow::clickView(const std::shared_ptr<platform::View>& view) {
    auto window = model();
    if (!window) return;
    // The hit view may lie inside a control, so the search climbs until it meets a button, a text
    // view or a text field. The first one found ends it, even when it does nothing, as with a
    // disabled button.
    for (auto candidate = view; candidate; candidate = candidate->superview()) {
        if (auto button = std::dynamic_pointer_cast<platform::Button>(candidate)) {
            if (button->isEnabled()) button->performClick();
            return;
        }
        if (auto editor = std::dynamic_pointer_cast<platform::TextView>(candidate)) {
            if (!editor->isFieldEditor() && editor->acceptsFirstResponder()) window->makeFirstResponder(editor);
            return;
        }
        if (auto field = std::dynamic_pointer_cast<platform::TextField>(candidate)) {
            auto editing = std::dynamic_pointer_cast<platform::TextView>(window->firstResponder());
            // The field's editor already has the focus for this field, so making the field first
            // responder again is skipped and the editing goes on undisturbed.
            if (editing && editing->isFieldEditor() && editing->delegate() == field) return;
            if (field->acceptsFirstResponder()) window->makeFirstResponder(field);
            return;
        }
    }
}

void RealWindow::pointerMoved(double x, double y) {
    auto window = model();
    if (!window || !window->isVisible()) return;
    pointer_ = modelPoint(x, y);
    // Hover tracking rests while the primary button is down; those moves go out as drags instead.
    if (!buttonDown_) window->userMovesPointer(pointer_);
    auto event = Event::mouseEvent(buttonDown_ ? Event::Type::leftMouseDragged : Event::Type::mouseMoved, pointer_,
                                   currentFlags(motion_), eventTime(motion_), window->windowNumber(), ++eventNumber_,
                                   0, buttonDown_ ? 1.0f : 0.0f);
    if (!event) return;
    // Whether handling the event started a drag shows only in the number of sessions, so it is
    // counted before and after.
    const auto dragsBefore = platform::DraggingSession::startedSessions().size();
    deliver(*event);
    // A view began a drag: the desktop carries it on from here.
    if (buttonDown_ && platform::DraggingSession::startedSessions().size() > dragsBefore) beginDesktopDrag(x, y);
}

void RealWindow::beginDesktopDrag(double x, double y) {
    GdkContentProvider* content = contentProviderFor(*platform::Pasteboard::drag());
    GdkDevice* device = gtk_event_controller_get_current_event_device(motion_);
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window_));
    if (!content || !device || !surface) {
        // contentProviderFor() returned a reference of our own, which must be released on this
        // path too.
        if (content) g_object_unref(content);
        return;
    }
    // The drag starts where the pointer is, in the surface's coordinates.
    graphene_point_t inArea = GRAPHENE_POINT_INIT(static_cast<float>(x), static_cast<float>(y));
    graphene_point_t inWindow;
    // Should the conversion fail, the drag starts from the area's own coordinates.
    if (!gtk_widget_compute_point(area_, GTK_WIDGET(window_), &inArea, &inWindow)) inWindow = inArea;
    double surfaceX = 0;
    double surfaceY = 0;
    gtk_native_get_surface_transform(GTK_NATIVE(window_), &surfaceX, &surfaceY);
    GdkDrag* drag = gdk_drag_begin(surface, device, content, GdkDragAction(GDK_ACTION_COPY | GDK_ACTION_MOVE),
                                   inWindow.x + surfaceX, inWindow.y + surfaceY);
    g_object_unref(content);
    // GDK keeps its own reference while the drag is running.
    if (drag) g_object_unref(drag);
    // The press now belongs to the drag.
    buttonDown_ = false;
    pressedView_.reset();
    gtk_event_controller_reset(click_);
}

void RealWindow::pointerLeft() {
    // Every tracking area of the window is left.
    if (auto window = model()) window->userMovesPointer({-1e9, -1e9});
}

void RealWindow::scrolled(double dx, double dy) {
    // GTK counts down and right as positive, the model up and left.
    deliver(*Event::scrollWheelEvent(pointer_, -dx, -dy, currentFlags(scroll_)));
}

// Reached only by keys the input method did not take. False lets GTK carry on with a key that has
// no characters for the model.
bool RealWindow::keyPressed(guint keyval, GdkModifierType state) {
    auto window = model();
    if (!window) return false;
    const auto flags = modifierFlags(state);
    auto characters = keyCharacters(keyval, flags);
    if (!characters) return false;
    deliver(*Event::keyEvent(Event::Type::keyDown, keyCode(keyval), flags, *characters));
    return true;
}

void RealWindow::textCommitted(const char* text) {
    if (!text || !*text) return;
    guint keyval = 0;
    GdkModifierType state = GdkModifierType(0);
    // Text can also be committed without a key press, for instance when a candidate is picked with
    // the pointer. The keyval then stays 0, which gives the code 0xFFFF and no modifiers.
    if (GdkEvent* event = gtk_event_controller_get_current_event(key_);
        event && gdk_event_get_event_type(event) == GDK_KEY_PRESS) {
        keyval = gdk_key_event_get_keyval(event);
        state = gdk_event_get_modifier_state(event);
    }
    // The whole text goes out as one key event, even when it is several characters long.
    deliver(*Event::keyEvent(Event::Type::keyDown, keyCode(keyval), modifierFlags(state), text));
}

void RealWindow::activeChanged() {
    const bool active = gtk_window_is_active(window_);
    // The input method follows the focus whatever the model's state, so this comes before the
    // checks on the model window.
    if (active)
        gtk_im_context_focus_in(inputMethod_);
    else
        gtk_im_context_focus_out(inputMethod_);
    auto window = model();
    if (!active || !window || !window->isVisible()) return;
    // Asked first so that a window already key or main is not announced again.
    if (!window->isKeyWindow()) window->makeKeyWindow();
    if (!window->isMainWindow()) window->makeMainWindow();
}

bool RealWindow::closeRequested() {
    if (auto window = model()) presenter_.personClosed(window);
    // The model decides; its close takes the real window down.
    return true;
}

void RealWindow::sizeChanged(int width, int height) {
    auto window = model();
    if (!window || applyingModel_) return;
    const auto frame = window->frame();
    // This size is one the model already has, as after syncFrame(), so nothing is reported back.
    if (points(frame.width()) == width && points(frame.height()) == height) return;
    // A person resized the window.
    window->setFrame({frame.origin, {static_cast<double>(width), static_cast<double>(height)}});
}

// A drop is put on the model's drag pasteboard first and then offered to views. It returns false,
// a refused drop, when the value is of neither type, the file list is empty or no view takes the
// type.
bool RealWindow::dropped(const GValue* value, double x, double y) {
    auto window = model();
    if (!window || !window->isVisible() || !window->contentView()) return false;
    // The drag pasteboard holds what was let go, as the model's drops read it.
    auto pasteboard = platform::Pasteboard::drag();
    if (G_VALUE_HOLDS(value, GDK_TYPE_FILE_LIST)) {
        GSList* files = gdk_file_list_get_files(static_cast<GdkFileList*>(g_value_get_boxed(value)));
        if (!files) return false;
        // One URL goes on the pasteboard, that of the first file in the list.
        char* uri = g_file_get_uri(G_FILE(files->data));
        pasteboard->declareTypes({platform::Pasteboard::fileURLType}, nullptr);
        pasteboard->setString(uri, platform::Pasteboard::fileURLType);
        g_free(uri);
        // The list's nodes are ours to free, while the files still belong to the dropped value.
        g_slist_free(files);
    } else if (G_VALUE_HOLDS(value, G_TYPE_STRING) && g_value_get_string(value)) {
        pasteboard->declareTypes({platform::Pasteboard::stringType}, nullptr);
        pasteboard->setString(g_value_get_string(value), platform::Pasteboard::stringType);
    } else {
        return false;
    }
    // The deepest view at the place that takes one of the types.
    auto types = pasteboard->types();
    // The search starts at the view under the pointer and climbs its superviews, so an inner view
    // that takes the type wins over the one around it.
    for (auto view = window->contentView()->hitTest(modelPoint(x, y)); view; view = view->superview()) {
        const auto& taken = view->registeredDraggedTypes();
        if (std::any_of(types.begin(), types.end(), [&](const auto& type) {
                return std::find(taken.begin(), taken.end(), type) != taken.end();
            })) {
            const bool performed = platform::userDrops(pasteboard, view);
            queueDraw();
            presenter_.modelMayHaveChanged();
            return performed;
        }
    }
    return false;
}

void RealWindow::draw(cairo_t* cr, int, int) {
    auto window = model();
    if (!window) return;
    auto bitmap = window->displayIntoBitmap();
    // The width is a divisor below, so an empty frame is not drawn.
    if (!bitmap || window->frame().width() <= 0) return;
    auto& pixels = *bitmap->bitmap();
    // Cairo uses the bitmap's memory without copying it, so bitmap must stay alive until the
    // surface has been painted and destroyed. The format reads each word as premultiplied ARGB in
    // native byte order.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.words()), CAIRO_FORMAT_ARGB32,
                                            pixels.width(), pixels.height(), pixels.bytesPerRow());
    // A bitmap 800 pixels wide for a frame 400 points wide gives scale 2, and drawing at 1 / 2
    // fits it to the area.
    const double scale = pixels.width() / window->frame().width();
    cairo_save(cr);
    cairo_scale(cr, 1 / scale, 1 / scale);
    cairo_set_source_surface(cr, surface, 0, 0);
    // On a display of the same scale each bitmap pixel falls on one device pixel, and nearest
    // keeps it unblurred.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
    ++drawCount_;
}

}  // namespace orvex::gtk::detail
