/*
 * Runs a secure text field that can swap bullets for plain text and paints a strength bar and
 * label inside its own frame. Typing, setStringValue and the setters that affect the display lead
 * to updateStrength, which caches length, strength and label and asks for a redraw. Drawing reads
 * that cache and does not call the strength function. Label and placeholder widths are cached
 * separately and decide whether the label fits. Switching between bullets and plain text replaces
 * the whole cell, and replaceCell carries text, settings, selection and focus across.
 */
#include <OrvexSDKKit/controls/VXPasswordField.h>

#include <algorithm>
#include <mutex>

#include <OrvexSDKKit/controls/VXPasswordFieldCells.h>
#include <OrvexSDKKit/extensions/WindowExtensions.h>
#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/text/TextLayout.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

using platform::Rect;

namespace {

// Main-thread use by design, but a host may install its function from
// elsewhere; the lock keeps that from being a data race.
std::mutex& sharedStrengthLock() {
    // Allocated once and not deleted, so the lock can still be used while other static objects are
    // being destroyed at exit.
    static auto& lock = *new std::mutex;
    return lock;
}

VXPasswordStrengthFunction& sharedStrengthStorage() {
    static auto& function = *new VXPasswordStrengthFunction;
    return function;
}

// A single line: no width limit.
constexpr double unlimitedWidth = 1e9;

double singleLineWidth(const std::string& text, const platform::Font& font) {
    return platform::boundingRectWithSize(text, font, {unlimitedWidth, 0}).width();
}

// Each run in its own font; runs without one in the fallback font.
double attributedSingleLineWidth(const platform::AttributedString& text, const platform::FontPtr& fallback) {
    // Run ranges count UTF-16 units while the string is UTF-8, so the text is converted before
    // cutting; cutting the bytes would misplace every run after a non-ASCII character.
    const std::u16string units = platform::utf16(text.string());
    double width = 0;
    for (const auto& run : text.runs()) {
        const auto start = static_cast<std::size_t>(run.range.location);
        const auto piece = platform::utf8(std::u16string_view(units).substr(start, run.range.length));
        width += singleLineWidth(piece, run.attributes.font ? *run.attributes.font : *fallback);
    }
    return width;
}

Rect measuredLabel(const std::string& label) {
    return platform::boundingRectWithSize(label, *VXPasswordField::strengthLabelFont(), {unlimitedWidth, 0});
}

bool fromTahoeOn() { return platform::Application::shared()->isSystemVersionAtLeast(26); }

}  // namespace

VXPasswordStrengthFunction VXPasswordField::sharedStrengthOfPassword() {
    // Returns a copy made under the lock, so the caller holds its own function even if another one
    // is installed meanwhile.
    std::lock_guard guard(sharedStrengthLock());
    return sharedStrengthStorage();
}

void VXPasswordField::setSharedStrengthOfPassword(VXPasswordStrengthFunction function) {
    std::lock_guard guard(sharedStrengthLock());
    sharedStrengthStorage() = std::move(function);
}

VXPasswordStrength VXPasswordField::defaultStrengthOfPassword(const std::string& password) {
    // The lock is already released when the function runs, so a strength function may itself read
    // or replace the shared one without a deadlock.
    auto shared = sharedStrengthOfPassword();
    return shared ? shared(password) : VXPasswordStrength::veryWeak;
}

platform::FontPtr VXPasswordField::strengthLabelFont() {
    static auto& font = *new platform::FontPtr(platform::Font::systemFont(platform::Font::smallSystemFontSize() - 1));
    return font;
}

const platform::ParagraphStyle& VXPasswordField::strengthLabelParagraphStyle() {
    static const auto& style = *new platform::ParagraphStyle{platform::TextAlignment::center,
                                                             platform::LineBreakMode::byTruncatingTail};
    return style;
}

platform::TextAttributes VXPasswordField::strengthLabelAttributes(platform::ColorPtr color) {
    platform::TextAttributes attributes;
    attributes.font = strengthLabelFont();
    attributes.paragraphStyle = strengthLabelParagraphStyle();
    attributes.foregroundColor = std::move(color);
    return attributes;
}

VXPasswordField::VXPasswordField() : VXPasswordField(Rect{}) {}

VXPasswordField::VXPasswordField(Rect frame) : SecureTextField(frame) {}

VXPasswordField::VXPasswordField(platform::ArchiveDecoder& decoder) : SecureTextField(decoder) {}

