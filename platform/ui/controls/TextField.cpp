/*
 * Shows text through a cell and lends editing to the window's field editor. becomeFirstResponder
 * loads that editor, places it inside the field and gives it the focus; from then on stringValue,
 * setStringValue and draw work with the editor's text. The editor reports back as its delegate
 * does: changes and commands go on to the field's own delegate, and changes also to the
 * notification center. textDidEndEditing stores the result and detaches the editor. The secure
 * field supplies a different cell and keeps a shared class name under a lock.
 */
#include <OrvexSDKKit/platform/ui/controls/TextField.h>

#include <algorithm>
#include <mutex>

#include <OrvexSDKKit/platform/base/NotificationCenter.h>
#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/text/TextLayout.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace platform {

namespace {

// A field made in code is an editable box of text: bezeled, on a background.
TextFieldCellPtr fieldCell(TextFieldCellPtr cell) {
    // A cell passed in keeps its own look; the bezel and background are only for the cell made
    // here.
    if (cell) return cell;
    cell = std::make_shared<TextFieldCell>();
    cell->setBezeled(true);
    cell->setDrawsBackground(true);
    return cell;
}

}  // namespace

TextField::TextField() : Control(Rect{}, fieldCell(nullptr)) {}

TextField::TextField(Rect frame) : Control(frame, fieldCell(nullptr)) {}

TextField::TextField(Rect frame, TextFieldCellPtr cell) : Control(frame, fieldCell(std::move(cell))) {}

TextField::TextField(ArchiveDecoder& decoder, TextFieldCellPtr cell) : Control(decoder, fieldCell(std::move(cell))) {
    if (auto delegate = decoder.decodeObjectIfPresent<TextFieldDelegate>("delegate")) delegate_ = delegate;
}

Size TextField::intrinsicContentSize() const {
    // 1e9 stands for no limit, so a preferred width of zero or less means the text is measured
    // without wrapping.
    const double wrapWidth = preferredMaxLayoutWidth_ > 0 ? preferredMaxLayoutWidth_ : 1e9;
    Size size = cell()->cellSizeForBounds({0, 0, wrapWidth, 1e9});
    // An editable field leaves its width to the layout and is measured on an unlimited width, so
    // long text does not make it taller by wrapping. Its height is at least 22.
    if (isEditable()) {
        Size line = cell()->cellSizeForBounds({0, 0, 1e9, 1e9});
        return {noIntrinsicMetric, std::max(line.height, 22.0)};
    }
    return size;
}

double TextField::firstBaselineOffsetFromTop() const {
    // A bezel or border moves the text down by 2: with a line height of 16 the result is 18, or 16
    // for a plain label.
    const double frame = isBezeled() || isBordered() ? 2 : 0;
    auto font = cell()->effectiveFont();
    return frame + TextMeasurer::current()->lineHeight(*font);
}

void TextField::draw(Rect dirtyRect, GraphicsContext& context) {
    auto editor = currentEditor();
    if (!editor) return Control::draw(dirtyRect, context);
    // While editing, the field shows the editor's text and the focus ring.
    auto saved = cell()->objectValue();
    // Writes to the cell directly, since the field's own setStringValue would also write to the
    // editor.
    cell()->setStringValue(editor->string());
    Control::draw(dirtyRect, context);
    // Puts back the saved object, not its text, so drawing does not turn a stored number or date
    // into a string.
    cell()->setObjectValue(saved);
    Appearance::performAsCurrentDrawing(effectiveAppearance(), [&] {
        drawing::strokePath(BezierPath::rect(bounds().insetBy(1, 1)), *Color::controlAccent(), 2);
    });
}

std::shared_ptr<TextField> TextField::labelWithString(std::string text) {
    auto label = std::make_shared<TextField>();
    label->setStringValue(std::move(text));
    label->setEditable(false);
    label->setSelectable(false);
    label->setBezeled(false);
    label->setBordered(false);
    label->setDrawsBackground(false);
    label->cell()->setWraps(false);
    label->setLineBreakMode(LineBreakMode::byClipping);
    // Comes after the text and style are set, so the finished label is what gets sized.
    label->sizeToFit();
    return label;
}

