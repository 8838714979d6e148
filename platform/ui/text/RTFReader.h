#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstddef>
#include <string_view>

#include <OrvexSDKKit/platform/ui/text/AttributedString.h>

namespace platform {

// What a reader of RTF from outside will take on: documents are small, and
// no real one nests its groups more than a few dozen deep.
struct ORVEXSDKKIT_EXPORT RTFReaderLimits {
    static constexpr std::size_t maximumInputSize = 32 * 1024 * 1024;
    static constexpr std::size_t maximumGroupDepth = 512;
};

// Reads RTF into attributed text: the text of the document's body with its
// paragraph breaks, tabs and escaped characters (code-page bytes after the
// font's character set or the document's code page, Unicode characters with
// their fallback skipped), and per run the font (the font table's name, the
// size, bold and italic), the underline and the colour of the colour table.
// Unknown control words and destinations are passed over. Nothing when the
// bytes do not begin an RTF document ("{\rtf"), are larger than
// `RTFReaderLimits::maximumInputSize`, or nest groups deeper than
// `RTFReaderLimits::maximumGroupDepth`. A document cut short keeps the text
// read so far. Time and memory grow linearly with the input.
ORVEXSDKKIT_EXPORT AttributedStringPtr attributedStringWithRTF(std::string_view bytes);

}  // namespace platform
