/*
 * Gives a text field a list of values that opens in a borderless child window, and completes what
 * the user types from those values. The values come from the field's own items or from a data
 * source; numberOfItems and itemObjectValueAtIndex hide which, and the rest of the code goes
 * through them. The list's table has the combo box itself as its data source. A set listWindow_
 * means the list is open, and selected_ is -1 when no item is chosen.
 */
#include <OrvexSDKKit/platform/ui/lists/ComboBox.h>

#include <algorithm>

#include <OrvexSDKKit/platform/base/NotificationCenter.h>
#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>

namespace platform {

ComboBox::ComboBox() : ComboBox(Rect{}) {}

ComboBox::ComboBox(Rect frame) : TextField(frame) {}

ComboBox::ComboBox(ArchiveDecoder& decoder) : TextField(decoder) {
    addItemsWithObjectValues(decoder.decodeStrings("items"));
}

void ComboBox::addItemWithObjectValue(std::any value) { items_.push_back(std::move(value)); }

void ComboBox::addItemsWithObjectValues(const std::vector<std::any>& values) {
    items_.insert(items_.end(), values.begin(), values.end());
}

void ComboBox::addItemsWithObjectValues(const std::vector<std::string>& values) {
    for (const auto& value : values) items_.emplace_back(value);
}

// An index past the end appends: with three items, index 10 inserts at 3.
void ComboBox::insertItemWithObjectValue(std::any value, std::size_t index) {
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), std::move(value));
}

void ComboBox::removeItemAtIndex(std::size_t index) {
    if (index >= items_.size()) return;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    if (selected_ == static_cast<std::int64_t>(index)) selected_ = -1;
}

void ComboBox::removeAllItems() {
    items_.clear();
    selected_ = -1;
}

// A data source that is gone, or a negative answer from it, counts as no items.
std::int64_t ComboBox::numberOfItems() {
    if (usesDataSource_) {
        auto source = dataSource();
        return source ? std::max<std::int64_t>(0, source->numberOfItemsInComboBox(*this)) : 0;
    }
    return static_cast<std::int64_t>(items_.size());
}

// The range check also guards the data source: once it is gone numberOfItems is 0, so every index
// is turned away before dataSource() is used.
std::any ComboBox::itemObjectValueAtIndex(std::int64_t index) {
    if (index < 0 || index >= numberOfItems()) return {};
    if (usesDataSource_) return dataSource()->comboBoxObjectValueForItemAtIndex(*this, index);
    return items_[static_cast<std::size_t>(index)];
}

// A temporary cell turns the value into text, so any kind of value a cell can show works here.
std::string ComboBox::itemStringValueAtIndex(std::int64_t index) {
    Cell reader;
    reader.setObjectValue(itemObjectValueAtIndex(index));
    return reader.stringValue();
}

void ComboBox::selectItemAtIndex(std::int64_t index) {
    if (index < 0 || index >= numberOfItems()) return;
    selected_ = index;
    setObjectValue(itemObjectValueAtIndex(index));
    // While editing, the editor shows the chosen item.
    if (auto editor = currentEditor()) editor->setString(cell()->stringValue());
}

void ComboBox::deselectItemAtIndex(std::int64_t index) {
    if (selected_ == index) selected_ = -1;
}

void ComboBox::reloadData() {
    if (listTable_) listTable_->reloadData();
}

void ComboBox::scrollItemAtIndexToTop(std::int64_t index) {
    if (!listTable_ || index < 0 || index >= listTable_->numberOfRows()) return;
    if (auto clip = std::dynamic_pointer_cast<ClipView>(listTable_->superview()))
        clip->scrollToPoint({0, listTable_->rectOfRow(index).minY()});
}

std::int64_t ComboBox::numberOfRowsInTableView(TableView&) { return numberOfItems(); }

