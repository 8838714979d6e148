#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/values/Date.h>
#include <OrvexSDKKit/platform/values/Number.h>

namespace platform {

// A keyed archiver's object reference inside a property list.
struct ORVEXSDKKIT_EXPORT PropertyListUID {
    std::uint64_t value = 0;
    friend bool operator==(const PropertyListUID&, const PropertyListUID&) = default;
};

// One immutable value of a property list: text, a number (integer, real or
// Boolean), a date, bytes, an archiver reference, an array or a dictionary.
// Arrays and dictionaries are shared, so copies are cheap.
class ORVEXSDKKIT_EXPORT PropertyListValue {
public:
    using Array = std::vector<PropertyListValue>;
    using Dictionary = std::map<std::string, PropertyListValue>;

    PropertyListValue() : value_(std::string()) {}
    PropertyListValue(std::string text) : value_(std::move(text)) {}
    PropertyListValue(const char* text) : value_(std::string(text)) {}
    PropertyListValue(Number number) : value_(number) {}
    PropertyListValue(Date date) : value_(date) {}
    PropertyListValue(Data data) : value_(std::move(data)) {}
    PropertyListValue(PropertyListUID uid) : value_(uid) {}
    PropertyListValue(Array array) : value_(std::make_shared<const Array>(std::move(array))) {}
    PropertyListValue(Dictionary dictionary) : value_(std::make_shared<const Dictionary>(std::move(dictionary))) {}

    // The value when it is of that kind, else null.
    const std::string* string() const;
    const Number* number() const;
    const Date* date() const;
    const Data* data() const;
    const Array* array() const;
    const Dictionary* dictionary() const;

    // A number taken as another type the way the platform bridges property
    // list numbers: only when the value is exactly representable in it (a
    // Boolean from 0 or 1, an integer from a whole number in range).
    std::optional<bool> exactBool() const;
    std::optional<std::int64_t> exactInt64() const;
    std::optional<double> exactDouble() const;

private:
    std::variant<std::string, Number, Date, Data, PropertyListUID, std::shared_ptr<const Array>,
                 std::shared_ptr<const Dictionary>>
        value_;
};

}  // namespace platform
