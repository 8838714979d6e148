#include <OrvexSDKKit/platform/ui/windows/WindowController.h>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/ui/views/detail/NamedBuilderTable.h>

namespace platform {

using Builders = detail::NamedBuilderTable<WindowInterfaceBuilders::Builder>;

void WindowInterfaceBuilders::add(const std::string& name, Builder builder) {
    Builders::shared().add(name, std::move(builder));
}

void WindowInterfaceBuilders::remove(const std::string& name) { Builders::shared().remove(name); }

bool WindowInterfaceBuilders::contains(const std::string& name) { return Builders::shared().contains(name); }

std::shared_ptr<Window> WindowInterfaceBuilders::build(const std::string& name, WindowController& owner) {
    auto builder = Builders::shared().find(name);
    return builder ? builder(owner) : nullptr;
}

std::shared_ptr<Window> WindowController::window() {
    if (!window_ && !loading_) {
        loading_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{loading_};
        loadWindow();
        if (window_) windowDidLoad();
    }
    return window_;
}

void WindowController::loadWindow() {
    const std::string name = windowNibName();
    auto built = name.empty() ? nullptr : WindowInterfaceBuilders::build(name, *this);
    if (!built) {
        throw Exception("NSInternalInconsistencyException",
                        "-[WindowController loadWindow] could not load the \"" + name + "\" interface definition.");
    }
    window_ = std::move(built);
}

}  // namespace platform
