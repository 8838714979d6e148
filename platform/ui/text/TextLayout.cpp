#include <OrvexSDKKit/platform/ui/text/TextLayout.h>

#include <algorithm>
#include <mutex>

#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/platform/ui/text/PangoTextMeasurer.h>

namespace platform {

namespace {

// Real fonts unless someone installs others (tests install fixed metrics);
// the font library is reached only when text is first measured with it.
struct MeasurerSlot {
    std::mutex mutex;
    std::shared_ptr<const TextMeasurer> measurer;
};

MeasurerSlot& measurerSlot() {
    static auto& slot = *new MeasurerSlot;
    return slot;
}

bool isLineBreak(const std::string& character) {
    return character == "\n" || character == "\r" || character == "\r\n" || character == "\u2028" ||
           character == "\u2029";
}

}  // namespace

std::shared_ptr<const TextMeasurer> TextMeasurer::current() {
    auto& slot = measurerSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.measurer) slot.measurer = std::make_shared<PangoTextMeasurer>();
    return slot.measurer;
}

void TextMeasurer::setCurrent(std::shared_ptr<const TextMeasurer> measurer) {
    auto& slot = measurerSlot();
    std::lock_guard lock(slot.mutex);
    slot.measurer = measurer ? std::move(measurer) : std::make_shared<FixedMetricsTextMeasurer>();
}

double FixedMetricsTextMeasurer::advance(const std::string&, const Font& font) const { return 0.6 * font.pointSize(); }

double FixedMetricsTextMeasurer::lineHeight(const Font& font) const { return 1.2 * font.pointSize(); }

double LineFragment::offsetOf(std::int64_t position) const {
    auto index = std::clamp<std::int64_t>(position - characters.location, 0, characters.length);
    // A position inside a character (between two UTF-16 units of one
    // cluster) has the offset of the cluster's start; offsets repeat there.
    return offsets[static_cast<std::size_t>(index)];
}

std::vector<LineFragment> layOutLines(const std::string& text, const Font& font, double width) {
    auto measurer = TextMeasurer::current();
    const double height = measurer->lineHeight(font);
    std::vector<LineFragment> lines;
    LineFragment line{{0, 0}, {0.0}, 0, height};
    std::int64_t position = 0;
    auto finish = [&](std::int64_t next) {
        line.lineBreakLength = next - line.characters.end();
        lines.push_back(line);
        line = LineFragment{{next, 0}, {0.0}, line.top + height, height};
    };
    const auto clusters = graphemeClusters(text);
    // Where the current line may break: after its last space or tab (the
    // cluster index and text position that start the next line).
    std::size_t breakCluster = 0;
    std::int64_t breakPosition = -1;
    for (std::size_t index = 0; index < clusters.size(); ++index) {
        const auto& character = clusters[index];
        const auto units = static_cast<std::int64_t>(utf16Length(character));
        if (isLineBreak(character)) {
            finish(position + units);
            breakPosition = -1;
        } else {
            const double advance = measurer->advance(character, font);
            if (line.characters.length > 0 && line.width() + advance > width) {
                if (breakPosition > line.characters.location) {
                    // Words stay whole: the line ends after its last space
                    // and the word that did not fit starts the next one.
                    const auto kept = breakPosition - line.characters.location;
                    line.characters.length = kept;
                    line.offsets.resize(static_cast<std::size_t>(kept) + 1);
                    finish(breakPosition);
                    position = breakPosition;
                    index = breakCluster - 1;
                    breakPosition = -1;
                    continue;
                }
                finish(position);
            }
            const double start = line.width();
            for (std::int64_t unit = 1; unit < units; ++unit) line.offsets.push_back(start);
            line.offsets.push_back(start + advance);
            line.characters.length += units;
            if (character == " " || character == "\t") {
                breakPosition = position + units;
                breakCluster = index + 1;
            }
        }
        position += units;
    }
    lines.push_back(line);
    return lines;
}

Rect boundingRectWithSize(const std::string& text, const Font& font, Size size) {
    auto lines = layOutLines(text, font, size.width);
    double width = 0;
    for (const auto& line : lines) width = std::max(width, line.width());
    return {0, 0, width, lines.back().top + lines.back().height};
}

}  // namespace platform
