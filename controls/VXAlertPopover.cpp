/*
 * Shows an alert's content view in a popover and reports the pressed button as a modal response
 * code. The static show makes an object that holds itself, and the member show points the alert's
 * buttons at it and opens the popover. A press arrives through the registered action in
 * dismissAlert, which calls the handler and then closes the popover. The close comes back as
 * popoverDidClose, where the object lets go of itself.
 */
#include <OrvexSDKKit/controls/VXAlertPopover.h>

#include <algorithm>

#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

// Alert and handler are checked here once, so the later methods use both without testing them. The
// action registered here is the one show gives to the buttons.
VXAlertPopover::VXAlertPopover(std::shared_ptr<platform::Alert> alert, CompletionHandler completionHandler)
    : alert_(std::move(alert)), completionHandler_(std::move(completionHandler)) {
    if (!alert_) platform::fatal("VXAlertPopover needs an alert");
    if (!completionHandler_) platform::fatal("VXAlertPopover needs a completion handler");
    registerSelector(dismissAction, [this](const platform::Arguments& arguments) -> std::any {
        dismissAlert(arguments.empty() ? nullptr : std::any_cast<std::shared_ptr<platform::Object>>(arguments.front()));
        return {};
    });
}

void VXAlertPopover::show(const std::shared_ptr<platform::Alert>& alert, platform::Rect rect,
                          const std::shared_ptr<platform::View>& view, platform::RectEdge preferredEdge,
                          CompletionHandler completionHandler) {
    auto popover = std::make_shared<VXAlertPopover>(alert, std::move(completionHandler));
    // The popover's owner keeps no reference, so this cycle keeps the object alive after the
    // function returns. It is broken when the popover closes or fails to appear.
    popover->retainedSelf_ = popover;
    popover->show(rect, view, preferredEdge);
}

void VXAlertPopover::show(platform::Rect rect, const std::shared_ptr<platform::View>& view,
                          platform::RectEdge preferredEdge) {
    if (isShown_) return;
    auto self = std::static_pointer_cast<VXAlertPopover>(shared_from_this());
    // Retargets every button of the alert, so a press reaches dismissAlert instead of whatever the
    // button did before.
    for (const auto& button : alert_->buttons()) {
        button->setTarget(self);
        button->setAction(dismissAction);
    }
    alert_->layout();
    auto content = alert_->window()->contentView();
    auto controller = std::make_shared<platform::ViewController>();
    // A controller without a view of its own would look for an interface file.
    controller->setView(content ? content : std::make_shared<platform::View>());
    // Detaches a leftover popover first, so that its closing cannot reset the state of the new
    // one.
    if (popover_) popover_->setDelegate(nullptr);
    popover_ = std::make_shared<platform::Popover>();
    popover_->setDelegate(self);
    popover_->setContentViewController(controller);
    if (content) popover_->setAppearance(content->appearance());
    popover_->show(rect, view, preferredEdge);
    if (!popover_->isShown()) {
        // Nothing came up, so nothing will close: a self-held object would
        // never be let go.
        popover_->setDelegate(nullptr);
        popover_.reset();
        retainedSelf_.reset();
        return;
    }
    isShown_ = true;
}

void VXAlertPopover::dismissAlert(const std::shared_ptr<platform::Object>& sender) {
    // Holds the object until the end of the method, since closing may drop retainedSelf_ while the
    // code is still running.
    auto self = shared_from_this();
    const auto& buttons = alert_->buttons();
    auto found = std::find_if(buttons.begin(), buttons.end(),
                              [&](const auto& button) { return sender && button->isEqual(*sender); });
    // The code follows the button's place in the alert: the second button gives 1000 + 1 = 1001. A
    // sender that is missing or not among the buttons gives 0.
    const std::int64_t code = found == buttons.end()
                                  ? 0
                                  : static_cast<std::int64_t>(platform::ModalResponse::alertFirstButton) +
                                        (found - buttons.begin());
    completionHandler_(code);
    // Tested after the handler, which may itself have caused the popover to close and popover_ to
    // be emptied.
    if (popover_) popover_->close();
}

void VXAlertPopover::popoverDidClose(platform::Popover& popover) {
    // Must come before the reset, which may release the very popover that the parameter refers to.
    popover.setDelegate(nullptr);
    popover_.reset();
    isShown_ = false;
    // Last: letting go of itself may end this object.
    auto released = std::move(retainedSelf_);
}

void vx_showAsPopover(const std::shared_ptr<platform::Alert>& alert, platform::Rect rect,
                      const std::shared_ptr<platform::View>& view, platform::RectEdge preferredEdge,
                      VXAlertPopover::CompletionHandler completionHandler) {
    VXAlertPopover::show(alert, rect, view, preferredEdge, std::move(completionHandler));
}
