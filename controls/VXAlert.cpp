/*
 * Shows one configuration as an alert in several ways: application-modal, as a sheet, over a view,
 * in a window of its own or as a popover. Each way builds a fresh platform alert from the
 * configuration, waits or registers a callback for the response code, and turns that code into a
 * Result together with the alert and the configuration. The ways that need a window or a free view
 * fall back on one another, ending with runModal. An alert shown modeless is kept in
 * modelessAlerts_ until a button is pressed.
 */
#include <OrvexSDKKit/controls/VXAlert.h>

#include <OrvexSDKKit/controls/AlertViewModalExtensions.h>
#include <OrvexSDKKit/controls/VXAlertPopover.h>
#include <OrvexSDKKit/controls/detail/VXAlertButtonSlots.h>
#include <OrvexSDKKit/extensions/ApplicationExtensions.h>
#include <OrvexSDKKit/extensions/MainThreadExtensions.h>
#include <OrvexSDKKit/extensions/MenuExtensions.h>
#include <OrvexSDKKit/extensions/WindowExtensions.h>
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/application/ModalSession.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

using platform::ModalResponse;

namespace {

const std::string buttonSlotsKey = "VXAlert.buttonSlots";

// The platform alert as the configuration describes it now.
std::shared_ptr<platform::Alert> buildAlert(const VXAlert::Configuration& configuration) {
    // Built anew for each showing, so changes made to the configuration since the last one take
    // effect.
    auto alert = std::make_shared<platform::Alert>();
    // The cast relies on both enumerations using the same raw values.
    alert->setAlertStyle(static_cast<platform::AlertStyle>(configuration.style()));
    alert->setMessageText(configuration.title());
    alert->setInformativeText(configuration.message());
    std::vector<VXAlert::Button::Index> slots;
    auto add = [&](const VXAlert::ButtonPtr& button, VXAlert::Button::Index slot) {
        // A missing button leaves no trace in slots. With only a first and a third button the
        // alert has two buttons and slots is {first, third}, which is how the second one on screen
        // is known to be the third.
        if (!button) return;
        auto nsButton = alert->addButtonWithTitle(button->title());
        nsButton->setHasDestructiveAction(button->hasDestructiveAction());
        // The configuration's button points to the platform button of the alert built last;
        // showing the alert again replaces it.
        button->setNsButton(nsButton);
        slots.push_back(slot);
    };
    add(configuration.firstButton(), VXAlert::Button::Index::first);
    add(configuration.secondButton(), VXAlert::Button::Index::second);
    add(configuration.thirdButton(), VXAlert::Button::Index::third);
    VXAlertDetail::setButtonSlots(*alert, std::move(slots));
    alert->setShowsSuppressionButton(configuration.showSuppressionButton());
    alert->suppressionButton()->setTitle(configuration.suppressionButtonTitle().value_or(""));
    // Set only when given, so that the platform's own icon stays otherwise.
    if (configuration.customIcon()) alert->setIcon(configuration.customIcon());
    alert->setAccessoryView(configuration.accessoryView());
    if (configuration.initialFirstResponder())
        alert->window()->setInitialFirstResponder(configuration.initialFirstResponder());
    return alert;
}

}  // namespace

namespace VXAlertDetail {

void setButtonSlots(platform::Alert& alert, std::vector<VXAlert::Button::Index> slots) {
    alert.setAssociatedValue(buttonSlotsKey, std::move(slots));
}

// Tells which configured slot each button on screen stands for, in order. {first, second} has no
// gap and answers all three slots; {first, third} differs at index 1 and is answered as it is. An
// alert that never had slots set answers all three.
std::vector<VXAlert::Button::Index> buttonSlots(const platform::Alert& alert) {
    using Index = VXAlert::Button::Index;
    const std::vector<Index> all{Index::first, Index::second, Index::third};
    auto value = alert.associatedValue(buttonSlotsKey);
    auto* slots = std::any_cast<std::vector<Index>>(&value);
    if (!slots) return all;
    // Slots that follow each other answer as the platform numbers them, also
    // for a slot filled after the alert was built; only a gap moves the
    // buttons after it up.
    bool gap = false;
    // Compares each entry with the slot of the same position, so there may be no more than three
    // entries.
    for (std::size_t i = 0; i < slots->size(); ++i)
        if ((*slots)[i] != all[i]) gap = true;
    return gap ? *slots : all;
}

}  // namespace VXAlertDetail

// One alert on screen in a window of its own.
class VXAlert::ModelessAlert : public platform::Object {
public:
    using Handler = std::function<void(ModelessAlert&, const ResultPtr&)>;
    static inline const platform::Selector action = "buttonModelessAlert_action:";

