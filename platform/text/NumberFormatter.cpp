/*
 * Turns numbers into text and typed text back into numbers, following the settings held by the
 * formatter. Parsing runs through read, which strips separators, checks the characters, converts
 * and then applies the bounds; the public parsers differ in how much of its Reading they pass on.
 * Doubles are printed with snprintf and integers with std::to_string, and finite results of both
 * end in withGrouping. isPartialStringValid serves editing and is also the character check inside
 * read.
 */
#include <OrvexSDKKit/platform/text/NumberFormatter.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include <OrvexSDKKit/platform/values/Number.h>

namespace platform {

namespace {

constexpr const char* invalidNumber = "Invalid number";
constexpr const char* outOfRange = "Out of range";

// A text read as a number, or why it is none. Whole numbers are read
// exactly: a double holds no whole number past 2^53 exactly, so the check
// against the 64-bit range is made on the digits.
struct Reading {
    double value = 0;
    // Set when floats are not allowed; value then holds the same number rounded to a double.
    std::optional<std::int64_t> whole;
    // Null means the text was read. A refusal points at one of the constants above, so nobody has
    // to free it.
    const char* refusal = nullptr;
};

Reading refused(const char* reason) { return Reading{0, std::nullopt, reason}; }

Reading read(const NumberFormatter& formatter, const std::string& input) {
    std::string text;
    // Separators go before any check, whatever the grouping setting: "1,234.5" is judged and
    // converted as "1234.5".
    for (char c : input)
        if (c != ',' && c != ' ') text += c;
    // A lone sign or point may stand while typing but is no number yet, so it is refused here. The
    // character check also keeps out forms that strtod would accept, such as "1e5", "0x10" and
    // "inf".
    if (text.empty() || !formatter.isPartialStringValid(text) || text == "-" || text == "+" || text == ".")
        return refused(invalidNumber);
    Reading reading;
    if (!formatter.allowsFloats()) {
        // from_chars takes a minus but no plus.
        std::string_view digits = text;
        if (digits.front() == '+') digits.remove_prefix(1);
        std::int64_t whole = 0;
        const auto [stop, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), whole);
        // 9223372036854775807 still fits; 9223372036854775808 ends here.
        if (problem == std::errc::result_out_of_range) return refused(outOfRange);
        if (problem != std::errc() || stop != digits.data() + digits.size()) return refused(invalidNumber);
        reading.whole = whole;
        reading.value = static_cast<double>(whole);
    } else {
        char* stop = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so an old ERANGE
        // would refuse a good number.
        errno = 0;
        reading.value = std::strtod(text.c_str(), &stop);
        // Catches what the character check lets through without digits: for "-." strtod converts
        // nothing and leaves stop at the start.
        if (stop != text.c_str() + text.size()) return refused(invalidNumber);
        // Overflow gives infinity together with ERANGE, so this test must come before the errno
        // test. What is left for that one is a number too close to zero, which counts as invalid.
        if (!std::isfinite(reading.value)) return refused(outOfRange);
        if (errno == ERANGE) return refused(invalidNumber);
    }
    // The bounds are inclusive, and a bound that is not set checks nothing.
    if (formatter.minimum() && reading.value < *formatter.minimum()) return refused(invalidNumber);
    if (formatter.maximum() && reading.value > *formatter.maximum()) return refused(invalidNumber);
    return reading;
}

// A comma before every third digit of the whole part, counted from its end.
std::string grouped(const std::string& text) {
    const std::size_t start = text[0] == '-' ? 1 : 0;
    std::size_t end = text.find('.');
    if (end == std::string::npos) end = text.size();
    std::string result = text.substr(0, start);
    // For "-1234567.5", start is 1 and end is 8. Commas go in where end - at is 6 and 3, giving
    // "-1,234,567.5"; the test on start prevents a comma before the first digit.
    for (std::size_t at = start; at < end; ++at) {
        if (at > start && (end - at) % 3 == 0) result += ',';
        result += text[at];
    }
    result += text.substr(end);
    return result;
}

// The plain style shows whole numbers; decimal shows up to the fraction
// digits asked for (three when none are asked for).
std::int64_t fractionDigitsShown(const NumberFormatter& formatter) {
    if (!formatter.allowsFloats()) return 0;
    const std::int64_t asked = formatter.maximumFractionDigits();
    const bool decimal = formatter.numberStyle() == NumberFormatter::Style::decimal;
    // Three is a floor in decimal style: 0 asked gives 3, 5 gives 5 and 20 gives 15. The plain
    // style takes the number asked for, up to the same cap of 15.
    return std::min<std::int64_t>(decimal ? std::max<std::int64_t>(asked, 3) : asked, 15);
}

std::string withGrouping(const NumberFormatter& formatter, std::string text) {
    // A small negative can round to nothing: -0.3 without fraction digits prints as "-0".
    if (text == "-0") text = "0";
    const bool decimal = formatter.numberStyle() == NumberFormatter::Style::decimal;
    return formatter.usesGroupingSeparator() || decimal ? grouped(text) : text;
}

// Exact, where a double would round a number past 2^53.
template <class Integer>
std::string integerText(const NumberFormatter& formatter, Integer number) {
    std::string text = std::to_string(number);
    // The minimum cannot exceed the digits shown. In decimal style a minimum of 2 writes 5 as
    // "5.00"; where no fraction is shown it stays "5", without a point.
    const auto zeros = std::min(formatter.minimumFractionDigits(), fractionDigitsShown(formatter));
    // In two steps: GCC 12 warns about the overlap of a single `+` at -O3.
    if (zeros > 0) {
        text += '.';
        text.append(static_cast<std::size_t>(zeros), '0');
    }
    return withGrouping(formatter, std::move(text));
}

}  // namespace

