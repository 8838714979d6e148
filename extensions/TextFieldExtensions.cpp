/*
 * Keeps a text field's selection as an associated value on the field, so that it can be put back
 * into a later editor. Storing has to happen while the field still has its editor.
 */
#include <OrvexSDKKit/extensions/TextFieldExtensions.h>

#include <OrvexSDKKit/platform/ui/controls/TextView.h>

using platform::Range;
using platform::TextField;

namespace {

const char* const rememberedRangeKey = "vx_selectedRange";

}  // namespace

void vx_storeSelectedRange(TextField& textField) {
    auto editor = textField.currentEditor();
    textField.setAssociatedValue(rememberedRangeKey, editor ? std::any(editor->selectedRange()) : std::any());
}

void vx_restoreSelectedRange(TextField& textField) { vx_restoreSelectedRange(textField, std::nullopt); }

void vx_restoreSelectedRange(TextField& textField, std::optional<Range> fallback) {
    auto editor = textField.currentEditor();
    if (!textField.isSelectable() || !editor) return;
    std::any remembered = textField.associatedValue(rememberedRangeKey);
    // The pointer form of any_cast yields null for an empty value instead of throwing, which leads
    // on to the fallback.
    if (const auto* range = std::any_cast<Range>(&remembered)) {
        editor->setSelectedRange(*range);
    } else if (fallback) {
        editor->setSelectedRange(*fallback);
    }
}