// This work needs shared_from_this(), which is not usable in a constructor, so it waits until a
// shared pointer owns the field.
void VXPasswordField::setUp() {
    SecureTextField::setUp();
    showsText_ = false;
    exchangeCellForShowsText();
    // Captured weakly, so that the handler does not keep alive the field that holds its
    // observation.
    std::weak_ptr<VXPasswordField> weakSelf = std::static_pointer_cast<VXPasswordField>(shared_from_this());
    textChangeObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::TextField::textDidChangeNotification, shared_from_this(),
        [weakSelf](const platform::Notification& notification) {
            if (auto self = weakSelf.lock()) self->controlTextDidChange(notification);
        });
    updatePlaceholderStringWidth();
}

VXPasswordField::~VXPasswordField() = default;

void VXPasswordField::setStrengthColors(std::shared_ptr<VXPasswordFieldStrengthColors> colors) {
    // Null puts the default colours back, so the drawing code can dereference strengthColors_
    // without a check.
    strengthColors_ = colors ? std::move(colors) : VXPasswordFieldStrengthColors::default_();
    updateStrength();
}

void VXPasswordField::setStrengthLabels(std::shared_ptr<VXPasswordFieldStrengthLabels> labels) {
    strengthLabels_ = labels ? std::move(labels) : VXPasswordFieldStrengthLabels::default_();
    // The widest box depends on the label texts, so it is measured again before the strength
    // update that asks for a redraw.
    updateMaxStrengthLabelWidth();
    updateStrength();
}

void VXPasswordField::setShowStrength(bool value) {
    showStrength_ = value;
    updateStrength();
}

void VXPasswordField::setShowStrengthLabel(bool value) {
    showStrengthLabel_ = value;
    updateStrength();
}

void VXPasswordField::setDrawsStrengthLabelBackground(bool value) {
    drawsStrengthLabelBackground_ = value;
    // The background doubles the margin around the label, which changes the widest box too.
    updateMaxStrengthLabelWidth();
    updateStrength();
}

void VXPasswordField::setUsesVariableStrengthLabelWidth(bool value) {
    usesVariableStrengthLabelWidth_ = value;
    updateStrength();
}

void VXPasswordField::setShowsText(bool value) {
    showsText_ = value;
    exchangeCellForShowsText();
}

void VXPasswordField::setStrengthOfPassword(VXPasswordStrengthFunction function) {
    // An empty function is replaced by the default, so updateStrength can call strengthOfPassword_
    // without testing it.
    strengthOfPassword_ = function ? std::move(function) : &VXPasswordField::defaultStrengthOfPassword;
    updateStrength();
}

std::string VXPasswordField::stringValue() const { return SecureTextField::stringValue(); }

void VXPasswordField::setStringValue(std::string value) {
    SecureTextField::setStringValue(std::move(value));
    updateStrength();
}

void VXPasswordField::setPlaceholderString(std::string placeholder) {
    SecureTextField::setPlaceholderString(std::move(placeholder));
    // The placeholder's width is the room the label must leave free, so a new placeholder can make
    // the label appear or disappear.
    updatePlaceholderStringWidth();
    updateStrength();
}

void VXPasswordField::setPlaceholderAttributedString(platform::AttributedStringPtr placeholder) {
    SecureTextField::setPlaceholderAttributedString(std::move(placeholder));
    updatePlaceholderStringWidth();
    updateStrength();
}

void VXPasswordField::setFont(platform::FontPtr font) {
    SecureTextField::setFont(std::move(font));
    // The placeholder is measured in the field's font; the label has a font of its own and is not
    // affected.
    updatePlaceholderStringWidth();
    updateStrength();
}

bool VXPasswordField::isScrollable() const { return cell() && cell()->isScrollable(); }

void VXPasswordField::setIsScrollable(bool value) {
    // Without a cell the call does nothing and the getter answers false. The value lives in the
    // cell, which is why replaceCell has to copy it.
    if (auto current = cell()) current->setScrollable(value);
}

bool VXPasswordField::wraps() const { return cell() && cell()->wraps(); }

void VXPasswordField::setWraps(bool value) {
    if (auto current = cell()) current->setWraps(value);
}

void VXPasswordField::controlTextDidChange(const platform::Notification&) { updateStrength(); }

// Works from locals and then stores label, strength and length together. With the strength hidden,
// strength_ becomes empty and the label blank, but length_ is still counted. Empty text is still
// rated, though it gets no label.
void VXPasswordField::updateStrength() {
    const std::string previousLabel = strengthLabel_;
    const std::string text = stringValue();
    const auto length = static_cast<std::int64_t>(platform::characterCount(text));
    std::optional<VXPasswordStrength> strength;
    std::string label;
    if (showStrength_) {
        strength = strengthOfPassword_(text);
        if (!text.empty()) label = strengthLabels_->labelForStrength(*strength);
    }
    strengthLabel_ = std::move(label);
    strength_ = strength;
    length_ = length;
    setNeedsDisplay(true);
    // Comes after the new state is stored, because the text area is worked out from
    // strengthLabel_. With a constant label width the box does not follow the label, so no
    // relayout is needed.
    if (strengthLabel_ != previousLabel && usesVariableStrengthLabelWidth_) forceRelayout();
}

