/*
 * Holds a paragraph's settings as plain values that compare field by field, with natural alignment
 * and word wrapping until a caller sets something else.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

namespace platform {

enum class TextAlignment { left, right, center, justified, natural };

enum class LineBreakMode {
    byWordWrapping,
    byCharWrapping,
    byClipping,
    byTruncatingHead,
    byTruncatingTail,
    byTruncatingMiddle,
};

// How the lines of a paragraph are set.
struct ORVEXSDKKIT_EXPORT ParagraphStyle {
    TextAlignment alignment = TextAlignment::natural;
    LineBreakMode lineBreakMode = LineBreakMode::byWordWrapping;
    friend bool operator==(const ParagraphStyle&, const ParagraphStyle&) = default;
};

}  // namespace platform
