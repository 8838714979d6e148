/*
 * Hosts the ceremony's panel in a floating window that grows and shrinks with its content. show
 * builds a transparent window around a hosted view, whose content draws the card, its shadow and
 * the margin for it. The host reports each measured size to an observer, which passes it to
 * followContentSize while the model is presented. close drops the window, after which show can
 * build a new one.
 */
#include <OrvexSDKKit/passkeys/panels/AlertWindow.h>

#include <OrvexSDKKit/passkeys/panels/PanelView.h>
#include <OrvexSDKKit/platform/declarative/HostingView.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>

namespace ui = platform::declarative;

namespace {

// Takes the keyboard without becoming the application's main window.
class AlertPanel final : public platform::Window {
public:
    using Window::Window;
    bool canBecomeKeyWindow() const override { return true; }
    bool canBecomeMainWindow() const override { return false; }
};

// The panel column on its card: translucent material, rounded corners and
// a soft shadow.
struct AlertBody {
    FidoUI::PanelView content;

    ui::Element body(ui::Scope<ui::NoState>& scope) const {
        return scope.view(content)
            .backgroundMaterial(true)
            .clipShape(ui::Shape::roundedRectangle(14))
            .shadow(platform::Color::black()->withAlphaComponent(0.25), 20, 0, 8);
    }
};

// The window's whole content: the card with a transparent 32-point margin
// for its shadow while the model presents it, else nothing.
struct AlertContent {
    std::shared_ptr<FidoUI::PanelModel> model;

    ui::Element body(ui::Scope<ui::NoState>& scope) const {
        // Reading isPresented here empties the window's content when the model is hidden; the
        // window itself stays until close().
        if (!model->isPresented.get()) return ui::color(platform::Color::clear());
        return scope.view(AlertBody{FidoUI::PanelView(model)}).padding(32);
    }
};

}  // namespace

std::shared_ptr<FidoUI::AlertWindow> FidoUI::AlertWindow::create() {
    // Uses new because the constructor is private and std::make_shared cannot reach it. Shared
    // ownership is required by weak_from_this() in show.
    return std::shared_ptr<AlertWindow>(new AlertWindow());
}

void FidoUI::AlertWindow::show(std::shared_ptr<PanelModel> model) {
    if (panel_) return;
    auto window = platform::create<AlertPanel>(initialContentRect, platform::Window::nonactivatingPanel);
    window->setOpaque(false);
    window->setBackgroundColor(platform::Color::clear());
    // The card draws its own shadow inside the margin, so the window's is turned off.
    window->setHasShadow(false);
    window->setLevel(windowLevel);
    window->setHidesOnDeactivate(false);
    window->setMovableByWindowBackground(false);

    auto host = ui::ViewHost::create(AlertContent{model});
    // The card's measured size, reported only while it is shown.
    host->setSizeObserver([owner = weak_from_this(), weak = std::weak_ptr<platform::Window>(window),
                           presented = std::weak_ptr<PanelModel>(model)](platform::Size size) {
        auto current = presented.lock();
        if (current && current->isPresented.get()) followContentSize(owner, weak, size);
    });
    auto controller = std::make_shared<platform::ViewController>();
    auto view = std::make_shared<ui::HostingView>(host);
    controller->setView(view);
    window->setContentViewController(controller);
    window->center();
    window->makeKeyAndOrderFront();
    window->makeFirstResponder(view);
    panel_ = window;
    host->update();
}

void FidoUI::AlertWindow::close() {
    // panel_ is emptied before the window closes, so a call made during closing already finds
    // none.
    if (auto window = std::exchange(panel_, nullptr)) window->close();
}

void FidoUI::AlertWindow::followContentSize(const std::weak_ptr<AlertWindow>& owner,
                                            const std::weak_ptr<platform::Window>& window, platform::Size size) {
    auto alive = owner.lock();
    auto panel = window.lock();
    if (!alive || !panel) return;
    // Written as a negated comparison so that NaN is turned away too.
    if (!(size.width > 0) || !(size.height > 0)) return;
    const platform::Rect frame = panel->frame();
    if (size.width == frame.width() && size.height == frame.height()) return;
    // The origin is the bottom left. From a 464 by 240 frame at 0, 0, a size of 400 by 300 gives x
    // = 232 - 200 = 32 and y = 240 - 300 = -60, leaving the top at 240.
    panel->setFrame({frame.midX() - 0.5 * size.width, frame.maxY() - size.height, size.width, size.height});
}
