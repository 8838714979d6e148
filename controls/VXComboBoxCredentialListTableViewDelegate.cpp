/*
 * Maps each table row back to its credential item and derives selection, height and appearance
 * from it. The path runs from the table to the combo box that is its data source, and from there
 * to the combo box's own data source. When a step fails, the row is treated as an ordinary
 * selectable one and its cell is left as it was.
 */
#include <OrvexSDKKit/controls/VXComboBoxCredentialListTableViewDelegate.h>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/text/AttributedString.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/controls/TextFieldCell.h>

using namespace platform;

VXComboBoxCredentialListDataSource::ItemPtr VXComboBoxCredentialListTableViewDelegate::credentialListItem(
    std::int64_t row, TableView& tableView) {
    auto comboBox = std::dynamic_pointer_cast<ComboBox>(tableView.dataSource());
    if (!comboBox) return nullptr;
    auto source = std::dynamic_pointer_cast<VXComboBoxCredentialListDataSource>(comboBox->dataSource());
    if (!source || row < 0 || row >= static_cast<std::int64_t>(source->items().size())) return nullptr;
    return source->items()[static_cast<std::size_t>(row)];
}

bool VXComboBoxCredentialListTableViewDelegate::tableViewShouldSelectRow(TableView& tableView, std::int64_t row) {
    auto item = credentialListItem(row, tableView);
    // A row without an item stays selectable, so the delegate does not block lists it does not
    // know.
    return !item || !item->isCategory();
}

double VXComboBoxCredentialListTableViewDelegate::tableViewHeightOfRow(TableView& tableView, std::int64_t row) {
    auto item = credentialListItem(row, tableView);
    return item && item->isCategory() ? categoryRowHeight : regularRowHeight;
}

void VXComboBoxCredentialListTableViewDelegate::tableViewSelectionDidChange(TableView& tableView) {
    const auto row = tableView.selectedRow();
    // Covers selections made without asking tableViewShouldSelectRow() first. Once the selection
    // is cleared there is no valid row, so a further notification stops here.
    if (row < 0 || row == notFound || tableViewShouldSelectRow(tableView, row)) return;
    tableView.deselectAll(weak_from_this().lock());
}

void VXComboBoxCredentialListTableViewDelegate::tableViewWillDisplayCell(TableView& tableView, Cell& cell,
                                                                         std::int64_t row) {
    auto item = credentialListItem(row, tableView);
    auto* textCell = dynamic_cast<TextFieldCell*>(&cell);
    if (!item || !textCell) return;
    const bool category = item->isCategory();
    // State and colour are set for both kinds of row, so a reused cell keeps nothing from its
    // previous row.
    textCell->setEnabled(!category);
    textCell->setTextColor(category ? Color::controlText()->withSystemEffect(Color::SystemEffect::disabled)
                                    : Color::controlText());
    // The name and the subtitle get the same offset, which keeps them on one baseline.
    const double offset = category ? categoryBaselineOffset : regularBaselineOffset;
    TextAttributes nameAttributes;
    nameAttributes.baselineOffset = offset;
    auto text = std::make_shared<AttributedString>(item->name(), nameAttributes);
    if (!item->subtitle().empty()) {
        TextAttributes subtitleAttributes;
        subtitleAttributes.baselineOffset = offset;
        subtitleAttributes.font = Font::systemFont(Font::smallSystemFontSize());
        subtitleAttributes.foregroundColor = Color::secondaryLabel();
        text->append(" \u2014 " + item->subtitle(), subtitleAttributes);
    }
    TextAttributes truncating;
    ParagraphStyle style;
    style.lineBreakMode = LineBreakMode::byTruncatingTail;
    truncating.paragraphStyle = style;
    // Applied after the subtitle is appended so that the range covers the whole text: "root" with
    // subtitle "Web" is truncated as one line, "root — Web".
    text->addAttributes(truncating, {0, text->length()});
    // The plain name goes in first because setting it afterwards would replace the styled text.
    textCell->setStringValue(item->name());
    textCell->setAttributedStringValue(text);
}