    ModelessAlert(ConfigurationPtr configuration, std::shared_ptr<platform::Alert> alert, Handler handler)
        : configuration_(std::move(configuration)), alert_(std::move(alert)), handler_(std::move(handler)) {
        // Capturing this is enough because the selector is registered on this very object; a
        // shared pointer would make the object hold itself.
        registerSelector(action, [this](const platform::Arguments& arguments) -> std::any {
            buttonPressed(arguments.empty() ? nullptr
                                            : std::any_cast<std::shared_ptr<platform::Object>>(arguments.front()));
            return {};
        });
    }

    const std::shared_ptr<platform::Alert>& alert() const { return alert_; }

private:
    void buttonPressed(const std::shared_ptr<platform::Object>& sender) {
        // The handler lets go of this object; it stays until the window is closed.
        auto self = shared_from_this();
        auto control = std::dynamic_pointer_cast<platform::Control>(sender);
        const auto code = static_cast<ModalResponse>(control ? control->tag() : 0);
        auto result = Result::withResponse(*alert_, *configuration_, code);
        // Moved out and cleared before the call, so a further press finds no handler and reports
        // nothing. It also lets go of the VXAlert that the handler holds, which in turn holds this
        // object.
        auto handler = std::move(handler_);
        handler_ = nullptr;
        if (handler) handler(*this, result);
        // The window goes only after the handler has run, so the completion handler still sees it
        // on screen.
        alert_->window()->orderOut();
    }

    ConfigurationPtr configuration_;
    std::shared_ptr<platform::Alert> alert_;
    Handler handler_;
};

// Only 0, 1 and 2 are styles; 3 and above answer nullopt.
std::optional<VXAlert::Style> VXAlert::StyleFromRawValue(std::uint64_t rawValue) {
    if (rawValue > 2) return std::nullopt;
    return static_cast<Style>(rawValue);
}

platform::AlertStyle VXAlert::nsAlertStyle(Style style) { return static_cast<platform::AlertStyle>(style); }

platform::AlertStyle VXAlert::nsAlertStyleForAlertStyle(std::uint64_t rawValue) {
    return static_cast<platform::AlertStyle>(rawValue);
}

// Switches instead of casting, so a platform style unknown here becomes informational.
VXAlert::Style vx_alertStyle(platform::AlertStyle style) {
    switch (style) {
        case platform::AlertStyle::warning: return VXAlert::Style::warning;
        case platform::AlertStyle::critical: return VXAlert::Style::critical;
        default: return VXAlert::Style::informational;
    }
}

VXAlert::VXAlert(ConfigurationPtr configuration) : configuration_(std::move(configuration)) {
    // Checked once here, because the showing methods dereference the configuration without asking.
    if (!configuration_) platform::fatal("VXAlert needs a configuration");
}

VXAlert::ResultPtr VXAlert::runModal() { return runModal(buildAlert(*configuration_)); }

// Blocks until the alert is answered. The alert must not be null, and it is shown as it comes,
// with nothing applied from the configuration.
VXAlert::ResultPtr VXAlert::runModal(const std::shared_ptr<platform::Alert>& alert) {
    return Result::withResponse(*alert, *configuration_, alert->runModal());
}

// Shows a sheet yet returns its result like a plain call, by running a modal session until the
// sheet's handler has stored a response. Without a window it runs as an application-modal alert.
VXAlert::ResultPtr VXAlert::runSheetModal(const std::shared_ptr<platform::Window>& window) {
    if (!window) return runModal();
    if (auto menu = VXNSMenu::vx_activeMenu()) menu->cancelTrackingWithoutAnimation();
    auto alert = buildAlert(*configuration_);
    // The value continue_ stands for "not answered yet". It is shared with the handler, which may
    // outlive this call's stack frame.
    auto response = std::make_shared<ModalResponse>(ModalResponse::continue_);
    auto& loop = platform::RunLoop::main();
    alert->beginSheetModalForWindow(window, [response, &loop](ModalResponse code) {
        *response = code;
        // Comes after the response is stored, so the loop below finds the answer when it wakes
        // from waiting.
        vx_tickleOnMainThread(loop, true);
    });
    auto alertWindow = alert->window();
    auto session = platform::ModalSession::begin(alertWindow);
    // Newer systems no longer give the configured view the focus on their own.
    if (platform::Application::shared()->isSystemVersionAtLeast(26, 0)) {
        auto first = configuration_->initialFirstResponder();
        // Skipped when the alert's window no longer has the configured view as its initial first
        // responder.
        if (first && alertWindow->initialFirstResponder() == first) alertWindow->makeFirstResponder(first);
    }
    // Ends when the handler has stored a response or when the session reports a code of its own.
    // That code only ends the wait; the result is made from the stored response.
    while (*response == ModalResponse::continue_) {
        const auto code = session->runOnce();
        loop.runOnceWaiting();
        if (code != ModalResponse::continue_) break;
    }
    session->end();
    // Needed only while the sheet is still attached; once it has been ended there is no parent to
    // ask.
    if (auto parent = alertWindow->sheetParent()) parent->endSheet(alertWindow);
    return Result::withResponse(*alert, *configuration_, *response);
}

