#pragma once

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace testkit {

// Drives a window of views (a property page, a dialog, an alert) as a user
// would: finds views by identifier (the view's own or its accessibility
// identifier) or by the text they show, clicks buttons, focuses fields,
// types and presses keys through the window as the keyboard does. A view
// that is not there fails the test with the window's outline (secrets shown
// by length only). The declarative trees have ViewRobot.
class WindowRobot {
public:
    explicit WindowRobot(std::shared_ptr<platform::Window> window) : window_(std::move(window)) {}

    platform::Window& window() const { return *window_; }

    // The first view with the identifier, depth first; null (and a failure)
    // when none.
    std::shared_ptr<platform::View> find(const std::string& identifier) const;
    bool exists(const std::string& identifier) const;
    // The first button titled `text` or field showing it (never a secure one).
    std::shared_ptr<platform::View> findText(const std::string& text) const;
    // The text field or button at or under the view with the identifier.
    std::shared_ptr<platform::TextField> field(const std::string& identifier) const;
    std::shared_ptr<platform::Button> button(const std::string& identifier) const;
    // What the view shows: a field's text, a button's title.
    std::string textOf(const std::string& identifier) const;

    // Clicks the button at or under the view; answers whether there was one.
    bool click(const std::string& identifier) const;
    // Clicks the button titled `title`.
    bool clickButtonTitled(const std::string& title) const;
    // Gives the focus to the field at or under the view, as tabbing into it
    // does: what it holds is selected, so typing replaces it. Answers
    // whether it took the focus.
    bool focus(const std::string& identifier) const;
    bool isFocused(const std::string& identifier) const;
    // Ends editing: the window takes the focus back, so that the field
    // keeps what was typed and tells its delegate.
    bool endEditing() const { return window_->makeFirstResponder(nullptr); }
    // Types the text as key presses into the window (the focused field).
    void type(const std::string& text) const { window_->keyDown(text); }
    void pressReturn() const { window_->keyDown("\r"); }
    void pressEscape() const { window_->keyDown("\x1b"); }
    void pressTab() const { window_->keyDown("\t"); }

    std::string outline() const;

private:
    // The view of kind T at or under the identified one; a failure naming
    // the kind when there is none.
    template <class T>
    std::shared_ptr<T> under(const std::string& identifier, const char* kind) const;

    std::shared_ptr<platform::Window> window_;
};

}  // namespace testkit
