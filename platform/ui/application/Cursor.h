#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/graphics/Geometry.h>

namespace platform {

// The shapes the pointer takes.
enum class Cursor { arrow, iBeam, pointingHand };

// An area of a view in which the pointer takes a shape.
struct ORVEXSDKKIT_EXPORT CursorRect {
    Rect rect;
    Cursor cursor = Cursor::arrow;
    friend bool operator==(const CursorRect&, const CursorRect&) = default;
};

}  // namespace platform
