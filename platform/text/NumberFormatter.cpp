#include <OrvexSDKKit/platform/text/NumberFormatter.h>

#include <cmath>
#include <cstdio>
#include <string>

#include <OrvexSDKKit/platform/values/Number.h>

namespace platform {

std::string NumberFormatter::stringFromNumber(double number) const {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number < 0 ? "-∞" : "+∞";
    // The plain style shows whole numbers; decimal shows up to the
    // fraction digits asked for (three when none are asked for).
    std::int64_t digits = style_ == Style::decimal ? std::max<std::int64_t>(maximumFractionDigits_, 3)
                                                   : maximumFractionDigits_;
    if (!allowsFloats_) digits = 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(std::min<std::int64_t>(digits, 15)), number);
    std::string text = buffer;
    auto point = text.find('.');
    if (point != std::string::npos) {
        // Trailing zeros go, down to the minimum fraction digits.
        std::size_t keep = point + 1 + static_cast<std::size_t>(minimumFractionDigits_);
        while (text.size() > keep && text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    if (grouping_ || style_ == Style::decimal) {
        // A comma before every third digit of the whole part, counted from
        // its end.
        const std::size_t start = text[0] == '-' ? 1 : 0;
        std::size_t end = text.find('.');
        if (end == std::string::npos) end = text.size();
        std::string grouped = text.substr(0, start);
        for (std::size_t at = start; at < end; ++at) {
            if (at > start && (end - at) % 3 == 0) grouped += ',';
            grouped += text[at];
        }
        grouped += text.substr(end);
        text = std::move(grouped);
    }
    return text;
}

std::optional<double> NumberFormatter::numberFromString(const std::string& input) const {
    std::string text;
    for (char c : input)
        if (c != ',' && c != ' ') text += c;
    if (text.empty() || !isPartialStringValid(text) || text == "-" || text == "+" || text == ".") return std::nullopt;
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (used != text.size() || !std::isfinite(value)) return std::nullopt;
    if (!allowsFloats_ && value != std::trunc(value)) return std::nullopt;
    if (minimum_ && value < *minimum_) return std::nullopt;
    if (maximum_ && value > *maximum_) return std::nullopt;
    return value;
}

std::optional<std::string> NumberFormatter::stringForObjectValue(const std::any& value) const {
    if (auto* number = std::any_cast<Number>(&value)) return stringFromNumber(number->doubleValue());
    if (auto* real = std::any_cast<double>(&value)) return stringFromNumber(*real);
    if (auto* integer = std::any_cast<std::int64_t>(&value)) return stringFromNumber(static_cast<double>(*integer));
    return std::nullopt;
}

std::optional<std::any> NumberFormatter::objectValueForString(const std::string& text, std::string* error) const {
    auto number = numberFromString(text);
    if (!number) {
        if (error) *error = "Invalid number";
        return std::nullopt;
    }
    if (!allowsFloats_) return std::any(Number(static_cast<std::int64_t>(*number)));
    return std::any(Number(*number));
}

bool NumberFormatter::isPartialStringValid(const std::string& text) const {
    bool point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') continue;
        if ((c == '-' || c == '+') && i == 0) continue;
        if (c == ',' && (grouping_ || style_ == Style::decimal)) continue;
        if (c == '.' && allowsFloats_ && !point) {
            point = true;
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace platform
