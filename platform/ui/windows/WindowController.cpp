/*
 * Loads a controller's window on first demand and keeps it. window() calls loadWindow(), which
 * first tries the builder registered under windowNibName() and then an interface file from the
 * controller's bundle; the first source to yield a window fills window_. When neither does,
 * loadWindow() throws, and the exception passes through window() to its caller.
 */
#include <OrvexSDKKit/platform/ui/windows/WindowController.h>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/ui/views/InterfaceFile.h>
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
    // While a load runs, a nested window() call returns window_ as it stands, possibly null,
    // instead of starting a second load.
    if (!window_ && !loading_) {
        loading_ = true;
        // Clears the flag on a throw as well, so the next window() call can try the load again.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{loading_};
        loadWindow();
        if (window_) windowDidLoad();
    }
    return window_;
}

std::shared_ptr<Bundle> WindowController::windowNibBundle() const { return Bundle::main(); }

void WindowController::loadWindow() {
    const std::string name = windowNibName();
    // An empty name skips both sources and ends in the exception; a builder that returns null
    // leaves the interface file to be tried.
    auto built = name.empty() ? nullptr : WindowInterfaceBuilders::build(name, *this);
    if (built) {
        window_ = std::move(built);
        return;
    }
    auto bundle = name.empty() ? nullptr : windowNibBundle();
    if (auto file = bundle ? InterfaceFile::read(*bundle, name) : nullptr) {
        file->instantiate<Window>("window", shared_from_this(),
                                  [this](const std::shared_ptr<Window>& window) { window_ = window; });
        return;
    }
    throw Exception("NSInternalInconsistencyException",
                    "-[WindowController loadWindow] could not load the \"" + name + "\" interface definition.");
}

}  // namespace platform
