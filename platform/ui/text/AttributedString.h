#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/values/Range.h>
#include <OrvexSDKKit/platform/values/URL.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/text/ParagraphStyle.h>

namespace platform {

enum class UnderlineStyle { single, thick, doubled };

// The attributes of a run of text; an unset field is no attribute.
struct ORVEXSDKKIT_EXPORT TextAttributes {
    FontPtr font;
    ColorPtr foregroundColor;
    std::optional<ParagraphStyle> paragraphStyle;
    std::optional<UnderlineStyle> underlineStyle = std::nullopt;  // none: not underlined
    // A link: normally a URL; text that set the attribute by hand may hold a
    // string instead, which is no URL to open.
    std::optional<std::variant<URL, std::string>> link = std::nullopt;
    // Points the text sits above (negative: below) the line's baseline.
    std::optional<double> baselineOffset = std::nullopt;

    // These attributes with the ones set in `other` laid over them.
    TextAttributes mergedWith(const TextAttributes& other) const;
    bool empty() const {
        return !font && !foregroundColor && !paragraphStyle && !underlineStyle && !link && !baselineOffset;
    }
    // Fonts and colours compare as objects.
    friend ORVEXSDKKIT_EXPORT bool operator==(const TextAttributes& a, const TextAttributes& b);
};

// Text whose runs carry attributes; positions and ranges count UTF-16 units.
class ORVEXSDKKIT_EXPORT AttributedString : public Object {
public:
    struct Run {
        Range range;
        TextAttributes attributes;
    };

    explicit AttributedString(std::string text = {}, const TextAttributes& attributes = {});

    const std::string& string() const { return string_; }
    std::int64_t length() const { return length_; }
    // Lays the attributes over those of the range (cut back to the text).
    void addAttributes(const TextAttributes& attributes, Range range);
    // Adds text with its attributes at the end; a run equal to the last one
    // extends it, so building text piece by piece stays linear.
    void append(std::string_view text, const TextAttributes& attributes);
    // The attributes at a position and the longest range around it that
    // has the same ones; nothing outside the text.
    std::optional<TextAttributes> attributesAtIndex(std::int64_t index, Range* effectiveRange = nullptr) const;
    // Consecutive runs covering the text, neighbours always different.
    const std::vector<Run>& runs() const { return runs_; }

    std::string className() const override { return "AttributedString"; }

private:
    void mergeNeighbours();

    std::string string_;
    std::int64_t length_;
    std::vector<Run> runs_;
};

using AttributedStringPtr = std::shared_ptr<AttributedString>;

}  // namespace platform
