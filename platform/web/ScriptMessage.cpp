/*
 * Turns a message body into log text. Missing bodies and top-level texts are answered directly;
 * other values go through a recursive writer that appends each nested value to one shared stream.
 */
#include <OrvexSDKKit/platform/web/ScriptMessage.h>

#include <sstream>

namespace platform {

namespace {

void describe(std::ostringstream& out, const PropertyListValue& value) {
    if (const auto* text = value.string()) {
        out << '"' << *text << '"';
    } else if (const auto* number = value.number()) {
        // Whole numbers are tried first because a stream's default six digits would show the
        // double 1234567 as 1.23457e+06.
        if (auto whole = value.exactInt64()) {
            out << *whole;
        } else {
            out << number->doubleValue();
        }
    } else if (const auto* array = value.array()) {
        out << '(';
        for (std::size_t i = 0; i < array->size(); ++i) {
            if (i) out << ", ";
            describe(out, (*array)[i]);
        }
        out << ')';
    } else if (const auto* dictionary = value.dictionary()) {
        out << '{';
        bool first = true;
        for (const auto& [key, member] : *dictionary) {
            if (!first) out << "; ";
            first = false;
            out << key << " = ";
            describe(out, member);
        }
        out << '}';
    } else {
        out << "<value>";
    }
}

}  // namespace

std::string describeScriptMessageBody(const std::optional<PropertyListValue>& body) {
    if (!body) return "<null>";
    // A top-level text stays unquoted: hello prints as hello, but inside an array as ("hello").
    if (const auto* text = body->string()) return *text;
    std::ostringstream out;
    describe(out, *body);
    return out.str();
}

}  // namespace platform
