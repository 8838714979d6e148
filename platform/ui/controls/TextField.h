#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <string>

#include <OrvexSDKKit/platform/text/NumberFormatter.h>
#include <OrvexSDKKit/platform/ui/controls/Control.h>
#include <OrvexSDKKit/platform/ui/controls/TextFieldCell.h>

namespace platform {

class TextView;
class TextField;

// Hears of a field's editing; every member is optional. The field also
// posts the matching notifications with itself as object.
class ORVEXSDKKIT_EXPORT TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual void controlTextDidBeginEditing(TextField&) {}
    virtual void controlTextDidChange(TextField&) {}
    virtual void controlTextDidEndEditing(TextField&) {}
    // A command the field editor was asked to do ("insertNewline:",
    // "cancelOperation:", "insertTab:", "moveUp:"...); true when the
    // delegate handled it, so the field does nothing more.
    virtual bool controlTextViewDoCommandBySelector(TextField&, TextView&, const Selector&) { return false; }
};

// A single field of text. While it has the focus the window's field editor
// edits it: the editor shows the field's text, typing changes the editor,
// and ending the editing (the focus moving on) commits the editor's text.
// Its text cell holds the look: colours, bezel, wrapping, placeholder.
class ORVEXSDKKIT_EXPORT TextField : public Control {
public:
    TextField();
    explicit TextField(Rect frame);
    TextField(Rect frame, TextFieldCellPtr cell);
    // From an archive: the view's keys, its text field cell's, and
    // "delegate". Absent keys keep what a field made in code has.
    explicit TextField(ArchiveDecoder& decoder, TextFieldCellPtr cell = nullptr);

    // A label: not editable, not selectable, no bezel, no background.
    static std::shared_ptr<TextField> labelWithString(std::string text);
    // A wrapping label.
    static std::shared_ptr<TextField> wrappingLabelWithString(std::string text);

    // The cell as a text field cell (a field given another kind of cell
    // answers with a plain text field cell's defaults).
    TextFieldCellPtr textFieldCell() const;

    std::string stringValue() const override;
    // While editing, the editor shows the new value at once.
    void setStringValue(std::string value) override;
    bool isEditable() const { return cell()->isEditable(); }
    void setEditable(bool editable) { cell()->setEditable(editable); }
    // An editable field is always selectable.
    bool isSelectable() const { return cell()->isSelectable(); }
    void setSelectable(bool selectable) { cell()->setSelectable(selectable); }
    bool isBezeled() const { return cell()->isBezeled(); }
    void setBezeled(bool bezeled) { cell()->setBezeled(bezeled); }
    bool isBordered() const { return cell()->isBordered(); }
    void setBordered(bool bordered) { cell()->setBordered(bordered); }
    ColorPtr textColor() const;
    void setTextColor(ColorPtr color);
    ColorPtr backgroundColor() const;
    void setBackgroundColor(ColorPtr color);
    bool drawsBackground() const;
    void setDrawsBackground(bool value);
    std::string placeholderString() const;
    virtual void setPlaceholderString(std::string placeholder);
    AttributedStringPtr placeholderAttributedString() const;
    virtual void setPlaceholderAttributedString(AttributedStringPtr placeholder);
    LineBreakMode lineBreakMode() const { return cell()->lineBreakMode(); }
    void setLineBreakMode(LineBreakMode mode) { cell()->setLineBreakMode(mode); }
    bool usesSingleLineMode() const { return cell()->usesSingleLineMode(); }
    void setUsesSingleLineMode(bool value) { cell()->setUsesSingleLineMode(value); }
    // Text cut off by the field's width may show in full in a tool tip.
    bool allowsExpansionToolTips() const { return allowsExpansionToolTips_; }
    void setAllowsExpansionToolTips(bool value) { allowsExpansionToolTips_ = value; }
    // The most lines a wrapping field shows; 0 for no limit.
    std::int64_t maximumNumberOfLines() const { return maximumNumberOfLines_; }
    void setMaximumNumberOfLines(std::int64_t lines) { maximumNumberOfLines_ = lines < 0 ? 0 : lines; }
    static constexpr const char* textDidBeginEditingNotification = "NSControlTextDidBeginEditingNotification";
    static constexpr const char* textDidChangeNotification = "NSControlTextDidChangeNotification";
    static constexpr const char* textDidEndEditingNotification = "NSControlTextDidEndEditingNotification";
    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TextFieldDelegate>& delegate) { delegate_ = delegate; }

    // Turns the typed text into the value when editing ends; text it refuses
    // is dropped and the value before the editing comes back.
    std::shared_ptr<Formatter> formatter() const { return formatter_; }
    void setFormatter(std::shared_ptr<Formatter> formatter);
    // The widest a wrapping field may become before it wraps; 0 for none.
    double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(double width) { preferredMaxLayoutWidth_ = width; }

    // Text typed at the field itself rather than into its editor: the
    // editor takes it while the field is being edited; otherwise an
    // editable field appends it to its value.
    void insertText(const std::string& text);

    bool acceptsFirstResponder() const override { return isEnabled() && isSelectable() && !refusesFirstResponder(); }
    // An editable field has no width of its own, only the height of a line;
    // a label needs its text's size (wrapped at the preferred width).
    Size intrinsicContentSize() const override;
    // The foot of the first line: the text runs from the top, inside the
    // frame of a bezel or border.
    double firstBaselineOffsetFromTop() const override;
    void draw(Rect dirtyRect, GraphicsContext& context) override;
    // Hands the focus to the window's field editor, all text selected.
    bool becomeFirstResponder() override;

    std::string className() const override { return "TextField"; }

private:
    friend class TextView;
    void textDidChange(TextView& editor);
    void textDidEndEditing(TextView& editor);
    // The editor's command: the delegate first; Return then ends the
    // editing with the action sent. Returns whether it was handled.
    bool doCommandBySelector(TextView& editor, const Selector& selector);

    double preferredMaxLayoutWidth_ = 0;
    bool allowsExpansionToolTips_ = false;
    std::int64_t maximumNumberOfLines_ = 0;
    std::shared_ptr<Formatter> formatter_;
    std::weak_ptr<TextFieldDelegate> delegate_;
    bool beganEditing_ = false;
    std::any valueBeforeEditing_;
};

using TextFieldPtr = std::shared_ptr<TextField>;

// A text field that shows bullets and whose text is not copied out.
class ORVEXSDKKIT_EXPORT SecureTextField : public TextField {
public:
    SecureTextField();
    explicit SecureTextField(Rect frame);
    explicit SecureTextField(ArchiveDecoder& decoder);
    // The name of the cell class new secure fields are made with.
    static std::string cellClass();
    static void setCellClass(std::string name);
    std::string className() const override { return "SecureTextField"; }
};

}  // namespace platform
