/*
 * Lends the window's field editor to a text field while it is edited. Taking the focus loads the
 * stored value into the editor and places it in the field. Until the editing ends, reads come from
 * the editor and writes go to both; then its text is stored and it is detached.
 */
#include <OrvexSDKKit/platform/ui/TextField.h>

#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/platform/ui/TextView.h>
#include <OrvexSDKKit/platform/ui/Window.h>

namespace platform {

std::string TextField::stringValue() const {
    // While editing, the value is what the editor shows.
    if (auto editor = currentEditor()) return editor->string();
    return Control::stringValue();
}

void TextField::setStringValue(std::string value) {
    if (auto editor = currentEditor()) editor->setString(value);
    Control::setStringValue(std::move(value));
}

bool TextField::becomeFirstResponder() {
    auto window = this->window();
    if (!window) return false;
    auto editor = window->fieldEditor();
    auto self = std::static_pointer_cast<TextField>(shared_from_this());
    editor->setString(Control::stringValue());
    editor->setEditable(editable_);
    editor->setSelectable(isSelectable());
    editor->setDelegate(self);
    editor->setFrame(bounds());
    addSubview(editor);
    setCurrentEditor(editor);
    // Ranges count UTF-16 units, so a letter followed by a surrogate pair gives {0, 3}.
    editor->setSelectedRange({0, static_cast<std::int64_t>(utf16Length(editor->string()))});
    return window->makeFirstResponder(editor);
}

void TextField::textDidChange(TextView&) { setNeedsDisplay(true); }

void TextField::textDidEndEditing(TextView& editor) {
    // The base setter is called because this class's own would write the text back into the
    // editor, which is still current here.
    Control::setStringValue(editor.string());
    setCurrentEditor(nullptr);
    editor.setDelegate(nullptr);
    editor.removeFromSuperview();
}

}  // namespace platform
