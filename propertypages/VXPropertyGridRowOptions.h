#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <limits>

// How a grid row lays out its fields.
struct ORVEXSDKKIT_EXPORT VXPropertyGridRowOptions {
    // Each further field of a row shows its own label inline.
    bool separateFields = false;
    // Points below the row.
    std::int64_t extraSpace = 0;
    // In a joined row, the first overlapFields - 1 controls overlap their
    // right neighbour by one point, so bordered controls share an edge.
    std::int64_t overlapFields = std::numeric_limits<std::int64_t>::max();
    // No label cell: the content spans both columns.
    bool fullWidth = false;

    // Presets, settable: rows built without options read `defaults` when
    // they are built.
    static VXPropertyGridRowOptions& defaults();
    static VXPropertyGridRowOptions& fullWidthRow();
};
