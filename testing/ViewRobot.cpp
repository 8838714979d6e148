/*
 * Looks nodes up in the host's tree and hands clicks and keys to the host. Actions that name a
 * node go through find(), which reports a missing one with the outline; its callers then answer
 * null, false or empty text. exists() and isFocused() ask the tree directly, so a test can expect
 * "no" without failing.
 */
#include <OrvexSDKKit/testing/ViewRobot.h>

#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/testing/Failure.h>

namespace testkit {

using platform::declarative::Node;
using platform::declarative::NodeKind;
using platform::declarative::NodePtr;

NodePtr ViewRobot::find(const std::string& identifier) const {
    auto found = root()->findIdentifier(identifier);
    if (!found) reportFailure("no node \"" + identifier + "\" in\n" + outline());
    return found;
}

bool ViewRobot::exists(const std::string& identifier) const { return root()->findIdentifier(identifier) != nullptr; }

NodePtr ViewRobot::findText(const std::string& text) const {
    // The kind is checked as well as the string, so a button titled "Save" does not answer for the
    // text "Save".
    auto found = root()->findFirst(
        [&](const Node& node) { return node.kind == NodeKind::text && node.string == text; });
    if (!found) reportFailure("no text \"" + text + "\" in\n" + outline());
    return found;
}

std::string ViewRobot::textOf(const std::string& identifier) const {
    auto node = find(identifier);
    if (!node) return {};
    return node->kind == NodeKind::text ? node->string : node->title();
}

NodePtr ViewRobot::field(const std::string& identifier) const {
    auto node = find(identifier);
    if (!node) return nullptr;
    // The identifier may sit on the input itself or on a container around it.
    auto found = node->findFirst([](const Node& candidate) { return candidate.isTextInput(); });
    if (!found) reportFailure("no text field under \"" + identifier + "\"");
    return found;
}

NodePtr ViewRobot::button(const std::string& identifier) const {
    auto node = find(identifier);
    if (!node) return nullptr;
    auto found = node->findFirst([](const Node& candidate) { return candidate.kind == NodeKind::button; });
    if (!found) reportFailure("no button under \"" + identifier + "\"");
    return found;
}

bool ViewRobot::click(const std::string& identifier) const {
    auto node = find(identifier);
    if (!node) return false;
    // Buttons and inputs are sought in one search, so in a container holding both, the first one
    // found gets the click. When there is neither, the answer is false and no failure is reported
    // here.
    auto target = node->findFirst(
        [](const Node& candidate) { return candidate.kind == NodeKind::button || candidate.isTextInput(); });
    return target && host_->click(*target);
}

bool ViewRobot::focus(const std::string& identifier) const {
    auto input = field(identifier);
    // Focus is moved by a click on the input, the same way click() reaches it.
    return input && host_->click(*input);
}

bool ViewRobot::isFocused(const std::string& identifier) const {
    auto node = root()->findIdentifier(identifier);
    return node &&
           node->findFirst([](const Node& candidate) { return candidate.isTextInput() && candidate.isFocused(); });
}

void ViewRobot::type(const std::string& text) const {
    // Goes by grapheme cluster, not by byte or code point: an "e" followed by a combining accent
    // is typed as one character, not two. Empty text types nothing.
    for (const auto& character : platform::graphemeClusters(text)) host_->type(character);
}

}  // namespace testkit