void VXPasswordField::forceRelayout() {
    // The field editor lays the text out once, when editing starts; a label
    // box that changes width needs the editing started again to follow it.
    auto window = this->window();
    auto editor = currentEditor();
    if (!window || !editor || !vx_isTextFieldFirstResponder(*window, *this)) return;
    // The selection belongs to the editor that is about to go, so it is saved here and given to
    // the new one at the end.
    const auto selection = editor->selectedRange();
    // Holds the field while the responder changes, which can run other code.
    auto self = shared_from_this();
    window->makeFirstResponder(nullptr);
    window->makeFirstResponder(std::static_pointer_cast<platform::Responder>(self));
    if (auto newEditor = currentEditor()) newEditor->setSelectedRange(selection);
}

// Total extra width of the label box, not the margin per side. Constant width gives 5, or 10 with
// a background; variable width gives 8, or 16 with a background.
double VXPasswordField::strengthLabelMargin() const {
    return (usesVariableStrengthLabelWidth_ ? variableWidthStrengthInset : constantWidthStrengthInset) *
           (drawsStrengthLabelBackground_ ? 2 : 1);
}

double VXPasswordField::updateMaxStrengthLabelWidth() {
    double widest = 0;
    for (const auto& label : strengthLabels_->allLabels()) {
        // With variable width an empty label has no box at all. With constant width it still
        // counts its margin.
        const double width = label.empty() && usesVariableStrengthLabelWidth_
                                 ? 0
                                 : measuredLabel(label).width() + strengthLabelMargin();
        widest = std::max(widest, width);
    }
    maxStrengthLabelWidth_ = widest;
    return widest;
}

// Caches the width with 8 added: a placeholder measuring 92 gives 100. An attributed placeholder
// wins over a plain one, and 0 stands for no placeholder, which makes strengthLabelRect fall back
// to minWidthForStrengthLabel.
void VXPasswordField::updatePlaceholderStringWidth() {
    // A field without a font of its own draws in the system font.
    auto font = this->font() ? this->font() : platform::Font::systemFont(platform::Font::systemFontSize());
    if (auto attributed = placeholderAttributedString()) {
        placeholderStringWidth_ = attributedSingleLineWidth(*attributed, font) + 8;
        return;
    }
    const std::string placeholder = placeholderString();
    placeholderStringWidth_ = !placeholder.empty() ? singleLineWidth(placeholder, *font) + 8 : 0;
}

// Gives the size of the label box, or an empty rectangle when there is nothing to show or, with
// checkFit, no room. For a variable label measuring 40 on a background the box is 40 + 16 = 56;
// without a placeholder 30 more must stay free, so the field has to be at least 86 wide.
Rect VXPasswordField::strengthLabelRect(const std::string& label, bool checkFit) const {
    if (label.empty() && usesVariableStrengthLabelWidth_) return {};
    const Rect measured = measuredLabel(label);
    Rect box = checkFit && !usesVariableStrengthLabelWidth_
                   ? Rect{measured.origin, {maxStrengthLabelWidth_, measured.height()}}
                   : Rect{measured.origin, {measured.width() + strengthLabelMargin(), measured.height()}};
    if (checkFit) {
        const double reserved = placeholderStringWidth_ > 0 ? placeholderStringWidth_ : minWidthForStrengthLabel;
        if (bounds().width() < box.width() + reserved) return {};
    }
    return box;
}

Rect VXPasswordField::adjustedDrawingRect(Rect rect) const {
    // With constant width the room is taken even while the label is empty, so the text does not
    // shift when a label appears. A box that does not fit has width 0 and leaves the rectangle as
    // it was.
    if (showStrength_ && showStrengthLabel_ && (!strengthLabel_.empty() || !usesVariableStrengthLabelWidth_))
        rect.size.width -= strengthLabelRect(strengthLabel_, true).width();
    return rect;
}

void VXPasswordField::drawStrength(Rect cellFrame) const {
    if (!showStrength_) return;
    const auto strength = strength_.value_or(VXPasswordStrength::veryWeak);
    // The bar goes first, so that the label and its background are painted over its right end
    // where they overlap.
    drawStrengthBar(cellFrame, strength);
    if (showStrengthLabel_) drawStrengthLabel(cellFrame, strengthLabel_, strength);
}

