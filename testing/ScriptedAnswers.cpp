/*
 * Turns each scripted answer into an action queued on the application's one scripted user, and
 * takes the queue down at the end of the test. Alert answers share one path: a chooser picks the
 * button once the alert is up, what the alert said is recorded, then the button is clicked. Panel,
 * menu and window answers are queued directly. The queue belongs to the application, not to the
 * object, so creating a second object drops what the first still had pending.
 */
#include <OrvexSDKKit/testing/ScriptedAnswers.h>

#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/application/ModalSession.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/menus/MenuTracking.h>
#include <OrvexSDKKit/platform/ui/panels/Alert.h>
#include <OrvexSDKKit/platform/ui/panels/SavePanel.h>
#include <OrvexSDKKit/testing/Failure.h>
#include <OrvexSDKKit/testing/ViewOutline.h>

namespace testkit {

namespace {

platform::ScriptedUser& user() { return platform::Application::shared()->user(); }

using Choose = std::function<std::shared_ptr<platform::Button>(const platform::Alert&)>;

// The user reads the alert in the window and presses the chosen button.
void answerAlert(platform::Window& window, const std::string& description, const Choose& choose,
                 std::vector<SeenAlert>& alerts) {
    auto alert = platform::alertOfWindow(window);
    if (!alert) {
        reportFailure("the user was to " + description + ", but this came up:\n" + outlineOfWindow(window));
        return;
    }
    auto button = choose(*alert);
    // Recorded before the click, so the entry is already there while the button's handlers run.
    // When no button matched, the alert is still recorded, with an empty title.
    alerts.push_back({alert->messageText(), alert->informativeText(), button ? button->title() : std::string()});
    if (!button) {
        reportFailure("the user was to " + description + ", but the alert \"" + alert->messageText() +
                      "\" has no such button:\n" + outlineOfWindow(window));
        return;
    }
    button->performClick();
}

// The action holds the list of alerts by shared pointer, so the list lives as long as the action
// that will append to it. The chooser runs only when the window comes up, because the alert's
// buttons are not known before.
platform::UserAction pressInAlertWith(std::string description, Choose choose,
                                      std::shared_ptr<std::vector<SeenAlert>> alerts) {
    auto act = [description, choose = std::move(choose), alerts = std::move(alerts)](platform::Window& window) {
        answerAlert(window, description, choose, *alerts);
    };
    return {description, platform::ModalWindowAnswer{0, std::move(act)}};
}

}  // namespace

ScriptedAnswers::ScriptedAnswers() { user().forgetPendingActions(); }

ScriptedAnswers::~ScriptedAnswers() {
    // The count is taken first because forgetting empties the queue, and the queue is emptied
    // before the report so that nothing is left for the next test.
    const auto left = user().pendingActionCount();
    user().forgetPendingActions();
    if (left != 0) reportFailure(std::to_string(left) + " scripted answer(s) were never asked for");
}

ScriptedAnswers& ScriptedAnswers::will(platform::UserAction action) {
    user().will(std::move(action));
    return *this;
}

ScriptedAnswers& ScriptedAnswers::pressInAlert(const std::string& buttonTitle) {
    return will(pressInAlertWith(
        "press \"" + buttonTitle + "\" in an alert",
        [buttonTitle](const platform::Alert& alert) -> std::shared_ptr<platform::Button> {
            // When several buttons share the title, the first one is pressed.
            for (const auto& button : alert.buttons())
                if (button->title() == buttonTitle) return button;
            return nullptr;
        },
        alerts_));
}

ScriptedAnswers& ScriptedAnswers::pressInAlert(platform::ModalResponse code) {
    // Button codes count up from 1000, so 1001 gives index 1, the second button. A code below 1000
    // gives a negative index, which the chooser turns down, as it does one past the last button.
    const auto index = static_cast<std::int64_t>(code) - 1000;
    return will(pressInAlertWith(
        "press the button answering " + std::to_string(static_cast<std::int64_t>(code)) + " in an alert",
        [index](const platform::Alert& alert) -> std::shared_ptr<platform::Button> {
            if (index < 0 || index >= static_cast<std::int64_t>(alert.buttons().size())) return nullptr;
            return alert.buttons()[static_cast<std::size_t>(index)];
        },
        alerts_));
}

ScriptedAnswers& ScriptedAnswers::actInWindow(const std::string& description,
                                              std::function<void(platform::Window&)> act) {
    return will({description, platform::ModalWindowAnswer{0, std::move(act)}});
}

ScriptedAnswers& ScriptedAnswers::chooseInPanel(std::vector<std::string> paths) {
    return will(platform::choosePanelPaths(std::move(paths)));
}

ScriptedAnswers& ScriptedAnswers::cancelPanel() { return will(platform::cancelPanel()); }

ScriptedAnswers& ScriptedAnswers::chooseInMenu(const std::string& itemTitle) {
    return will(platform::chooseMenuItem(itemTitle));
}

ScriptedAnswers& ScriptedAnswers::dismissMenu() { return will(platform::dismissMenu()); }

std::size_t ScriptedAnswers::pending() const { return user().pendingActionCount(); }

}  // namespace testkit