// Opens the list against the bottom edge of the field. The notification goes out first, so an
// observer can still change the items before they are counted.
void ComboBox::showList() {
    auto window = this->window();
    if (!window) return;
    NotificationCenter::defaultCenter().post(willPopUpNotification, shared_from_this());
    // At least one row is shown even for an empty list, and at most visibleItems_. The 2 added to
    // the row height below matches the table's vertical spacing: 12 items with a limit of 5 and a
    // height of 16 give 5 * 18 = 90.
    const double rows = double(std::min<std::int64_t>(std::max<std::int64_t>(numberOfItems(), 1), visibleItems_));
    Rect below = convertRectToView(bounds(), nullptr);
    const double height = rows * (itemHeight_ + 2);
    Rect frame{window->frame().minX() + below.minX(), window->frame().minY() + below.minY() - height, below.width(),
               height};
    listWindow_ = create<Window>(frame, Window::borderless);
    auto scroller = create<ScrollView>(Rect{{0, 0}, frame.size});
    scroller->setHasVerticalScroller(hasVerticalScroller_);
    scroller->setAutohidesScrollers(true);
    listTable_ = std::make_shared<TableView>(Rect{0, 0, frame.width(), 0});
    listTable_->setRowHeight(itemHeight_);
    listTable_->setIntercellSpacing({3, 2});
    scroller->setDocumentView(listTable_);
    listWindow_->setContentView(scroller);
    listTable_->setDataSource(std::static_pointer_cast<ComboBox>(shared_from_this()));
    window->addChildWindow(listWindow_);
    listWindow_->orderFront();
}

// Does nothing when the list is closed. Observers are told while the window still exists; it then
// leaves its parent and the screen before the references are dropped.
void ComboBox::closeList() {
    if (!listWindow_) return;
    NotificationCenter::defaultCenter().post(willDismissNotification, shared_from_this());
    if (auto parent = listWindow_->parentWindow()) parent->removeChildWindow(listWindow_);
    listWindow_->orderOut();
    listWindow_.reset();
    listTable_.reset();
}

void ComboBox::userClicksArrow() {
    if (!isEnabled()) return;
    if (listWindow_)
        closeList();
    else
        showList();
}

// The order matters to the action's receiver: by the time it runs, the field holds the new value
// and the list is closed.
void ComboBox::userChoosesItemInList(std::int64_t index) {
    if (!listWindow_ || index < 0 || index >= numberOfItems()) return;
    selectItemAtIndex(index);
    closeList();
    sendAction();
}

void ComboBox::userTypes(const std::string& text) {
    if (!isEnabled() || !isEditable()) return;
    auto editor = currentEditor();
    // Typing needs an editor, so the field first asks to become first responder. Without a window,
    // or if no editor results, the text is appended to the value instead.
    if (!editor)
        if (auto window = this->window())
            window->makeFirstResponder(std::static_pointer_cast<Responder>(shared_from_this()));
    editor = currentEditor();
    if (editor)
        editor->insertText(text);
    else
        setStringValue(stringValue() + text);
    // Typed text no longer stands for a chosen item, even if it happens to equal one.
    selected_ = -1;
    if (!completes_) return;
    const std::string typed = stringValue();
    if (typed.empty()) return;
    std::string completion;
    if (auto source = dataSource(); usesDataSource_ && source) {
        completion = source->comboBoxCompletedString(*this, typed);
    } else {
        const std::string folded = foldCase(typed);
        for (std::int64_t index = 0; index < numberOfItems(); ++index) {
            std::string item = itemStringValueAtIndex(index);
            // Finding the folded text at position 0 means the item begins with it, whatever the
            // case. The first match in list order wins.
            if (foldCase(item).rfind(folded, 0) == 0) {
                completion = item;
                break;
            }
        }
    }
    // Stops when there is no match or the match adds nothing to the typed text.
    if (completion.size() <= typed.size()) return;
    // The completed part is selected, so that typing on replaces it.
    const auto typedLength = static_cast<std::int64_t>(utf16Length(typed));
    // Lengths are in UTF-16 units, as the editor's range is. Typing "ap" with the item "apple"
    // selects {2, 3}, the "ple".
    const auto fullLength = static_cast<std::int64_t>(utf16Length(completion));
    if (editor) {
        editor->setString(completion);
        editor->setSelectedRange({typedLength, fullLength - typedLength});
    } else {
        setStringValue(completion);
    }
}

void ComboBox::draw(Rect dirtyRect, GraphicsContext& context) {
    TextField::draw(dirtyRect, context);
    // The arrow button at the right end.
    Appearance::performAsCurrentDrawing(effectiveAppearance(), [&] {
        const Rect b = bounds();
        // In a field 100 wide starting at 0, the button runs from 82 to 99, leaving one point free
        // at the edge.
        Rect button{b.maxX() - 18, b.minY() + 1, 17, b.height() - 2};
        drawing::fillPath(BezierPath::roundedRect(button, 3, 3), *Color::controlAccent());
        BezierPath arrow;
        arrow.moveTo({button.midX() - 3.5, button.midY() + 1.5});
        arrow.lineTo({button.midX(), button.midY() - 2});
        arrow.lineTo({button.midX() + 3.5, button.midY() + 1.5});
        drawing::strokePath(arrow, *Color::white(), 1.5);
    });
}

}  // namespace platform