// Prints with the most fraction digits allowed, then trims. In decimal style with no minimum,
// 1234.5 becomes "1234.500", then "1234.5", then "1,234.5".
std::string NumberFormatter::stringFromNumber(double number) const {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number < 0 ? "-∞" : "+∞";
    // Every digit of the whole part: 1e300 has 301 of them.
    const int digits = static_cast<int>(fractionDigitsShown(*this));
    // The first snprintf call writes nothing and returns the length needed, without the
    // terminator.
    std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", digits, number)), '\0');
    // The extra one in the size lets snprintf put its terminator over the string's own.
    std::snprintf(text.data(), text.size() + 1, "%.*f", digits, number);
    auto point = text.find('.');
    // Without a point there is no fraction to trim, and the zeros of "100" must stay.
    if (point != std::string::npos) {
        // Trailing zeros go, down to the minimum fraction digits.
        std::size_t keep = point + 1 + static_cast<std::size_t>(minimumFractionDigits_);
        while (text.size() > keep && text.back() == '0') text.pop_back();
        // With a minimum of 0, "3.000" has been cut down to "3." by now.
        if (text.back() == '.') text.pop_back();
    }
    return withGrouping(*this, std::move(text));
}

std::optional<double> NumberFormatter::numberFromString(const std::string& input) const {
    const Reading reading = read(*this, input);
    if (reading.refusal) return std::nullopt;
    return reading.value;
}

std::optional<std::string> NumberFormatter::stringForObjectValue(const std::any& value) const {
    if (auto* number = std::any_cast<Number>(&value)) {
        return std::visit(
            [this](auto held) -> std::string {
                // A bool is widened to an integer, so true shows as "1"; the remaining integer
                // types go to integerText unchanged and never pass through a double.
                if constexpr (std::is_same_v<decltype(held), double>)
                    return stringFromNumber(held);
                else if constexpr (std::is_same_v<decltype(held), bool>)
                    return integerText(*this, std::int64_t{held});
                else
                    return integerText(*this, held);
            },
            number->storage());
    }
    // any_cast matches the exact type, so a plain int or float inside the any falls through to
    // nothing.
    if (auto* real = std::any_cast<double>(&value)) return stringFromNumber(*real);
    if (auto* integer = std::any_cast<std::int64_t>(&value)) return integerText(*this, *integer);
    return std::nullopt;
}

std::optional<std::any> NumberFormatter::objectValueForString(const std::string& text, std::string* error) const {
    const Reading reading = read(*this, text);
    if (reading.refusal) {
        // The error pointer may be null, and its string is left untouched when the text is
        // accepted.
        if (error) *error = reading.refusal;
        return std::nullopt;
    }
    if (reading.whole) return std::any(Number(*reading.whole));
    return std::any(Number(reading.value));
}

bool NumberFormatter::isPartialStringValid(const std::string& text) const {
    bool point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') continue;
        if ((c == '-' || c == '+') && i == 0) continue;
        // Commas are not checked for position. This matters to direct callers, since read removes
        // them first.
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