std::shared_ptr<TextField> TextField::wrappingLabelWithString(std::string text) {
    auto label = labelWithString(std::move(text));
    label->setSelectable(true);
    // Wrapping is turned on after labelWithString has sized the label, so the frame starts at the
    // unwrapped size.
    label->cell()->setWraps(true);
    return label;
}

// Gives null when the cell is of another type. The accessors below rely on that: getters then
// return null, false or an empty string, and setters leave the cell alone.
TextFieldCellPtr TextField::textFieldCell() const { return std::dynamic_pointer_cast<TextFieldCell>(cell()); }

ColorPtr TextField::textColor() const {
    auto textCell = textFieldCell();
    return textCell ? textCell->textColor() : nullptr;
}

void TextField::setTextColor(ColorPtr color) {
    if (auto textCell = textFieldCell()) textCell->setTextColor(std::move(color));
    setNeedsDisplay(true);
}

ColorPtr TextField::backgroundColor() const {
    auto textCell = textFieldCell();
    return textCell ? textCell->backgroundColor() : nullptr;
}

void TextField::setBackgroundColor(ColorPtr color) {
    if (auto textCell = textFieldCell()) textCell->setBackgroundColor(std::move(color));
    setNeedsDisplay(true);
}

bool TextField::drawsBackground() const {
    auto textCell = textFieldCell();
    return textCell && textCell->drawsBackground();
}

void TextField::setDrawsBackground(bool value) {
    if (auto textCell = textFieldCell()) textCell->setDrawsBackground(value);
    setNeedsDisplay(true);
}

std::string TextField::placeholderString() const {
    auto textCell = textFieldCell();
    return textCell ? textCell->placeholderString() : std::string();
}

AttributedStringPtr TextField::placeholderAttributedString() const {
    auto textCell = textFieldCell();
    return textCell ? textCell->placeholderAttributedString() : nullptr;
}

void TextField::setPlaceholderAttributedString(AttributedStringPtr placeholder) {
    if (auto textCell = textFieldCell()) textCell->setPlaceholderAttributedString(std::move(placeholder));
}

void TextField::setPlaceholderString(std::string placeholder) {
    if (auto textCell = textFieldCell()) textCell->setPlaceholderString(std::move(placeholder));
    setNeedsDisplay(true);
}

std::string TextField::stringValue() const {
    // While editing, the value is what the editor shows.
    if (auto editor = currentEditor()) return editor->string();
    return Control::stringValue();
}

void TextField::setStringValue(std::string value) {
    // The editor has to change too: stringValue reads from it, and the end of editing would
    // otherwise store its old text over the new value.
    if (auto editor = currentEditor()) editor->setString(value);
    Control::setStringValue(std::move(value));
}

void TextField::insertText(const std::string& text) {
    if (auto editor = currentEditor()) {
        editor->insertText(text);
        return;
    }
    // Without an editor the text goes on the end of the stored value, and a field that is not
    // editable ignores it.
    if (isEditable()) Control::setStringValue(Control::stringValue() + text);
}

bool TextField::becomeFirstResponder() {
    auto window = this->window();
    if (!window) return false;
    auto editor = window->fieldEditor();
    auto self = std::static_pointer_cast<TextField>(shared_from_this());
    // Kept so textDidEndEditing can go back to it if the formatter rejects the typed text.
    valueBeforeEditing_ = objectValue();
    editor->setString(Control::stringValue());
    editor->setEditable(isEditable());
    editor->setSelectable(isSelectable());
    editor->setDelegate(self);
    editor->setFrame(bounds());
    addSubview(editor);
    // From here stringValue answers from the editor, which is why the stored text was loaded into
    // it first.
    setCurrentEditor(editor);
    // Selects all the text. The range counts UTF-16 units, not bytes: "é" as a single character is
    // two bytes in UTF-8 but one unit.
    editor->setSelectedRange({0, static_cast<std::int64_t>(utf16Length(editor->string()))});
    // The focus moves on from the field to the editor, and the result tells whether the editor got
    // it.
    return window->makeFirstResponder(editor);
}

