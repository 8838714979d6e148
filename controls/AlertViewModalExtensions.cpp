/*
 * Covers a view with an overlay that shows either an alert or a view controller's view, and takes
 * it away again. What is needed between showing and dismissing is kept as associated values: the
 * alert carries its handler and a weak pointer to its overlay, the controller a strong pointer to
 * its own, and the covered view a flag. Both dismissals find the covered view as the overlay's
 * superview, so the overlay has to stay directly inside the view it was added to.
 */
#include <OrvexSDKKit/controls/AlertViewModalExtensions.h>

#include <OrvexSDKKit/controls/VXViewModalView.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace {

using CompletionHandler = std::function<void(platform::ModalResponse)>;

const std::string completionHandlerKey = "VXAlert.viewModalCompletionHandler";
const std::string alertOverlayKey = "VXAlert.viewModalView";
const std::string controllerOverlayKey = "VXViewController.viewModalView";
const std::string isAlertAttachedKey = "vx_isAlertAttached";

// The pointer form of any_cast answers null for an empty value or another type instead of
// throwing, so a key never set reads as a null pointer. T must be exactly the type stored, not a
// base of it.
template <class T>
std::shared_ptr<T> associated(const platform::Object& object, const std::string& key) {
    auto value = object.associatedValue(key);
    auto* pointer = std::any_cast<std::shared_ptr<T>>(&value);
    return pointer ? *pointer : nullptr;
}

// Starts with the view itself and climbs to the topmost superview, since a view can be unhidden
// while something around it is hidden.
bool isHiddenOrHasHiddenAncestor(const platform::View& view) {
    for (const platform::View* current = &view; current; current = current->superview().get())
        if (current->isHidden()) return true;
    return false;
}

}  // namespace

void vx_beginSheetModal(const std::shared_ptr<platform::Alert>& alert, const std::shared_ptr<platform::View>& view,
                        CompletionHandler completionHandler) {
    if (!alert || !view) return;
    // Stored even when there is no handler: the empty value replaces one left from an earlier
    // showing, which would otherwise be called for this one.
    alert->setAssociatedValue(completionHandlerKey,
                              completionHandler ? std::any(std::move(completionHandler)) : std::any());
    // The closure is registered on the alert itself, so holding the alert strongly there would
    // keep it alive for good.
    std::weak_ptr<platform::Alert> weakAlert = alert;
    alert->registerSelector(vx_dismissAlertWithClickedButtonAction, [weakAlert](const platform::Arguments& arguments) {
        if (auto alert = weakAlert.lock())
            vx_dismissAlertWithClickedButton(
                alert,
                arguments.empty() ? nullptr : std::any_cast<std::shared_ptr<platform::Object>>(arguments.front()));
        return std::any();
    });
    // From here a press goes to the alert's selector registered above, which passes the button on
    // as the sender.
    for (const auto& button : alert->buttons()) {
        button->setTarget(alert);
        button->setAction(vx_dismissAlertWithClickedButtonAction);
    }
    std::shared_ptr<platform::Responder> chosen;
    // A text field or other view chosen as initial first responder gets the focus. When none is
    // set, or it is a button, the last button is taken, and without buttons the overlay itself.
    auto initial = alert->window()->initialFirstResponder();
    if (initial && !std::dynamic_pointer_cast<platform::Button>(initial))
        chosen = initial;
    else if (!alert->buttons().empty())
        chosen = alert->buttons().back();

    auto overlay = platform::create<VXViewModalAlertView>(alert, view);
    // The covered view keeps the overlay and the overlay the alert; the alert
    // only finds its overlay, so a view that goes away while covered takes
    // both with it instead of leaving them holding each other.
    alert->setAssociatedValue(alertOverlayKey, std::weak_ptr<VXViewModalAlertView>(overlay));
    view->addSubview(overlay);
    setVx_isAlertAttached(*view, true);

    // Known only once the overlay is in the view tree. The focus stays where it is when the view
    // has no window or cannot be seen.
    auto window = overlay->window();
    if (window && window->isVisible() && !isHiddenOrHasHiddenAncestor(*overlay))
        window->makeFirstResponder(chosen ? chosen : overlay);
}

void vx_dismissAlertWithClickedButton(const std::shared_ptr<platform::Alert>& alert,
                                      const std::shared_ptr<platform::Object>& sender) {
    if (!alert) return;
    auto control = std::dynamic_pointer_cast<platform::Control>(sender);
    // The pressed button's tag is the response code; a null sender, or one that is no control,
    // counts as 0.
    const auto code = static_cast<platform::ModalResponse>(control ? control->tag() : 0);
    auto stored = alert->associatedValue(alertOverlayKey);
    auto* weakOverlay = std::any_cast<std::weak_ptr<VXViewModalAlertView>>(&stored);
    auto overlay = weakOverlay ? weakOverlay->lock() : nullptr;
    // Read before the overlay is removed, because a removed view no longer has the superview whose
    // flag must be cleared.
    auto covered = overlay ? overlay->superview() : nullptr;
    if (overlay) overlay->removeFromSuperview();
    alert->setAssociatedValue(alertOverlayKey, {});
    if (covered) setVx_isAlertAttached(*covered, false);
    // Forgotten before it runs, so a handler that shows the alert again
    // keeps the handler it gives.
    auto value = alert->associatedValue(completionHandlerKey);
    // A second dismissal finds no handler here, so one showing calls it at most once.
    alert->setAssociatedValue(completionHandlerKey, {});
    if (auto* handler = std::any_cast<CompletionHandler>(&value); handler && *handler) (*handler)(code);
}

bool vx_isAlertAttached(const platform::View& view) {
    auto value = view.associatedValue(isAlertAttachedKey);
    auto* attached = std::any_cast<bool>(&value);
    return attached && *attached;
}

void setVx_isAlertAttached(platform::View& view, bool attached) {
    view.setAssociatedValue(isAlertAttachedKey, attached);
}

bool vx_presentViewModal(const std::shared_ptr<platform::ViewController>& viewController,
                         const std::shared_ptr<platform::View>& view, platform::Size minimumContentSize) {
    if (!viewController || !view) return false;
    if (associated<VXViewModalView>(*viewController, controllerOverlayKey) || vx_isAlertAttached(*view)) return false;
    auto overlay = platform::create<VXViewModalView>(viewController->view(), minimumContentSize, view);
    // Held strongly, unlike the alert's overlay, and also the mark that makes a second call for
    // this controller answer false until vx_dismissViewModal clears it.
    viewController->setAssociatedValue(controllerOverlayKey, overlay);
    view->addSubview(overlay);
    setVx_isAlertAttached(*view, true);
    return true;
}

void vx_dismissViewModal(const std::shared_ptr<platform::ViewController>& viewController) {
    if (!viewController) return;
    auto overlay = associated<VXViewModalView>(*viewController, controllerOverlayKey);
    if (!overlay) return;
    // Taken while the overlay is still in place, since its flag is cleared only after the removal.
    auto covered = overlay->superview();
    overlay->removeFromSuperview();
    viewController->setAssociatedValue(controllerOverlayKey, {});
    if (covered) setVx_isAlertAttached(*covered, false);
}
