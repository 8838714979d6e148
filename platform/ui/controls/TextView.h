#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/values/Range.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

// Editable text with a selection in UTF-16 units. A window's field editor
// is a text view too: it edits whichever text field is its delegate.
class ORVEXSDKKIT_EXPORT TextView : public View {
public:
    using View::View;

    const std::string& string() const { return string_; }
    // Replaces the text; the selection moves to its end.
    void setString(std::string text);
    Range selectedRange() const { return selectedRange_; }
    // A range beyond the text is cut back to it, and one that would split a
    // character outside the basic plane (a surrogate pair) takes it whole.
    void setSelectedRange(Range range);
    // What typing does: the selection is replaced and the caret follows
    // the new text. The delegate hears of the change.
    void insertText(const std::string& text);
    // The same over another range, cut back and widened as a selection is.
    void insertText(const std::string& text, Range replacementRange);

    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    bool isSelectable() const { return selectable_ || editable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    bool isFieldEditor() const { return fieldEditor_; }
    void setFieldEditor(bool fieldEditor) { fieldEditor_ = fieldEditor; }

    // What the editor changes as the user types; all on at first, as the
    // user's settings have them.
    bool isAutomaticQuoteSubstitutionEnabled() const { return substitutions_.quotes; }
    void setAutomaticQuoteSubstitutionEnabled(bool value) { substitutions_.quotes = value; }
    bool isAutomaticDashSubstitutionEnabled() const { return substitutions_.dashes; }
    void setAutomaticDashSubstitutionEnabled(bool value) { substitutions_.dashes = value; }
    bool isAutomaticTextReplacementEnabled() const { return substitutions_.textReplacement; }
    void setAutomaticTextReplacementEnabled(bool value) { substitutions_.textReplacement = value; }
    bool isAutomaticSpellingCorrectionEnabled() const { return substitutions_.spellingCorrection; }
    void setAutomaticSpellingCorrectionEnabled(bool value) { substitutions_.spellingCorrection = value; }

    std::shared_ptr<Object> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<Object>& delegate) { delegate_ = delegate; }

    // A command of the key bindings ("insertNewline:", "cancelOperation:",
    // "insertTab:", "deleteBackward:"...): a field editor offers it to its
    // field first. The arrow commands move the caret: left and right by a
    // character (or to the selection's edge); in a field editor, up and
    // down to the start and the end of the text. "selectAll:", "copy:",
    // "cut:" and "paste:" go through the general pasteboard as plain text
    // (a password field's editor copies nothing; a field editor pastes the
    // first line). Returns whether it was handled.
    bool doCommandBySelector(const Selector& selector);

    bool acceptsFirstResponder() const override { return isSelectable(); }
    // A field editor that loses the focus ends the editing of its field.
    bool resignFirstResponder() override;

    // The colour its text is drawn in (the text colour unless set).
    ColorPtr textColor() const { return textColor_ ? textColor_ : Color::text(); }
    void setTextColor(ColorPtr color) { textColor_ = std::move(color); }

    // A text view that is no field editor draws its text from the top,
    // wrapped at its width.
    void draw(Rect dirtyRect, GraphicsContext& context) override;
    std::string className() const override { return "TextView"; }

private:
    std::int64_t length() const;
    // Within the text and on whole characters.
    Range validRange(Range range) const;

    std::string string_;
    Range selectedRange_;
    bool editable_ = true;
    bool selectable_ = true;
    bool fieldEditor_ = false;
    struct Substitutions {
        bool quotes = true, dashes = true, textReplacement = true, spellingCorrection = true;
    } substitutions_;
    std::weak_ptr<Object> delegate_;
    ColorPtr textColor_;
};

using TextViewPtr = std::shared_ptr<TextView>;

}  // namespace platform
