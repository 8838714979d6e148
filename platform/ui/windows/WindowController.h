#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <memory>
#include <string>

#include <OrvexSDKKit/platform/ui/application/Responder.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace platform {

class Bundle;
class WindowController;

// Stand-ins for the interface-definition files of windows: a builder
// registered under the file's name makes the window (and sets the owner's
// outlets) when a window controller of that name loads its window.
class ORVEXSDKKIT_EXPORT WindowInterfaceBuilders {
public:
    using Builder = std::function<std::shared_ptr<Window>(WindowController& owner)>;
    // Replaces a builder of the same name.
    static void add(const std::string& name, Builder builder);
    static void remove(const std::string& name);
    static bool contains(const std::string& name);
    // Nothing when no builder has the name.
    static std::shared_ptr<Window> build(const std::string& name, WindowController& owner);
};

// Manages a window that it loads on first use: from the interface builder
// of its window nib name, else from the interface file of that name in its
// window nib bundle, or through an overridden loadWindow().
class ORVEXSDKKIT_EXPORT WindowController : public Responder {
public:
    WindowController() = default;
    explicit WindowController(std::shared_ptr<Window> window) : window_(std::move(window)) {}

    // The name of the window's interface file; none by default.
    virtual std::string windowNibName() const { return {}; }
    // The bundle that holds the file; the main bundle by default.
    virtual std::shared_ptr<Bundle> windowNibBundle() const;

    // Loads the window when it is not loaded yet (then windowDidLoad()).
    std::shared_ptr<Window> window();
    void setWindow(std::shared_ptr<Window> window) { window_ = std::move(window); }
    bool isWindowLoaded() const { return window_ != nullptr; }

    // Builds the window from the interface builder of windowNibName(), else
    // loads it from "<windowNibName>.interface" of windowNibBundle(): the
    // file's "window", with the controller as the file's owner, becomes its
    // window before anyone wakes. Without either it raises
    // platform::Exception "NSInternalInconsistencyException" naming the
    // file; a file that is not sound raises its platform::ErrorException.
    virtual void loadWindow();
    virtual void windowDidLoad() {}

    std::string className() const override { return "WindowController"; }

private:
    std::shared_ptr<Window> window_;
    bool loading_ = false;
};

using WindowControllerPtr = std::shared_ptr<WindowController>;

}  // namespace platform
