#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>

namespace platform {

// Turns values into text and back for a field (the base of formatters).
class ORVEXSDKKIT_EXPORT Formatter : public Object {
public:
    // The text for a value; nothing for a value the formatter cannot show.
    virtual std::optional<std::string> stringForObjectValue(const std::any& value) const = 0;
    // The value for a text; nothing (with a reason) for text it refuses.
    virtual std::optional<std::any> objectValueForString(const std::string& text, std::string* error) const = 0;
    // Whether a partly typed text may stand while editing.
    virtual bool isPartialStringValid(const std::string&) const { return true; }
};

// Numbers as text in the POSIX way ("1234.5", "-3"; with grouping
// "1,234.5"), within optional bounds, whole numbers only unless floats are
// allowed. Values are platform::Number.
class ORVEXSDKKIT_EXPORT NumberFormatter : public Formatter {
public:
    enum class Style : std::uint64_t { none = 0, decimal = 1 };

    Style numberStyle() const { return style_; }
    void setNumberStyle(Style style) { style_ = style; }
    std::optional<double> minimum() const { return minimum_; }
    void setMinimum(std::optional<double> value) { minimum_ = value; }
    std::optional<double> maximum() const { return maximum_; }
    void setMaximum(std::optional<double> value) { maximum_ = value; }
    bool allowsFloats() const { return allowsFloats_; }
    void setAllowsFloats(bool value) { allowsFloats_ = value; }
    std::int64_t minimumFractionDigits() const { return minimumFractionDigits_; }
    void setMinimumFractionDigits(std::int64_t digits) { minimumFractionDigits_ = digits < 0 ? 0 : digits; }
    std::int64_t maximumFractionDigits() const { return maximumFractionDigits_; }
    void setMaximumFractionDigits(std::int64_t digits) { maximumFractionDigits_ = digits < 0 ? 0 : digits; }
    bool usesGroupingSeparator() const { return grouping_; }
    void setUsesGroupingSeparator(bool value) { grouping_ = value; }

    // Every digit of the whole part, however large the number.
    std::string stringFromNumber(double number) const;
    // Nothing for text that is no number, a fraction where floats are not
    // allowed, a whole number outside the 64-bit range where floats are not
    // allowed, a number past the largest double, or a number outside the
    // bounds.
    std::optional<double> numberFromString(const std::string& text) const;

    // Integers, platform::Number's included, are written exactly.
    std::optional<std::string> stringForObjectValue(const std::any& value) const override;
    // A platform::Number: a 64-bit integer where floats are not allowed,
    // else a double. Refused text gives "Out of range" for a number past
    // what that can hold, else "Invalid number".
    std::optional<std::any> objectValueForString(const std::string& text, std::string* error) const override;
    // Digits, one sign at the start and (with floats) one point.
    bool isPartialStringValid(const std::string& text) const override;

    std::string className() const override { return "NumberFormatter"; }

private:
    Style style_ = Style::none;
    std::optional<double> minimum_;
    std::optional<double> maximum_;
    bool allowsFloats_ = true;
    std::int64_t minimumFractionDigits_ = 0;
    std::int64_t maximumFractionDigits_ = 0;
    bool grouping_ = false;
};

}  // namespace platform
