/*
 * Adds search behaviour to a text field: typing, Return and cancel each change or read the text
 * through the base class and then send the action. The base decides whether that text is in the
 * window's field editor or in the cell.
 */
#include <OrvexSDKKit/platform/ui/controls/SearchField.h>

#include <algorithm>

#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace platform {

namespace {

// The base class uses a cell it is given as it is, so the bezel and background have to be set
// here.
TextFieldCellPtr searchCell() {
    auto cell = std::make_shared<TextFieldCell>();
    cell->setBezeled(true);
    cell->setBezelStyle(TextFieldBezelStyle::rounded);
    cell->setDrawsBackground(true);
    cell->setPlaceholderString("Search");
    cell->setUsesSingleLineMode(true);
    cell->setScrollable(true);
    return cell;
}

}  // namespace

SearchField::SearchField() : TextField(Rect{}, searchCell()) {}

SearchField::SearchField(Rect frame) : TextField(frame, searchCell()) {}

SearchField::SearchField(ArchiveDecoder& decoder) : TextField(decoder, searchCell()) {
    if (auto value = decoder.decodeIfPresent<bool>("sendsSearchStringImmediately"))
        setSendsSearchStringImmediately(*value);
}

void SearchField::userTypes(const std::string& text) {
    if (!isEnabled() || !isEditable()) return;
    auto editor = currentEditor();
    if (!editor) {
        // Taking the focus installs the field editor, so the editor is asked for again afterwards.
        // Without a window there is still none, and the text is appended to the value instead.
        if (auto window = this->window())
            window->makeFirstResponder(std::static_pointer_cast<Responder>(shared_from_this()));
        editor = currentEditor();
    }
    if (editor) {
        editor->insertText(text);
    } else {
        setStringValue(stringValue() + text);
    }
    if (!sendsWhole_) sendAction();
}

void SearchField::userPressesReturn() {
    if (!isEnabled()) return;
    // Remembered before the action goes out, so its handler already finds this search among the
    // recent ones.
    remember(stringValue());
    sendAction();
}

void SearchField::userClicksCancelButton() {
    if (!isEnabled() || stringValue().empty()) return;
    setStringValue("");
    sendAction();
}

void SearchField::remember(const std::string& search) {
    if (search.empty() || maximumRecents_ == 0) return;
    // Removing an equal entry first moves a repeated search to the front: "b" on {"a", "b"} gives
    // {"b", "a"}.
    std::erase(recentSearches_, search);
    recentSearches_.insert(recentSearches_.begin(), search);
    if (static_cast<std::int64_t>(recentSearches_.size()) > maximumRecents_)
        recentSearches_.resize(static_cast<std::size_t>(maximumRecents_));
}

void SearchField::draw(Rect dirtyRect, GraphicsContext& context) {
    TextField::draw(dirtyRect, context);
    // The magnifying glass at the left.
    Appearance::performAsCurrentDrawing(effectiveAppearance(), [&] {
        const Rect b = bounds();
        Rect lens{b.minX() + 6, b.midY() - 3, 7, 7};
        drawing::strokePath(BezierPath::ovalInRect(lens), *Color::secondaryLabel(), 1.2);
    });
}

}  // namespace platform
