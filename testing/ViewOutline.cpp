/*
 * Writes a view tree as indented text by a depth-first walk: each view gets its own line, then its
 * subviews follow one level deeper. Whether text is secret is decided on the way down and
 * inherited, so whatever sits inside a secret view is masked too. A window's outline is a header
 * line, the tree of its content view and then the outlines of its sheets, built by the same
 * function.
 */
#include <OrvexSDKKit/testing/ViewOutline.h>

#include <sstream>

#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>

namespace testkit {

namespace {

using platform::View;

bool mentions(const std::string& name, const char* word) { return name.find(word) != std::string::npos; }

// Views whose text is a secret: secure fields, password controls (which
// may show the password in a plain field) and fields with a password cell.
bool holdsSecret(const View& view) {
    if (dynamic_cast<const platform::SecureTextField*>(&view)) return true;
    // Matches any part of the class name, case included: "MyPasswordBox" counts, "Mypassword" does
    // not.
    if (mentions(view.className(), "Password")) return true;
    if (auto* control = dynamic_cast<const platform::Control*>(&view); control && control->cell()) {
        // A control with an ordinary class name can still be secret through its cell, so the
        // cell's class name has the last word.
        const auto cell = control->cell()->className();
        return mentions(cell, "Password") || mentions(cell, "Secure");
    }
    return false;
}

std::string shown(const std::string& text, bool secret) {
    if (!secret) return "\"" + text + "\"";
    // Counted with characterCount() rather than size(), so the number is not one of bytes. One
    // gives "secret of 1 character", empty text "secret of 0 characters".
    const auto length = platform::characterCount(text);
    return "secret of " + std::to_string(length) + (length == 1 ? " character" : " characters");
}

bool hasFocus(const View& view) {
    auto window = view.window();
    if (!window) return false;
    const platform::Responder* responder = window->firstResponder().get();
    if (responder == &view) return true;
    auto* control = dynamic_cast<const platform::Control*>(&view);
    // A control being edited can leave the focus to its editor, so that counts as the control's
    // focus too. Without the check for an editor, a window with no first responder would match a
    // control with no editor, null against null.
    return control && control->currentEditor() && responder == control->currentEditor().get();
}

void describe(std::ostringstream& out, const View& view, int depth, bool secret) {
    // Once true, this stays true for the whole subtree: a text view serving as editor inside a
    // password control has nothing secret in its own class name and is masked only through this.
    secret = secret || holdsSecret(view);
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << view.className();
    if (!view.identifier().empty()) out << " #" << view.identifier();
    // The second identifier is left out when it equals the first, so a view with "save" for both
    // shows a single "#save".
    if (!view.accessibilityIdentifier().empty() && view.accessibilityIdentifier() != view.identifier())
        out << " #" << view.accessibilityIdentifier();
    const auto frame = view.frame();
    out << " [" << frame.origin.x << ' ' << frame.origin.y << ' ' << frame.size.width << ' ' << frame.size.height
        << ']';
    if (auto* button = dynamic_cast<const platform::Button*>(&view)) {
        out << ' ' << shown(button->title(), false);
        // Only these two kinds get a state; any state other than controlStateOn reads " off".
        if (button->buttonType() == platform::ButtonType::switch_ ||
            button->buttonType() == platform::ButtonType::radio)
            out << (button->state() == platform::controlStateOn ? " on" : " off");
    } else if (auto* field = dynamic_cast<const platform::TextField*>(&view)) {
        out << ' ' << shown(field->stringValue(), secret);
        if (!field->isEditable()) out << " (not editable)";
    } else if (auto* text = dynamic_cast<const platform::TextView*>(&view)) {
        out << ' ' << shown(text->string(), secret);
    }
    // Stands apart from the chain above because controls of other kinds can be disabled as well.
    if (auto* control = dynamic_cast<const platform::Control*>(&view); control && !control->isEnabled())
        out << " (disabled)";
    if (view.isHidden()) out << " (hidden)";
    if (hasFocus(view)) out << " (focused)";
    out << '\n';
    for (const auto& subview : view.subviews()) describe(out, *subview, depth + 1, secret);
}

}  // namespace

std::string outlineOfView(const View& view, int depth) {
    std::ostringstream out;
    describe(out, view, depth, false);
    return out.str();
}

std::string outlineOfWindow(const platform::Window& window) {
    std::ostringstream out;
    out << window.className() << " \"" << window.title() << "\"";
    if (window.isKeyWindow()) out << " (key)";
    if (!window.isVisible()) out << " (not shown)";
    out << '\n';
    // Depth 1 puts the content view two spaces in, under the header. Without a content view the
    // header stands alone.
    if (auto content = window.contentView()) describe(out, *content, 1, false);
    std::string text = out.str();
    // The recursion brings in a sheet's own sheets too, each after the window it belongs to.
    for (const auto& sheet : window.sheets()) text += "sheet of it: " + outlineOfWindow(*sheet);
    return text;
}

}  // namespace testkit