void TextField::setFormatter(std::shared_ptr<Formatter> formatter) {
    formatter_ = std::move(formatter);
    if (!formatter_) return;
    // If the formatter has no text for the current value, the value stays as it was.
    if (auto text = formatter_->stringForObjectValue(objectValue())) Control::setStringValue(*text);
}

void TextField::textDidChange(TextView&) {
    setNeedsDisplay(true);
    auto self = std::static_pointer_cast<TextField>(shared_from_this());
    auto& center = NotificationCenter::defaultCenter();
    // Editing begins with the first change, as on the platform.
    if (!beganEditing_) {
        // Set before anyone is told, so a delegate that changes the text from within the call does
        // not announce the beginning twice.
        beganEditing_ = true;
        if (auto delegate = this->delegate()) delegate->controlTextDidBeginEditing(*this);
        center.post(textDidBeginEditingNotification, self);
    }
    if (auto delegate = this->delegate()) delegate->controlTextDidChange(*this);
    center.post(textDidChangeNotification, self);
}

bool TextField::doCommandBySelector(TextView& editor, const Selector& selector) {
    // The delegate is asked first, and a true answer ends the matter: for Return, the text is then
    // neither stored nor the action sent here.
    if (auto delegate = this->delegate();
        delegate && delegate->controlTextViewDoCommandBySelector(*this, editor, selector))
        return true;
    if (selector == "insertNewline:") {
        // Return commits the text and sends the action; the field keeps the focus.
        Control::setStringValue(editor.string());
        sendAction();
        return true;
    }
    // False tells the editor that the command was not handled here.
    return false;
}

void TextField::textDidEndEditing(TextView& editor) {
    if (formatter_) {
        std::string error;
        // With a formatter the typed text must parse to an object, and that object is what is
        // stored, not the string.
        if (auto value = formatter_->objectValueForString(editor.string(), &error)) {
            Control::setObjectValue(*value);
            if (auto text = formatter_->stringForObjectValue(*value)) editor.setString(*text);
        } else {
            // Text that does not parse is dropped, and the value from when the field took the
            // focus returns.
            Control::setObjectValue(valueBeforeEditing_);
        }
    } else {
        Control::setStringValue(editor.string());
    }
    // The value is stored by now, so clearing the editor makes stringValue read the result from
    // the cell. This comes before the delegate is told, as it may well ask for the value.
    setCurrentEditor(nullptr);
    editor.setDelegate(nullptr);
    editor.removeFromSuperview();
    // Editing that never changed the text has announced no beginning, so it announces no end
    // either. The flag is cleared first, ready for the next session.
    if (beganEditing_) {
        beganEditing_ = false;
        if (auto delegate = this->delegate()) delegate->controlTextDidEndEditing(*this);
        NotificationCenter::defaultCenter().post(textDidEndEditingNotification, shared_from_this());
    }
}

namespace {

// Has the same look as an ordinary field's cell, set here because fieldCell returns a given cell
// untouched.
TextFieldCellPtr secureCell() {
    auto cell = std::make_shared<SecureTextFieldCell>();
    cell->setBezeled(true);
    cell->setDrawsBackground(true);
    return cell;
}

}  // namespace

SecureTextField::SecureTextField() : TextField(Rect{}, secureCell()) {}

SecureTextField::SecureTextField(Rect frame) : TextField(frame, secureCell()) {}

SecureTextField::SecureTextField(ArchiveDecoder& decoder) : TextField(decoder, secureCell()) {}

namespace {

// The name is shared by the whole process, so the mutex travels with it and must be held for each
// read or write.
struct CellClassName {
    std::mutex mutex;
    std::string name = "SecureTextFieldCell";
};

CellClassName& secureCellClass() {
    // Made once, on first use, and deliberately not freed, so it can still be used while other
    // static objects are being destroyed at exit.
    static auto& name = *new CellClassName;
    return name;
}

}  // namespace

std::string SecureTextField::cellClass() {
    auto& entry = secureCellClass();
    std::lock_guard lock(entry.mutex);
    // The copy is made while the lock is held, so the caller's string is unaffected by a later
    // setCellClass.
    return entry.name;
}

void SecureTextField::setCellClass(std::string name) {
    auto& entry = secureCellClass();
    std::lock_guard lock(entry.mutex);
    entry.name = std::move(name);
}

}  // namespace platform
