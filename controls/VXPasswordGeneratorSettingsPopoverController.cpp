/*
 * Runs a settings popover from opening to closing. showPopover wires up the view controller, the
 * popover and the close notification before it loads the view, because loading already calls back
 * into this object. Accepted settings and size changes arrive as delegate calls and go on to the
 * field or the popover. A close and the destructor both end in tearDown.
 */
#include <OrvexSDKKit/controls/VXPasswordGeneratorSettingsPopoverController.h>

#include <OrvexSDKKit/platform/ui/application/AnimationContext.h>

using Controller = VXPasswordGeneratorSettingsPopoverController;

Controller::VXPasswordGeneratorSettingsPopoverController(VXLocalizerPtr localizer) : localizer_(std::move(localizer)) {}

// tearDown calls the delegate even with nothing open, so a popover that closed earlier is reported
// once more here.
Controller::~VXPasswordGeneratorSettingsPopoverController() { tearDown(); }

void Controller::showPopover(const platform::ViewPtr& anchor, const VXPasswordGeneratorSettingsPtr& settings) {
    auto self = std::static_pointer_cast<Controller>(shared_from_this());
    auto viewController = platform::create<VXPasswordGeneratorSettingsViewController>(localizer_, settings);
    // Set before the view loads, or the report of the starting settings would be lost.
    viewController->setDelegate(self);
    auto popover = std::make_shared<platform::Popover>();
    popover->setBehavior(platform::Popover::Behavior::semitransient);
    popover->setContentViewController(viewController);
    // Weak, because this object owns the observation and a strong capture would keep it alive
    // through its own member.
    std::weak_ptr<Controller> weakSelf = self;
    closeObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Popover::didCloseNotification, popover, [weakSelf](const platform::Notification&) {
            // Held for the whole step: the delegate may let the controller go.
            if (auto controller = weakSelf.lock()) controller->popoverDidClose();
        });
    // Stored before the view loads: a size change reported while loading is dropped when popover_
    // is null.
    viewController_ = viewController;
    popover_ = popover;

    // Loading reports valid starting settings to the delegate already.
    auto view = viewController->view();
    const platform::Size size = viewController->popoverContentSize();
    // Without a validator the view controller computes no size, and the view keeps the one it was
    // loaded with.
    if (size.width != 0 || size.height != 0) {
        view->setFrameSize(size);
        popover->setContentSize(size);
    }
    popover->show({}, anchor, platform::RectEdge::maxY);
}

void Controller::popoverDidClose() { tearDown(); }

void Controller::tearDown() {
    if (popover_) {
        // Dropped before close(), so the notification cannot lead back into tearDown.
        closeObservation_.reset();
        if (popover_->isShown()) popover_->close();
    }
    popover_.reset();
    if (viewController_) {
        viewController_->setDelegate(nullptr);
        viewController_.reset();
    }
    if (auto delegate = this->delegate()) delegate->passwordGeneratorSettingsPopoverControllerDidClose(*this);
}

void Controller::settingsViewController(VXPasswordGeneratorSettingsViewController&,
                                        const VXPasswordGeneratorSettingsPtr& settings) {
    if (auto delegate = this->delegate()) delegate->passwordGeneratorSettingsPopoverController(*this, settings);
}

void Controller::settingsViewControllerDidChangeContentSize(VXPasswordGeneratorSettingsViewController& controller) {
    const platform::Size size = controller.popoverContentSize();
    if (!popover_ || popover_->contentSize() == size) return;
    // Keeps the popover alive should popover_ be reset while the group runs.
    auto popover = popover_;
    platform::AnimationContext::runAnimationGroup([&](platform::AnimationContext& context) {
        context.setAllowsImplicitAnimation(true);
        popover->setContentSize(size);
    });
}
