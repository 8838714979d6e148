#include <OrvexSDKKit/platform/ui/text/LayoutManager.h>

#include <algorithm>

#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/platform/ui/text/TextLayout.h>

namespace platform {

void LayoutManager::setText(std::string text, FontPtr font) {
    text_ = std::move(text);
    if (font) font_ = std::move(font);
}

std::vector<Rect> LayoutManager::rectArrayForCharacterRange(Range characterRange, Range selectedCharacterRange,
                                                            const TextContainer& container) const {
    if (containers_.empty() || containers_.front().get() != &container) return {};
    const auto length = static_cast<std::int64_t>(utf16Length(text_));
    if (characterRange.location < 0 || characterRange.location > length || characterRange.length < 0) return {};
    const Range range = characterRange.clampedTo(length);
    const bool selection = selectedCharacterRange.location != notFound;
    const double padding = container.lineFragmentPadding();
    const double lineWidth = std::max(0.0, container.size().width - 2 * padding);

    const auto lines = layOutLines(text_, *font_, lineWidth);
    std::vector<const LineFragment*> touched;
    for (const auto& line : lines) {
        const std::int64_t lineEnd = line.characters.end() + line.lineBreakLength;
        const bool overlaps = range.length == 0 ? range.location >= line.characters.location &&
                                                      range.location <= line.characters.end()
                                                : range.location < lineEnd && range.end() > line.characters.location;
        if (overlaps) touched.push_back(&line);
        // An insertion point where a line wraps stays on the line it ends.
        if (range.length == 0 && overlaps) break;
    }
    std::vector<Rect> rects;
    for (const auto* line : touched) {
        double start = line->offsetOf(std::max(range.location, line->characters.location));
        double end = line->offsetOf(std::min(range.end(), line->characters.end()));
        if (selection && line != touched.back()) end = lineWidth;
        rects.push_back({padding + start, line->top, end - start, line->height});
    }
    return rects;
}

std::int64_t LayoutManager::characterIndexForPoint(Point point, const TextContainer& container) const {
    if (containers_.empty() || containers_.front().get() != &container) return notFound;
    const double padding = container.lineFragmentPadding();
    const auto lines = layOutLines(text_, *font_, std::max(0.0, container.size().width - 2 * padding));
    if (lines.empty() || utf16Length(text_) == 0) return notFound;
    const LineFragment* line = &lines.back();
    for (const auto& candidate : lines) {
        if (point.y < candidate.top + candidate.height) {
            line = &candidate;
            break;
        }
    }
    if (line->characters.length == 0) return line->characters.location;
    const double x = point.x - padding;
    for (std::int64_t i = 0; i < line->characters.length; ++i) {
        if (x < line->offsets[static_cast<std::size_t>(i) + 1]) return line->characters.location + i;
    }
    return line->characters.end() - 1;
}

}  // namespace platform
