/*
 * Stores text as UTF-8 but measures and selects it in UTF-16 units, so an insertion converts to
 * UTF-16, replaces the selection and converts back. A text field that is the delegate hears of
 * insertions, and of the end of editing if this view is a field editor.
 */
#include <OrvexSDKKit/platform/ui/TextView.h>

#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/platform/ui/TextField.h>

namespace platform {

std::int64_t TextView::length() const { return static_cast<std::int64_t>(utf16Length(string_)); }

void TextView::setString(std::string text) {
    string_ = std::move(text);
    selectedRange_ = {length(), 0};
}

void TextView::setSelectedRange(Range range) { selectedRange_ = range.clampedTo(length()); }

void TextView::insertText(const std::string& text) {
    if (!editable_) return;
    std::u16string units = utf16(string_);
    const std::u16string inserted = utf16(text);
    units.replace(static_cast<std::size_t>(selectedRange_.location), static_cast<std::size_t>(selectedRange_.length),
                  inserted);
    string_ = utf8(units);
    // The caret lands after the new text: inserting "X" over {1, 2} in "abcd" gives "aXd" and {2,
    // 0}.
    selectedRange_ = {selectedRange_.location + static_cast<std::int64_t>(inserted.size()), 0};
    if (auto field = std::dynamic_pointer_cast<TextField>(delegate())) field->textDidChange(*this);
}

bool TextView::resignFirstResponder() {
    if (auto field = std::dynamic_pointer_cast<TextField>(delegate()); field && fieldEditor_) field->textDidEndEditing(*this);
    return true;
}

}  // namespace platform
