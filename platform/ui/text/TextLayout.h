#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/values/Range.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>

namespace platform {

// How wide characters are and how tall lines are in a font. The installed
// measurer serves all text layout of the model.
class ORVEXSDKKIT_EXPORT TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The advance of one user-perceived character.
    virtual double advance(const std::string& character, const Font& font) const = 0;
    virtual double lineHeight(const Font& font) const = 0;

    // The installed fonts' measurer (PangoTextMeasurer) unless another was
    // installed; the test programs install fixed metrics at start.
    static std::shared_ptr<const TextMeasurer> current();
    // Null installs the fixed-metrics measurer.
    static void setCurrent(std::shared_ptr<const TextMeasurer> measurer);
};

// Every character 0.6 em wide, every line 1.2 em tall.
class ORVEXSDKKIT_EXPORT FixedMetricsTextMeasurer : public TextMeasurer {
public:
    double advance(const std::string& character, const Font& font) const override;
    double lineHeight(const Font& font) const override;
};

// One laid-out line: its characters (UTF-16 units, without the line break)
// and the x offset of each character boundary from the line's start.
struct ORVEXSDKKIT_EXPORT LineFragment {
    Range characters;
    std::vector<double> offsets;  // characters.length + 1 entries
    double top = 0;
    double height = 0;
    // The UTF-16 units of the line break that ends the line; 0 where the
    // line wraps or the text ends.
    std::int64_t lineBreakLength = 0;
    double width() const { return offsets.back(); }
    // The x offset of a position of the text that lies on this line.
    double offsetOf(std::int64_t position) const;
};

// Lays the text out in lines no wider than `width` (a line holds at least
// one character); line feeds start new lines. Lines run downward from 0.
ORVEXSDKKIT_EXPORT std::vector<LineFragment> layOutLines(const std::string& text, const Font& font, double width);

// The rectangle the laid-out text covers, origin at the top left of the
// first line, wrapped within `size.width`.
ORVEXSDKKIT_EXPORT Rect boundingRectWithSize(const std::string& text, const Font& font, Size size);

}  // namespace platform