void VXAlert::beginSheetModal(const std::shared_ptr<platform::Window>& window, CompletionHandler completionHandler) {
    if (!window) {
        // Blocks here, so without a window the completion handler has run before this method
        // returns.
        auto result = runModal();
        if (completionHandler) completionHandler(result);
        return;
    }
    auto alert = buildAlert(*configuration_);
    // The callback owns the alert and the configuration, so it can still make a result if this
    // VXAlert is gone by then.
    alert->beginSheetModalForWindow(window,
                                    [alert, configuration = configuration_, completionHandler](ModalResponse code) {
                                        auto result = Result::withResponse(*alert, *configuration, code);
                                        if (completionHandler) completionHandler(result);
                                    });
}

void VXAlert::beginSheetModal(const std::shared_ptr<platform::View>& view, CompletionHandler completionHandler) {
    // A covered view gets a sheet on its window instead of a second overlay. Without a view or a
    // window the frontmost window is used, and if there is none either, the window overload runs
    // the alert modally.
    if (!view || vx_isAlertAttached(*view)) {
        auto window = view ? view->window() : nullptr;
        if (!window) window = vx_frontmostWindow(*platform::Application::shared());
        beginSheetModal(window, std::move(completionHandler));
        return;
    }
    auto alert = buildAlert(*configuration_);
    // The handler is stored on the alert itself, so a strong pointer in it would keep the alert
    // alive forever.
    std::weak_ptr<platform::Alert> weakAlert = alert;
    vx_beginSheetModal(alert, view, [weakAlert, configuration = configuration_, completionHandler](ModalResponse code) {
        auto alert = weakAlert.lock();
        if (!alert) return;
        auto result = Result::withResponse(*alert, *configuration, code);
        if (completionHandler) completionHandler(result);
    });
}

// Returns at once; the completion handler runs when a button is pressed. This object must be owned
// by a shared pointer, since the handler keeps it alive while the window is open.
void VXAlert::showModeless(const std::shared_ptr<platform::Window>& window, CompletionHandler completionHandler) {
    auto alert = buildAlert(*configuration_);
    auto self = std::static_pointer_cast<VXAlert>(shared_from_this());
    auto modeless = std::make_shared<ModelessAlert>(
        configuration_, alert, [self, completionHandler](ModelessAlert& closed, const ResultPtr& result) {
            // Called before the entry is removed, so the handler may show further alerts: the
            // search below starts only afterwards.
            if (completionHandler) completionHandler(result);
            auto& alerts = self->modelessAlerts_;
            for (auto it = alerts.begin(); it != alerts.end(); ++it) {
                if (it->get() == &closed) {
                    // Erasing invalidates the iterator, hence the break right after it.
                    alerts.erase(it);
                    break;
                }
            }
        });
    // The buttons report to the ModelessAlert instead of the platform alert, which is not running
    // modally here and so has nobody waiting for a code.
    for (const auto& button : alert->buttons()) {
        button->setTarget(modeless);
        button->setAction(ModelessAlert::action);
    }
    // Keeps the object alive while its window is open; the handler above takes it out again.
    modelessAlerts_.insert(modeless);
    alert->layout();
    auto alertWindow = alert->window();
    alertWindow->makeFirstResponder(nullptr);
    // A hidden window is no place to centre on, so the alert then goes where the platform centres
    // it.
    if (window && window->isVisible())
        vx_centerRelative(*alertWindow, *window);
    else
        alertWindow->center();
    alertWindow->makeKeyAndOrderFront();
}

void VXAlert::showAsPopover(platform::Rect rect, const std::shared_ptr<platform::View>& view,
                            platform::RectEdge preferredEdge, CompletionHandler completionHandler) {
    auto alert = buildAlert(*configuration_);
    // If the alert is gone when the popover reports its code, no result can be made and the
    // completion handler is not called.
    std::weak_ptr<platform::Alert> weakAlert = alert;
    VXAlertPopover::show(alert, rect, view, preferredEdge,
                         [weakAlert, configuration = configuration_, completionHandler](std::int64_t code) {
                             auto alert = weakAlert.lock();
                             if (!alert) return;
                             // The popover reports a plain integer, which is cast to the response
                             // type that the other ways receive directly.
                             auto result = Result::withResponse(*alert, *configuration,
                                                                static_cast<ModalResponse>(code));
                             if (completionHandler) completionHandler(result);
                         });
}
