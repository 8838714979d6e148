/*
 * Runs a controller's view from loading to leaving the screen. view() loads on demand through
 * loadView(), which tries a registered builder and then the interface file, and both end in
 * setView(), which puts the controller into the responder chain. An archived view skips that path
 * and gets its viewDidLoad() from awakeFromNib() instead. The on-screen calls share one flag, so
 * they have to come in will/did pairs.
 */
#include <OrvexSDKKit/platform/ui/views/ViewController.h>

#include <algorithm>
#include <map>
#include <mutex>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/views/InterfaceFile.h>
#include <OrvexSDKKit/platform/ui/views/detail/NamedBuilderTable.h>

namespace platform {

using Builders = detail::NamedBuilderTable<InterfaceBuilders::Builder>;

void InterfaceBuilders::add(const std::string& name, Builder builder) {
    Builders::shared().add(name, std::move(builder));
}

void InterfaceBuilders::remove(const std::string& name) { Builders::shared().remove(name); }

bool InterfaceBuilders::contains(const std::string& name) { return Builders::shared().contains(name); }

std::shared_ptr<View> InterfaceBuilders::build(const std::string& name, ViewController& owner) {
    auto builder = Builders::shared().find(name);
    // An unknown name gives an empty function, which tests false and yields null.
    return builder ? builder(owner) : nullptr;
}

std::shared_ptr<View> ViewController::view() {
    if (!view_ && !loading_) {
        loading_ = true;
        // The flag is cleared even when loadView() throws, so a later call can try again. While it
        // is set, a nested view() call returns whatever view is set so far, perhaps null, instead
        // of recursing.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{loading_};
        loadView();
        if (view_) viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    if (view_ && view_ != view && view_->viewController_.lock() == self) {
        // The old view goes back to being linked to its container directly.
        view_->viewController_.reset();
        view_->setNextResponder(nextResponder());
    }
    view_ = std::move(view);
    if (!view_) return;
    // The controller takes over the view's next responder and then becomes it, giving view,
    // controller, container. A view already linked to this controller is skipped, or the
    // controller would be its own next responder.
    if (view_->nextResponder() != self) setNextResponder(view_->nextResponder());
    view_->viewController_ = self;
    view_->setNextResponder(self);
}

ViewController::ViewController(ArchiveDecoder& decoder, std::string nibName, std::shared_ptr<Bundle> nibBundle)
    : nibName_(decoder.decodeIfPresent<std::string>("nibName").value_or(std::move(nibName))),
      nibBundle_(std::move(nibBundle)),
      title_(decoder.decodeIfPresent<std::string>("title").value_or("")) {}

void ViewController::didDecode(ArchiveDecoder& decoder) {
    Responder::didDecode(decoder);
    auto view = decoder.decodeObjectIfPresent<View>("view");
    if (!view) return;
    setView(view);
    viewFromArchive_ = true;
}

void ViewController::awakeFromNib() {
    Responder::awakeFromNib();
    if (!viewFromArchive_) return;
    // Cleared first, so waking again does not repeat viewDidLoad().
    viewFromArchive_ = false;
    viewDidLoad();
}

std::shared_ptr<Bundle> ViewController::nibBundle() const { return nibBundle_ ? nibBundle_ : Bundle::main(); }

void ViewController::loadView() {
    auto built = nibName_.empty() ? nullptr : InterfaceBuilders::build(nibName_, *this);
    if (built) {
        // A builder stands in for the file, so the owner hears what it would.
        setView(built);
        awakeFromNib();
        return;
    }
    if (!nibName_.empty()) {
        if (auto bundle = nibBundle()) built = InterfaceFile::loadView(*bundle, nibName_, shared_from_this());
    }
    if (!built) {
        throw Exception("NSInternalInconsistencyException",
                        "-[ViewController loadView] could not load the \"" + nibName_ + "\" interface definition.");
    }
    setView(built);
}

Size ViewController::preferredContentSize() const {
    if (preferredContentSize_) return *preferredContentSize_;
    return view_ ? view_->frame().size : Size{};
}

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    if (!child || child.get() == this) return;
    // Leaving the old parent first keeps a child in one list; adding a present child again moves
    // it to the end.
    child->removeFromParentViewController();
    children_.push_back(child);
    child->parent_ = std::static_pointer_cast<ViewController>(shared_from_this());
}

void ViewController::removeFromParentViewController() {
    auto parent = parent_.lock();
    if (!parent) return;
    // Holds the controller alive, as the parent's list may own the last other reference.
    auto self = shared_from_this();
    std::erase_if(parent->children_, [&](const auto& child) { return child == self; });
    parent_.reset();
}

void ViewController::viewWillAppearOnScreen() {
    if (!visible_) viewWillAppear();
}

void ViewController::viewDidAppearOnScreen() {
    // Repeated calls stop here, so viewDidAppear() runs once per showing.
    if (visible_) return;
    visible_ = true;
    viewDidAppear();
}

void ViewController::viewWillDisappearFromScreen() {
    if (visible_) viewWillDisappear();
}

void ViewController::viewDidDisappearFromScreen() {
    if (!visible_) return;
    visible_ = false;
    viewDidDisappear();
}

}  // namespace platform
