#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>

#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/ui/lists/TableView.h>

// The rectangle to scroll to so that the row shows with up to
// `bufferRowCount` rows (or the table's edge) above and below it: the
// largest such rectangle that the enclosing scroll view can show, else the
// row alone.
ORVEXSDKKIT_EXPORT platform::Rect vx_rectForRow(platform::TableView& tableView, std::int64_t row,
                                                std::int64_t bufferRowCount);
// Scrolls the row into view with buffer rows around it (the rectangle comes
// through the table's "vx_rectForRow:fittingBufferRowCount:"); the row
// alone when the count is 0 or less or the rectangle is unusable.
ORVEXSDKKIT_EXPORT void vx_scrollRowToVisible(platform::TableView& tableView, std::int64_t row,
                                              std::int64_t bufferRowCount);
