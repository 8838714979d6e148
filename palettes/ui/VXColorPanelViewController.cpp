/*
 * Lends the shared colour panel's content view to a popover and returns it afterwards. loadView()
 * fixes the size, attach() moves the content in, adds a segmented control built from the panel's
 * toolbar and starts observing the colour, and detach() undoes all of this. Colour changes flow
 * from the panel's observer through observeValueForKeyPath() to the delegate, while clicks on the
 * control flow back to the toolbar items' own targets. The remembered content size is shared by
 * all controllers.
 */
#include <OrvexSDKKit/palettes/ui/VXColorPanelViewController.h>

using platform::ColorPanel;

namespace {

// A static inside a function is created on first use, so it does not depend on the order in which
// files are initialised.
std::optional<platform::Size>& cachedSize() {
    static std::optional<platform::Size> size;
    return size;
}

constexpr platform::Size defaultContentSize{228, 263};
// The platform's centred text alignment of a segment.
constexpr std::int64_t segmentAlignment = 1;
// The margin above is the one left out, so the control keeps its distance from the top edge when
// the view's height changes.
constexpr unsigned stayAtTop = platform::View::minXMargin | platform::View::widthSizable | platform::View::maxXMargin |
                               platform::View::minYMargin;

// Searches depth first and returns the first match, testing a subview before its descendants. The
// view passed in is not tested itself.
platform::ViewPtr firstViewOfClass(const platform::View& view, const std::string& className) {
    for (const auto& subview : view.subviews()) {
        if (subview->className() == className) return subview;
        if (auto found = firstViewOfClass(*subview, className)) return found;
    }
    return nullptr;
}

}  // namespace

VXColorPanelViewController::VXColorPanelViewController() = default;

// Returns the content view even when the controller goes away without viewWillDisappear() having
// been called.
VXColorPanelViewController::~VXColorPanelViewController() { detach(); }

void VXColorPanelViewController::setUp() {
    // The controller holds the registered handler itself, so a strong pointer in it would keep the
    // controller alive for ever.
    std::weak_ptr<VXColorPanelViewController> weak = std::static_pointer_cast<VXColorPanelViewController>(
        shared_from_this());
    registerSelector("toolbarSegment_action:", [weak](const platform::Arguments& arguments) -> std::any {
        if (auto self = weak.lock()) self->toolbarSegmentAction(platform::objectArgument<platform::Object>(arguments));
        return {};
    });
}

std::optional<platform::Size> VXColorPanelViewController::cachedContentSize() { return cachedSize(); }

void VXColorPanelViewController::forgetCachedContentSize() { cachedSize().reset(); }

void VXColorPanelViewController::loadView() {
    if (!isViewLoaded()) setView(std::make_shared<platform::View>());
    // The panel's present content decides the size, then the remembered size, then the default.
    // With the default 228 by 263 the view becomes 228 wide and 263 + 10 + 4 + 20 = 297 high.
    platform::Size size = cachedSize().value_or(defaultContentSize);
    if (auto content = ColorPanel::shared()->contentView()) {
        size = content->bounds().size;
        cachedSize() = size;
    }
    view()->setFrame({0, 0, size.width, size.height + toolbarTopYMargin_ + toolbarBottomYMargin_ + toolbarHeight_});
}

void VXColorPanelViewController::viewWillAppear() { attach(); }

void VXColorPanelViewController::viewWillDisappear() { detach(); }

void VXColorPanelViewController::attach() {
    // The panel's own window is taken off screen before its content moves into the popover.
    if (ColorPanel::sharedColorPanelExists() && ColorPanel::shared()->isVisible()) ColorPanel::shared()->orderOut();
    auto panel = ColorPanel::shared();
    auto content = panel->contentView();
    if (!content) {
        colorView_.reset();
        return;
    }
    view()->addSubview(content);
    colorView_ = content;
    // The swatch is found by class name and asked whether it knows the selector, so a panel
    // without such a view is simply left as it is.
    if (auto swatch = firstViewOfClass(*content, colorSwatchClassName_);
        swatch && swatch->respondsTo(updateSwatchSelector_))
        swatch->perform(updateSwatchSelector_);
    toolbarView_ = makeToolbarControl();
    view()->addSubview(toolbarView_);
    toolbarView_->setAutoresizingMask(stayAtTop);
    // Keeps a repeated attach() from adding a second observer, which would report each colour
    // twice and leave the first one's identifier forgotten.
    if (!isObserving_) {
        std::weak_ptr<VXColorPanelViewController> weak = std::static_pointer_cast<VXColorPanelViewController>(
            shared_from_this());
        const std::string keyPath = colorKeyPath_;
        std::weak_ptr<ColorPanel> observed = panel;
        // The panel can outlive this controller, so the observer holds only weak pointers; a call
        // that comes too late finds nothing to lock and does nothing.
        observer_ = panel->addColorObserver([weak, keyPath, observed](const platform::ColorPtr&) {
            if (auto self = weak.lock()) self->observeValueForKeyPath(keyPath, observed.lock());
        });
        isObserving_ = true;
    }
}

