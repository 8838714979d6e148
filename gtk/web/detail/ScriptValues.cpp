/*
 * Walks a JavaScript value recursively and builds the matching property list value. convert
 * chooses by type and hands arrays and objects to arrayOf and dictionaryOf, which call it again
 * one level deeper for their members. They share one tooDeep flag: once it is set, further calls
 * of convert return at once and propertyListValueOf drops the whole result.
 */
#include "ScriptValues.h"

#include <cmath>
#include <string>

namespace orvex::gtk::detail {

namespace {

// Deeper than any message a page means to send; also where a cycle stops.
constexpr int maximumDepth = 64;

// Takes over the reference a JSC getter returns and releases it at the end of the scope; a copy
// would release it twice.
struct Owned {
    JSCValue* value;
    explicit Owned(JSCValue* v) : value(v) {}
    ~Owned() {
        if (value) g_object_unref(value);
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
};

bool convert(JSCValue* value, int depth, platform::PropertyListValue& out, bool& tooDeep);

platform::Number numberOf(double number) {
    // Up to 2^53 in size a double holds whole numbers exactly, so 3.0 becomes the integer 3; 3.5,
    // 1e300, infinities and NaN stay doubles.
    if (std::isfinite(number) && std::trunc(number) == number && number >= -9007199254740992.0 &&
        number <= 9007199254740992.0) {
        return platform::Number(static_cast<std::int64_t>(number));
    }
    return platform::Number(number);
}

platform::PropertyListValue::Array arrayOf(JSCValue* value, int depth, bool& tooDeep) {
    Owned length(jsc_value_object_get_property(value, "length"));
    const double count = jsc_value_is_number(length.value) ? jsc_value_to_double(length.value) : 0;
    platform::PropertyListValue::Array array;
    for (guint index = 0; index < count; ++index) {
        Owned element(jsc_value_object_get_property_at_index(value, index));
        platform::PropertyListValue converted;
        // Elements without a value leave no gap, so later ones move up: [1, null, 3] becomes [1,
        // 3].
        if (convert(element.value, depth + 1, converted, tooDeep)) array.push_back(std::move(converted));
    }
    return array;
}

platform::PropertyListValue::Dictionary dictionaryOf(JSCValue* value, int depth, bool& tooDeep) {
    platform::PropertyListValue::Dictionary dictionary;
    gchar** names = jsc_value_object_enumerate_properties(value);
    for (gchar** name = names; name && *name; ++name) {
        Owned member(jsc_value_object_get_property(value, *name));
        platform::PropertyListValue converted;
        if (convert(member.value, depth + 1, converted, tooDeep)) dictionary.emplace(*name, std::move(converted));
    }
    g_strfreev(names);
    return dictionary;
}

bool convert(JSCValue* value, int depth, platform::PropertyListValue& out, bool& tooDeep) {
    if (!value || tooDeep) return false;
    // The outermost value has depth 0, so a value at depth 64 is still converted and one at 65
    // fails the whole.
    if (depth > maximumDepth) {
        tooDeep = true;
        return false;
    }
    // Functions are objects to JSC too, so they must be sorted out before the object branch;
    // arrays come ahead of objects for the same reason.
    if (jsc_value_is_null(value) || jsc_value_is_undefined(value) || jsc_value_is_function(value)) return false;
    if (jsc_value_is_boolean(value)) {
        out = platform::Number(static_cast<bool>(jsc_value_to_boolean(value)));
    } else if (jsc_value_is_number(value)) {
        out = numberOf(jsc_value_to_double(value));
    } else if (jsc_value_is_string(value)) {
        gchar* text = jsc_value_to_string(value);
        out = std::string(text ? text : "");
        g_free(text);
    } else if (jsc_value_is_array(value)) {
        out = arrayOf(value, depth, tooDeep);
    } else if (jsc_value_is_object(value)) {
        out = dictionaryOf(value, depth, tooDeep);
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::optional<platform::PropertyListValue> propertyListValueOf(JSCValue* value, bool* convertible) {
    platform::PropertyListValue converted;
    bool tooDeep = false;
    const bool held = convert(value, 0, converted, tooDeep);
    // Null or undefined gives no value yet counts as convertible; only excessive depth clears the
    // flag.
    if (convertible) *convertible = !tooDeep;
    if (!held || tooDeep) return std::nullopt;
    return converted;
}

}  // namespace orvex::gtk::detail
