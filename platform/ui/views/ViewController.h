#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/ui/application/Responder.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

class Bundle;
class ViewController;

// Stand-ins for interface files: a builder registered under a file's name
// makes the view (and sets the owner's outlets) in place of the file when a
// view controller of that name loads its view.
class ORVEXSDKKIT_EXPORT InterfaceBuilders {
public:
    using Builder = std::function<std::shared_ptr<View>(ViewController& owner)>;
    // Replaces a builder of the same name.
    static void add(const std::string& name, Builder builder);
    static void remove(const std::string& name);
    static bool contains(const std::string& name);
    // Nothing when no builder has the name.
    static std::shared_ptr<View> build(const std::string& name, ViewController& owner);
};

// Manages a view that it loads on first use: from the interface builder of
// its name, else from the interface file of that name in its bundle, or
// through an overridden loadView(). The model tells it when
// its view appears and disappears (a window or popover showing it).
class ORVEXSDKKIT_EXPORT ViewController : public Responder {
public:
    ViewController() = default;
    explicit ViewController(std::string nibName) : nibName_(std::move(nibName)) {}
    // The interface file comes from the bundle (the main bundle when null).
    ViewController(std::string nibName, std::shared_ptr<Bundle> nibBundle)
        : nibName_(std::move(nibName)), nibBundle_(std::move(nibBundle)) {}
    // From an archive: "title", and "nibName" in place of the given name
    // where present.
    explicit ViewController(ArchiveDecoder& decoder, std::string nibName = {},
                            std::shared_ptr<Bundle> nibBundle = nullptr);
    // The archive's "view", where present, is its view; the controller then
    // hears viewDidLoad() as it wakes (its file's outlets connected), as one
    // that loads its view does. An override of awakeFromNib() calls this one.
    void didDecode(ArchiveDecoder& decoder) override;
    void awakeFromNib() override;

    const std::string& nibName() const { return nibName_; }
    // The bundle asked for the interface file: the one given, else the main
    // bundle.
    std::shared_ptr<Bundle> nibBundle() const;

    // Loads the view when it is not loaded yet, then calls viewDidLoad().
    std::shared_ptr<View> view();
    void setView(std::shared_ptr<View> view);
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded() { view(); }

    // Builds the view from the interface builder of the nib name, else
    // loads it from the interface file "<nibName>.interface" of nibBundle()
    // with the controller as the file's owner. Without either it raises
    // platform::Exception "NSInternalInconsistencyException" naming the
    // file, as the platform does for a missing file; a file that is not
    // sound raises its platform::ErrorException.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    // Around the layout pass of the view (a popover lays its content out
    // as it shows it).
    virtual void viewWillLayout() {}
    virtual void viewDidLayout() {}
    virtual void viewDidDisappear() {}
    // Whether the view is on screen now (between appearing and disappearing).
    bool isViewVisible() const { return visible_; }

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::any& representedObject() const { return representedObject_; }
    virtual void setRepresentedObject(std::any object) { representedObject_ = std::move(object); }
    // The size its container should give it; none set is the view's size.
    Size preferredContentSize() const;
    void setPreferredContentSize(Size size) { preferredContentSize_ = size; }

    const std::vector<std::shared_ptr<ViewController>>& children() const { return children_; }
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }

    // What the model calls as the view comes on and goes off screen.
    void viewWillAppearOnScreen();
    void viewDidAppearOnScreen();
    void viewWillDisappearFromScreen();
    void viewDidDisappearFromScreen();

    std::string className() const override { return "ViewController"; }

private:
    std::string nibName_;
    std::shared_ptr<Bundle> nibBundle_;
    std::shared_ptr<View> view_;
    bool loading_ = false;
    bool viewFromArchive_ = false;
    bool visible_ = false;
    std::string title_;
    std::any representedObject_;
    std::optional<Size> preferredContentSize_;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::weak_ptr<ViewController> parent_;
};

using ViewControllerPtr = std::shared_ptr<ViewController>;

}  // namespace platform
