/*
 * Draws a strip of titles from the columns of the table it points to, read anew at each draw, so
 * that no copy has to be kept in step. The table is held weakly; once it is gone, only the
 * background and the bottom line are drawn.
 */
#include <OrvexSDKKit/platform/ui/lists/TableHeaderView.h>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/controls/Cell.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/lists/TableView.h>

namespace platform {

void TableHeaderView::didDecode(ArchiveDecoder& decoder) {
    View::didDecode(decoder);
    if (auto table = decoder.decodeObjectIfPresent<TableView>("tableView")) setTableView(table);
}

void TableHeaderView::draw(Rect, GraphicsContext&) {
    const Rect box = bounds();
    drawing::fillRect(box, *Color::controlBackground());
    drawing::fillRect({box.minX(), box.maxY() - 1, box.width(), 1}, *Color::separator());
    auto table = tableView();
    if (!table) return;
    auto font = Font::systemFont(Font::smallSystemFontSize());
    double x = table->intercellSpacing().width / 2;
    for (const auto& column : table->tableColumns()) {
        drawing::drawText(column->title(), *font, *Color::secondaryLabel(),
                          {x + 3, box.minY() + 3, column->width() - 6, box.height() - 4}, true, false);
        // With widths 100 and 50 and a spacing of 3, x goes 1.5, 104.5, 157.5, and the dividers
        // stand at 103 and 156.
        x += column->width() + table->intercellSpacing().width;
        drawing::fillRect({x - table->intercellSpacing().width / 2, box.minY() + 3, 1, box.height() - 6},
                          *Color::separator());
    }
}

}  // namespace platform
