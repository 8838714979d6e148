/*
 * Moves the shared font panel's content view into a popover and routes the font manager's changes
 * to this object. Setup registers the selectors the font manager sends; show saves the manager's
 * target and the content's frame before changing either, and popoverDidClose puts both back. Each
 * font change converts the stored font and stores the result, so later changes build on earlier
 * ones. The font manager and its panel are shared by the whole process, so what is set here is
 * visible to other users of them.
 */
#include <OrvexSDKKit/controls/VXFontPanelPopover.h>

#include <OrvexSDKKit/extensions/FontExtensions.h>
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>

using platform::Object;
using platform::Rect;

VXFontPanelPopover::VXFontPanelPopover()
    : selectedFont_(platform::Font::systemFont(platform::Font::systemFontSize())),
      viewController_(std::make_shared<platform::ViewController>()),
      popover_(std::make_shared<platform::Popover>()) {
    viewController_->setView(std::make_shared<platform::View>(Rect{{0, 0}, contentSize}));
    popover_->setBehavior(platform::Popover::Behavior::semitransient);
    popover_->setContentViewController(viewController_);
}

void VXFontPanelPopover::setUp() {
    // This needs an owning shared pointer, which does not exist yet while the constructor runs.
    auto self = std::static_pointer_cast<VXFontPanelPopover>(shared_from_this());
    popover_->setDelegate(self);
    // The handler is stored in this object, so a strong pointer in it would keep the object alive
    // for good.
    std::weak_ptr<VXFontPanelPopover> weakSelf = self;
    registerSelector("changeFont:", [weakSelf](const platform::Arguments& arguments) {
        // The pointer form of any_cast gives null instead of throwing when the argument holds
        // another type. changeFont then receives null and ignores the call.
        const auto* sender = arguments.empty() ? nullptr : std::any_cast<std::shared_ptr<Object>>(&arguments[0]);
        if (auto popover = weakSelf.lock()) popover->changeFont(sender ? *sender : nullptr);
        return std::any{};
    });
    registerSelector("changeAttributes:", [](const platform::Arguments&) { return std::any{}; });
    sharedFontManager()->setSelectedFont(selectedFont_, false);
}

const std::shared_ptr<VXFontPanelPopover>& VXFontPanelPopover::shared() {
    // Never freed, so the popover and the reference to it outlive static destruction.
    static const auto& popover = *new std::shared_ptr<VXFontPanelPopover>(platform::create<VXFontPanelPopover>());
    return popover;
}

platform::FontManagerPtr VXFontPanelPopover::sharedFontManager() { return platform::FontManager::shared(); }

platform::FontPanelPtr VXFontPanelPopover::sharedFontPanel() {
    auto panel = sharedFontManager()->fontPanel(true);
    if (!panel)
        platform::fatal("NSFontManager.shared.fontPanel returned nil although the create flag was set to true.");
    return panel;
}

void VXFontPanelPopover::setSelectedFont(platform::FontPtr font) {
    if (!font) return;
    selectedFont_ = std::move(font);
    sharedFontManager()->setSelectedFont(selectedFont_, false);
}

std::shared_ptr<platform::View> VXFontPanelPopover::accessoryView() const { return sharedFontPanel()->accessoryView(); }

void VXFontPanelPopover::setAccessoryView(std::shared_ptr<platform::View> view) {
    sharedFontPanel()->setAccessoryView(std::move(view));
}

void VXFontPanelPopover::show(Rect relativeToRect, const std::shared_ptr<platform::View>& ofView,
                              platform::RectEdge preferredEdge) {
    show(true, relativeToRect, ofView, preferredEdge);
}

void VXFontPanelPopover::show(bool inModalWindow, Rect relativeToRect, const std::shared_ptr<platform::View>& ofView,
                              platform::RectEdge preferredEdge) {
    // Has to come before the target is saved below: with the popover still open, the manager's
    // target could be this object, and closing later would restore that instead of the earlier
    // one.
    if (popover_->isShown()) close(false);
    auto manager = sharedFontManager();
    auto panel = sharedFontPanel();
    panel->close();
    previousFontManagerTarget_ = manager->target();
    auto self = shared_from_this();
    if (inModalWindow) {
        setVx_delegate(*manager, self);
    } else {
        manager->setTarget(self);
    }
    // This path leaves before any content is borrowed, so the panel keeps its own view and the
    // popover stays closed.
    if (platform::Application::shared()->isSystemVersionAtLeast(26)) {
        manager->orderFrontFontPanel(self);
        return;
    }
    if (auto content = panel->contentView()) {
        // Saved before the view is resized for the popover, so that closing can give the panel its
        // content back at the old size.
        previousContentViewFrame_ = content->frame();
        content->removeFromSuperviewWithoutNeedingDisplay();
        auto host = viewController_->view();
        // With the host at its initial 500 by 250, the borrowed content becomes 500 by 251.
        const Rect bounds = host->bounds();
        // One point taller than the popover, which hides the panel
        // content's top edge.
        content->setFrame({0, 0, bounds.width(), bounds.height() + 1});
        host->addSubview(content);
    }
    popover_->show(relativeToRect, ofView, preferredEdge);
}

void VXFontPanelPopover::close(bool withAnimation) {
    if (withAnimation) {
        popover_->close();
        return;
    }
    // The destructor turns animation on again on every way out, even if close throws. It sets true
    // whatever the value was before.
    struct AnimateAgain {
        platform::Popover& popover;
        ~AnimateAgain() { popover.setAnimates(true); }
    } animateAgain{*popover_};
    popover_->setAnimates(false);
    popover_->close();
}

void VXFontPanelPopover::popoverDidClose(platform::Popover&) {
    auto manager = sharedFontManager();
    manager->setTarget(previousFontManagerTarget_);
    auto host = viewController_->view();
    // An empty host means no content was borrowed; the target has been restored by then.
    if (host->subviews().empty()) return;
    auto content = host->subviews().front();
    // The content leaves the host before it goes back to the panel, which also leaves the host
    // empty for the next show.
    content->removeFromSuperviewWithoutNeedingDisplay();
    if (previousContentViewFrame_) content->setFrame(*previousContentViewFrame_);
    // The panel is not made here.
    if (auto panel = manager->fontPanel(false)) panel->setContentView(content);
}

void VXFontPanelPopover::changeFont(const std::shared_ptr<Object>& sender) {
    auto manager = std::dynamic_pointer_cast<platform::FontManager>(sender);
    if (!manager) return;
    // The converted font is the base for the next change: after a switch to bold, a later size
    // change starts from the bold font. It is stored even when no delegate is left to hear of it.
    selectedFont_ = manager->convertFont(selectedFont_);
    if (auto delegate = this->delegate()) delegate->fontPanelPopover(*this, selectedFont_);
}