platform::SegmentedControlPtr VXColorPanelViewController::makeToolbarControl() {
    auto toolbar = ColorPanel::shared()->toolbar();
    std::vector<platform::ImagePtr> images;
    std::vector<std::string> toolTips;
    // Stays at -1, meaning no selected segment, when there is no toolbar or no item matches its
    // selection.
    std::int64_t selected = -1;
    if (toolbar) {
        const auto& items = toolbar->items();
        for (std::size_t index = 0; index < items.size(); ++index) {
            // The positions of the toolbar's items stand for the segments'.
            if (toolbar->selectedItemIdentifier() == items[index]->itemIdentifier()) selected = std::int64_t(index);
            if (!items[index]->image()) continue;
            images.push_back(items[index]->image());
            toolTips.push_back(items[index]->toolTip().value_or(""));
        }
    }
    auto control = platform::SegmentedControl::withImages(images, platform::SegmentedControl::TrackingMode::selectOne,
                                                          shared_from_this(), "toolbarSegment_action:");
    control->setRefusesFirstResponder(true);
    control->setSelectedSegment(selected);
    for (std::size_t index = 0; index < toolTips.size(); ++index) {
        control->setAlignment(segmentAlignment, std::int64_t(index));
        control->setToolTip(toolTips[index], std::int64_t(index));
    }
    // The height comes from the control itself, while toolbarHeight_ only reserves room in
    // loadView(). In a view of 228 by 297 a control 20 high gets x = 6, y = 297 - 20 - 10 = 267
    // and a width of 216, which leaves the 4 points of bottom margin above content 263 high.
    const double height = control->fittingSize().height;
    const auto bounds = view()->bounds();
    control->setFrame(
        {toolbarXMargin_, bounds.maxY() - height - toolbarTopYMargin_, bounds.width() - 2 * toolbarXMargin_, height});
    return control;
}

void VXColorPanelViewController::observeValueForKeyPath(const std::string& keyPath,
                                                        const std::shared_ptr<platform::Object>& object) {
    if (keyPath != colorKeyPath_) return;
    // The object is null when the observed panel no longer exists, as the observer locks a weak
    // pointer to it.
    if (!object || !ColorPanel::sharedColorPanelExists() || object != ColorPanel::shared()) return;
    if (auto delegate = this->delegate())
        delegate->colorPanelViewControllerDidChangeColor(*this, ColorPanel::shared()->color());
}

void VXColorPanelViewController::toolbarSegmentAction(const std::shared_ptr<platform::Object>& sender) {
    auto control = std::dynamic_pointer_cast<platform::SegmentedControl>(sender);
    if (!control || !ColorPanel::sharedColorPanelExists()) return;
    auto toolbar = ColorPanel::shared()->toolbar();
    if (!toolbar) return;
    const auto index = control->selectedSegment();
    // The toolbar is read afresh on each click, so the index is checked against its present items;
    // -1 is dropped here too.
    if (index < 0 || index >= std::int64_t(toolbar->items().size())) return;
    const auto& item = toolbar->items()[std::size_t(index)];
    auto target = item->target();
    // The item is passed as the sender, as if it had been clicked in the panel's toolbar. An item
    // whose target does not answer to its action is passed over.
    if (target && !item->action().empty() && target->respondsTo(item->action()))
        target->perform(item->action(), {std::static_pointer_cast<platform::Object>(item)});
}

// Each part is guarded by its own state and clears it, so the popover's closing, the view's
// disappearance and the destructor can all call this in any order.
void VXColorPanelViewController::detach() {
    if (isObserving_) {
        if (ColorPanel::sharedColorPanelExists()) ColorPanel::shared()->removeColorObserver(observer_);
        isObserving_ = false;
    }
    if (toolbarView_) {
        toolbarView_->removeFromSuperview();
        toolbarView_.reset();
    }
    if (colorView_) {
        // Leaves the popover's view before it goes back to the panel; in the reverse order this
        // call would act on its new place there.
        colorView_->removeFromSuperview();
        if (ColorPanel::sharedColorPanelExists()) ColorPanel::shared()->setContentView(colorView_);
        colorView_.reset();
    }
}
