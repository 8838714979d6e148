#include <OrvexSDKKit/platform/ui/text/AttributedString.h>

#include <algorithm>

#include <OrvexSDKKit/platform/text/Text.h>

namespace platform {

TextAttributes TextAttributes::mergedWith(const TextAttributes& other) const {
    TextAttributes merged = *this;
    if (other.font) merged.font = other.font;
    if (other.foregroundColor) merged.foregroundColor = other.foregroundColor;
    if (other.paragraphStyle) merged.paragraphStyle = other.paragraphStyle;
    if (other.underlineStyle) merged.underlineStyle = other.underlineStyle;
    if (other.link) merged.link = other.link;
    if (other.baselineOffset) merged.baselineOffset = other.baselineOffset;
    return merged;
}

bool operator==(const TextAttributes& a, const TextAttributes& b) {
    auto sameObject = [](const auto& x, const auto& y) { return x == y || (x && y && x->isEqual(*y)); };
    return sameObject(a.font, b.font) && sameObject(a.foregroundColor, b.foregroundColor) &&
           a.paragraphStyle == b.paragraphStyle && a.underlineStyle == b.underlineStyle && a.link == b.link &&
           a.baselineOffset == b.baselineOffset;
}

AttributedString::AttributedString(std::string text, const TextAttributes& attributes)
    : string_(std::move(text)), length_(static_cast<std::int64_t>(utf16Length(string_))) {
    if (length_ > 0) runs_.push_back({{0, length_}, attributes});
}

void AttributedString::addAttributes(const TextAttributes& attributes, Range range) {
    range = range.clampedTo(length_);
    if (range.length == 0) return;
    std::vector<Run> updated;
    for (const auto& run : runs_) {
        const std::int64_t start = std::max(run.range.location, range.location);
        const std::int64_t end = std::min(run.range.end(), range.end());
        if (start >= end) {
            updated.push_back(run);
            continue;
        }
        if (run.range.location < start)
            updated.push_back({{run.range.location, start - run.range.location}, run.attributes});
        updated.push_back({{start, end - start}, run.attributes.mergedWith(attributes)});
        if (end < run.range.end()) updated.push_back({{end, run.range.end() - end}, run.attributes});
    }
    runs_ = std::move(updated);
    mergeNeighbours();
}

void AttributedString::append(std::string_view text, const TextAttributes& attributes) {
    const auto added = static_cast<std::int64_t>(utf16Length(text));
    if (added == 0) return;
    string_.append(text);
    if (!runs_.empty() && runs_.back().attributes == attributes) {
        runs_.back().range.length += added;
    } else {
        runs_.push_back({{length_, added}, attributes});
    }
    length_ += added;
}

void AttributedString::mergeNeighbours() {
    std::vector<Run> merged;
    for (const auto& run : runs_) {
        if (!merged.empty() && merged.back().attributes == run.attributes) {
            merged.back().range.length += run.range.length;
        } else {
            merged.push_back(run);
        }
    }
    runs_ = std::move(merged);
}

std::optional<TextAttributes> AttributedString::attributesAtIndex(std::int64_t index, Range* effectiveRange) const {
    for (const auto& run : runs_) {
        if (!run.range.contains(index)) continue;
        if (effectiveRange) *effectiveRange = run.range;
        return run.attributes;
    }
    return std::nullopt;
}

}  // namespace platform
