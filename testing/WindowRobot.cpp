/*
 * Finds views in a window by walking from its content view, then clicks, focuses or reads them
 * through the controls' own methods. The lookups share one search, firstUnder(), and differ in the
 * test they give it. Those that report a failure add the window's outline; exists() and
 * isFocused() use the search directly and just answer false for a missing view.
 */
#include <OrvexSDKKit/testing/WindowRobot.h>

#include <functional>

#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/testing/Failure.h>
#include <OrvexSDKKit/testing/ViewOutline.h>

namespace testkit {

namespace {

using platform::View;
using ViewPtr = std::shared_ptr<View>;

// Checks a view before its subviews and siblings in their order, so the outermost match wins over
// one nested in it. Hidden views are not skipped. A null view gives null, which covers a window
// without a content view.
ViewPtr firstUnder(const ViewPtr& view, const std::function<bool(const View&)>& matches) {
    if (!view) return nullptr;
    if (matches(*view)) return view;
    for (const auto& subview : view->subviews())
        if (auto found = firstUnder(subview, matches)) return found;
    return nullptr;
}

template <class T>
std::shared_ptr<T> firstOfKindUnder(const ViewPtr& view) {
    // The search has already tested the type, so the cast fails only when nothing was found, and
    // null then stays null.
    return std::dynamic_pointer_cast<T>(
        firstUnder(view, [](const View& candidate) { return dynamic_cast<const T*>(&candidate) != nullptr; }));
}

// Either identifier will do. An empty one matches the first view that lacks one of the two, so
// callers should pass a real name.
bool identified(const View& view, const std::string& identifier) {
    return view.identifier() == identifier || view.accessibilityIdentifier() == identifier;
}

}  // namespace

std::string WindowRobot::outline() const { return outlineOfWindow(*window_); }

std::shared_ptr<View> WindowRobot::find(const std::string& identifier) const {
    auto found = firstUnder(window_->contentView(), [&](const View& view) { return identified(view, identifier); });
    if (!found) reportFailure("no view \"" + identifier + "\" in\n" + outline());
    return found;
}

bool WindowRobot::exists(const std::string& identifier) const {
    return firstUnder(window_->contentView(), [&](const View& view) { return identified(view, identifier); }) !=
           nullptr;
}

std::shared_ptr<View> WindowRobot::findText(const std::string& text) const {
    auto found = firstUnder(window_->contentView(), [&](const View& view) {
        // The order of the tests matters: a secure field is turned away before the plain field
        // test, so its content is never compared with the text.
        if (auto* button = dynamic_cast<const platform::Button*>(&view)) return button->title() == text;
        if (dynamic_cast<const platform::SecureTextField*>(&view)) return false;
        if (auto* field = dynamic_cast<const platform::TextField*>(&view)) return field->stringValue() == text;
        return false;
    });
    if (!found) reportFailure("no view showing \"" + text + "\" in\n" + outline());
    return found;
}

// A missing view is reported by find() and a view without the wanted kind here, so one lookup
// reports one failure. The kind is only a word for the message.
template <class T>
std::shared_ptr<T> WindowRobot::under(const std::string& identifier, const char* kind) const {
    auto view = find(identifier);
    if (!view) return nullptr;
    auto found = firstOfKindUnder<T>(view);
    if (!found) reportFailure(std::string("no ") + kind + " under \"" + identifier + "\" in\n" + outline());
    return found;
}

std::shared_ptr<platform::TextField> WindowRobot::field(const std::string& identifier) const {
    return under<platform::TextField>(identifier, "text field");
}

std::shared_ptr<platform::Button> WindowRobot::button(const std::string& identifier) const {
    return under<platform::Button>(identifier, "button");
}

std::string WindowRobot::textOf(const std::string& identifier) const {
    auto view = find(identifier);
    // No check for null is needed: a dynamic_cast of a null pointer gives null, so a missing view
    // falls through to the empty text.
    if (auto* button = dynamic_cast<platform::Button*>(view.get())) return button->title();
    // Reads the identified view itself, not what is under it: a container around a field gives
    // empty text, where field() would find the field.
    if (auto* field = dynamic_cast<platform::TextField*>(view.get())) return field->stringValue();
    return {};
}

bool WindowRobot::click(const std::string& identifier) const {
    auto target = button(identifier);
    if (!target) return false;
    // The result says that a button was found and told to click, not that it reacted.
    target->performClick();
    return true;
}

bool WindowRobot::clickButtonTitled(const std::string& title) const {
    // Searches by title across the whole window; with two buttons of the same title, the first in
    // the walk is clicked.
    auto target = std::dynamic_pointer_cast<platform::Button>(firstUnder(window_->contentView(), [&](const View& view) {
        auto* button = dynamic_cast<const platform::Button*>(&view);
        return button && button->title() == title;
    }));
    if (!target) {
        reportFailure("no button titled \"" + title + "\" in\n" + outline());
        return false;
    }
    target->performClick();
    return true;
}

bool WindowRobot::focus(const std::string& identifier) const {
    auto input = field(identifier);
    // False means either that no field was found, which has been reported, or that the window did
    // not make it first responder, which has not.
    return input && window_->makeFirstResponder(input);
}

bool WindowRobot::isFocused(const std::string& identifier) const {
    auto view = firstUnder(window_->contentView(),
                           [&](const View& candidate) { return identified(candidate, identifier); });
    // A view that was not found passes through as null and ends in the same false as a view
    // without a field.
    auto input = firstOfKindUnder<platform::TextField>(view);
    if (!input) return false;
    const platform::Responder* responder = window_->firstResponder().get();
    // While the field is edited, its editor can be the first responder in its place, so either one
    // counts.
    return responder == input.get() || (input->currentEditor() && responder == input->currentEditor().get());
}

}  // namespace testkit
