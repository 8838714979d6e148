/*
 * Keeps the text as UTF-8 but counts the selection in UTF-16 units, so edits convert to UTF-16,
 * change the units and convert back. Typing, deleting, cutting and pasting all end in the ranged
 * insertText, which moves the caret and then tells a text field delegate. Commands arrive through
 * doCommandBySelector, where a field editor lets its field answer first. When a field editor gives
 * up the focus, it reports the end of editing to that field.
 */
#include <OrvexSDKKit/platform/ui/controls/TextView.h>

#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/platform/ui/controls/Cell.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>

namespace platform {

std::int64_t TextView::length() const { return static_cast<std::int64_t>(utf16Length(string_)); }

// The text is stored before length() is asked, since the caret is placed from the new length.
// Neither editable_ nor the delegate is consulted, unlike in insertText.
void TextView::setString(std::string text) {
    string_ = std::move(text);
    selectedRange_ = {length(), 0};
}

// Take "a", an emoji stored as a surrogate pair, then "b": four units. A caret at 2 moves to 1,
// and the range {2, 1} becomes {1, 2}, the whole pair.
Range TextView::validRange(Range range) const {
    const std::u16string units = utf16(string_);
    range = range.clampedTo(static_cast<std::int64_t>(units.size()));
    // A boundary between the two halves of a surrogate pair moves outwards
    // (a caret to before the pair), so that no half is ever cut off from
    // its partner.
    const auto splitsPair = [&](std::int64_t index) {
        // The top six bits tell the halves apart: 0xD800 marks the first of a pair and 0xDC00 the
        // second.
        return index > 0 && index < static_cast<std::int64_t>(units.size()) &&
               (units[std::size_t(index - 1)] & 0xFC00) == 0xD800 && (units[std::size_t(index)] & 0xFC00) == 0xDC00;
    };
    std::int64_t start = range.location;
    std::int64_t end = range.end();
    // A caret is settled apart from a real range: widening it both ways would turn it into a
    // selection of the whole pair, and typing would then replace that character.
    if (range.length == 0) return {splitsPair(start) ? start - 1 : start, 0};
    if (splitsPair(start)) --start;
    if (splitsPair(end)) ++end;
    return {start, end - start};
}

void TextView::setSelectedRange(Range range) { selectedRange_ = validRange(range); }

void TextView::insertText(const std::string& text) { insertText(text, selectedRange_); }

void TextView::insertText(const std::string& text, Range replacementRange) {
    // A view that is not editable leaves its text and selection alone, and the field hears
    // nothing.
    if (!editable_) return;
    const Range range = validRange(replacementRange);
    std::u16string units = utf16(string_);
    const std::u16string inserted = utf16(text);
    units.replace(static_cast<std::size_t>(range.location), static_cast<std::size_t>(range.length), inserted);
    string_ = utf8(units);
    // The caret is counted in UTF-16 units: three letters put over {2, 4} leave it at 5. Empty
    // text makes this a plain deletion with the caret at the range's start.
    selectedRange_ = {range.location + static_cast<std::int64_t>(inserted.size()), 0};
    // Told last, so the field finds the new text and caret already in place.
    if (auto field = std::dynamic_pointer_cast<TextField>(delegate())) field->textDidChange(*this);
}

bool TextView::doCommandBySelector(const Selector& selector) {
    if (auto field = std::dynamic_pointer_cast<TextField>(delegate()); field && fieldEditor_)
        if (field->doCommandBySelector(*this, selector)) return true;
    if (selector == "deleteBackward:" && editable_) {
        // With just a caret, the cluster before it is selected first, so that one deletion path
        // serves both cases. An "e" followed by a combining accent is two units, so a caret at 2
        // becomes the selection {0, 2}. At the start of the text nothing is deleted, yet the
        // command counts as handled.
        if (selectedRange_.length == 0 && selectedRange_.location > 0) {
            // The character before the caret, whole.
            std::u16string units = utf16(string_);
            auto before = utf8(std::u16string_view(units).substr(0, std::size_t(selectedRange_.location)));
            auto clusters = graphemeClusters(before);
            const auto last = static_cast<std::int64_t>(utf16Length(clusters.back()));
            selectedRange_ = {selectedRange_.location - last, last};
        }
        if (selectedRange_.length > 0) insertText("");
        return true;
    }
    if (selector == "selectAll:" && isSelectable()) {
        selectedRange_ = {0, length()};
        return true;
    }
    if (selector == "copy:" || selector == "cut:") {
        // The text of a password field never leaves it.
        if (fieldEditor_ && std::dynamic_pointer_cast<SecureTextField>(delegate())) return true;
        // Returning before the pasteboard is touched keeps its earlier contents when nothing is
        // selected.
        if (selectedRange_.length == 0) return true;
        const std::u16string units = utf16(string_);
        auto selected = utf8(std::u16string_view(units).substr(std::size_t(selectedRange_.location),
                                                               std::size_t(selectedRange_.length)));
        auto pasteboard = Pasteboard::general();
        pasteboard->declareTypes({Pasteboard::stringType}, nullptr);
        pasteboard->setString(selected, Pasteboard::stringType);
        // In a view that is not editable, a cut therefore acts as a copy.
        if (selector == "cut:" && editable_) insertText("");
        return true;
    }
    if (selector == "paste:") {
        if (!editable_) return true;
        if (auto text = Pasteboard::general()->stringForType(Pasteboard::stringType)) {
            // A single-line field takes the text up to its first line break.
            if (fieldEditor_) text = text->substr(0, text->find_first_of("\r\n"));
            insertText(*text);
        }
        return true;
    }
    // Any other text view falls through and answers false for these two commands.
    if (fieldEditor_ && (selector == "moveUp:" || selector == "moveDown:")) {
        selectedRange_ = {selector == "moveUp:" ? 0 : length(), 0};
        return true;
    }
    if (selector == "moveLeft:" || selector == "moveRight:") {
        const bool left = selector == "moveLeft:";
        // A selection collapses to the edge on the arrow's side without stepping any further.
        if (selectedRange_.length > 0) {
            selectedRange_ = {left ? selectedRange_.location : selectedRange_.location + selectedRange_.length, 0};
            return true;
        }
        const std::u16string units = utf16(string_);
        const auto caret = static_cast<std::size_t>(selectedRange_.location);
        // A whole character at a time.
        if (left && caret > 0) {
            // The text on the arrow's side of the caret is split into clusters, and the nearest
            // one gives the step: the last going left, the first going right. The bounds checks
            // ensure that there is one to take.
            const auto clusters = graphemeClusters(utf8(std::u16string_view(units).substr(0, caret)));
            selectedRange_.location -= static_cast<std::int64_t>(utf16Length(clusters.back()));
        } else if (!left && caret < units.size()) {
            const auto clusters = graphemeClusters(utf8(std::u16string_view(units).substr(caret)));
            selectedRange_.location += static_cast<std::int64_t>(utf16Length(clusters.front()));
        }
        return true;
    }
    return false;
}

bool TextView::resignFirstResponder() {
    // The return value is true in either case, so ending the editing cannot hold the focus back.
    if (auto field = std::dynamic_pointer_cast<TextField>(delegate()); field && fieldEditor_)
        field->textDidEndEditing(*this);
    return true;
}

void TextView::draw(Rect, GraphicsContext&) {
    if (fieldEditor_ || string_.empty()) return;
    drawing::drawText(string_, *Font::systemFont(Font::systemFontSize()), *textColor(), bounds().insetBy(4, 2),
                      isFlipped(), true);
}

}  // namespace platform