void VXPasswordField::drawStrengthBar(Rect frame, VXPasswordStrength strength) const {
    // An empty field shows no bar, although its strength has been computed.
    if (length_ < 1) return;
    const auto& color = *strengthColors_->colorForStrength(strength);
    if (fromTahoeOn()) {
        const Rect inset = frame.insetBy(tahoeXInset, 2);
        // In a frame 200 wide the bar is 200 - 2 * 6 = 188 wide, or 180 when a label with a
        // background is switched on. The older style below gives 198.
        double width = inset.width();
        if (showStrengthLabel_ && drawsStrengthLabelBackground_) width -= 8;
        platform::drawing::fillPath(platform::BezierPath::roundedRect({inset.origin, {width, 2}}, 2, 2), color);
        return;
    }
    const Rect inset = frame.insetBy(1, 1);
    platform::drawing::fillRect({inset.origin, {inset.width(), 2}}, color);
}

void VXPasswordField::drawStrengthLabel(Rect frame, const std::string& label, VXPasswordStrength strength) const {
    if (length_ < 1) return;
    const auto& fill = strengthColors_->colorForStrength(strength);
    const auto& textColor = drawsStrengthLabelBackground_ ? platform::Color::white() : fill;
    // The same fit check as in adjustedDrawingRect, so the label is drawn exactly when the text
    // area has made room for it.
    const double boxWidth = strengthLabelRect(label, true).width();
    if (boxWidth <= 0) return;
    const bool tahoe = fromTahoeOn();
    const double rightInset = tahoe ? 2 : 0;
    // Only the frame's width places the box: the cell frame of a field
    // starts at its own origin.
    const double w = frame.width();
    // With a width of 200 and a box of 56, the rounded background runs from 142 to 198, and the
    // older square one from 144 to 200. The text below uses the same left edge through rightInset.
    if (drawsStrengthLabelBackground_) {
        if (tahoe) {
            platform::drawing::fillPath(platform::BezierPath::roundedRect(
                                            {w - 2 - boxWidth, frame.minY() + 2, boxWidth, frame.height() - 4}, 6, 6),
                                        *fill);
        } else {
            platform::drawing::fillRect({w - boxWidth, frame.minY() + 1, boxWidth, frame.height() - 2}, *fill);
        }
    }
    platform::drawing::drawText(label, *strengthLabelFont(), *textColor,
                                {w - rightInset - boxWidth, frame.minY() + 5, boxWidth, frame.height()}, isFlipped(),
                                false, strengthLabelParagraphStyle().alignment);
}

void VXPasswordField::exchangeCellForShowsText() {
    if (showsText_) {
        replaceCell([](const platform::TextFieldCell& settings) {
            return std::make_shared<VXPasswordTextFieldCell>(settings);
        });
    } else {
        replaceCell([](const platform::TextFieldCell& settings) {
            return std::make_shared<VXPasswordSecureTextFieldCell>(settings);
        });
    }
}

// makeCell must not return null, as its result is used at once. Everything to be kept is read
// while the old cell is still in place; setCell comes after the new cell is complete.
void VXPasswordField::replaceCell(const CellMaker& makeCell) {
    auto window = this->window();
    auto editor = currentEditor();
    // Filled only while this field is being edited, so it later also tells whether editing has to
    // be resumed.
    const std::optional<platform::Range> selection = editor ? std::optional<platform::Range>(editor->selectedRange())
                                                            : std::nullopt;

    auto oldCell = textFieldCell();
    // While editing, the text is the editor's, not yet the cell's.
    const std::string text = stringValue();
    auto newCell = makeCell(*oldCell);
    newCell->setStringValue(text);
    if (auto attributed = placeholderAttributedString())
        newCell->setPlaceholderAttributedString(attributed);
    else
        newCell->setPlaceholderString(placeholderString());
    newCell->setUsesSingleLineMode(usesSingleLineMode());
    newCell->setScrollable(oldCell->isScrollable());
    newCell->setWraps(oldCell->wraps());
    setCell(newCell);
    setNeedsDisplay(true);

    // Outside a window there is no focus to restore, and the swap is finished.
    if (!window) return;
    auto self = std::static_pointer_cast<platform::Responder>(shared_from_this());
    if (selection) {
        // Ending the old editing session commits the text into the new cell.
        window->makeFirstResponder(self);
        if (auto newEditor = currentEditor()) newEditor->setSelectedRange(*selection);
        return;
    }
    // From here on this field was not being edited. It takes the focus only when the option is on
    // and the window's current text view is editing a VXPasswordField; focus in any other control
    // stays where it is.
    if (!becomesFirstResponderWhenToggled_) return;
    auto editing = std::dynamic_pointer_cast<platform::TextView>(window->firstResponder());
    if (editing && dynamic_cast<VXPasswordField*>(editing->delegate().get())) window->makeFirstResponder(self);
}
