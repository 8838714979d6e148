#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/ui/application/ModalResponse.h>
#include <OrvexSDKKit/platform/ui/application/ScriptedUser.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace testkit {

// What an answered alert said.
struct SeenAlert {
    std::string messageText;
    std::string informativeText;
    std::string pressed;  // the title of the button pressed
};

// Says beforehand how the user answers what would wait for a person: the
// next alert, modal window or blocking sheet, open or save panel, or pop-up
// menu, in the order they come up. (The application's scripted user takes
// each answer when the run comes; a run with nothing scripted stops the
// program naming it, instead of waiting forever.)
//
// Made at the start of a test, it forgets answers an earlier test left;
// going away, it fails the test when answers were never asked for, and
// forgets them.
class ScriptedAnswers {
public:
    ScriptedAnswers();
    ~ScriptedAnswers();
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

    // The next alert: press the button titled so (an alert without one
    // fails the test and presses nothing), or the button that answers the
    // code (1000 for the first). What the alert said is kept in alerts().
    ScriptedAnswers& pressInAlert(const std::string& buttonTitle);
    ScriptedAnswers& pressInAlert(platform::ModalResponse code);
    // The next modal window or blocking sheet: `act` runs on it (on its
    // front sheet when it shows one), as the user's clicks would.
    ScriptedAnswers& actInWindow(const std::string& description, std::function<void(platform::Window&)> act);
    // The next open or save panel: choose the paths, or cancel.
    ScriptedAnswers& chooseInPanel(std::vector<std::string> paths);
    ScriptedAnswers& cancelPanel();
    // The next pop-up menu: choose the item titled so, or dismiss it.
    ScriptedAnswers& chooseInMenu(const std::string& itemTitle);
    ScriptedAnswers& dismissMenu();

    // The alerts answered so far, in order.
    const std::vector<SeenAlert>& alerts() const { return *alerts_; }
    // Answers not asked for yet.
    std::size_t pending() const;

private:
    ScriptedAnswers& will(platform::UserAction action);

    std::shared_ptr<std::vector<SeenAlert>> alerts_ = std::make_shared<std::vector<SeenAlert>>();
};

}  // namespace testkit
