/*
 * Fills the text placeholders of a format in one pass from left to right. Inserted arguments are
 * not scanned again, so a "%@" inside an argument stays as text.
 */
#include <OrvexSDKKit/platform/text/StringFormat.h>

#include <cctype>

namespace platform {

namespace {

// The cast matters because std::isdigit is undefined for negative values, which a plain char can
// hold.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string formatString(std::string_view format, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(format.size());
    std::size_t next = 0;  // the argument that the next "%@" takes
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // A percent sign at the very end has nothing after it to look at and is copied.
        if (c != '%' || i + 1 == format.size()) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (format[i + 1] == '%') {
            out.push_back('%');
            i += 2;
            continue;
        }
        if (format[i + 1] == '@') {
            if (next < arguments.size()) {
                out += arguments[next++];
            } else {
                out += "%@";
            }
            i += 2;
            continue;
        }
        // A positional placeholder: digits, "$", "@".
        std::size_t j = i + 1;
        std::size_t position = 0;
        bool overflow = false;
        while (j < format.size() && isDigit(format[j])) {
            position = position * 10 + static_cast<std::size_t>(format[j] - '0');
            // The flag stays set even if position later wraps round on a long run of digits.
            if (position > arguments.size()) overflow = true;  // stays out of range; no wrap-around
            ++j;
        }
        bool positional = j > i + 1 && j + 1 < format.size() && format[j] == '$' && format[j + 1] == '@';
        if (positional && !overflow && position >= 1 && position <= arguments.size()) {
            // This leaves next alone: "%2$@ %@" with "a" and "b" gives "b a".
            out += arguments[position - 1];
            i = j + 2;
            continue;
        }
        // Not ours to interpret, or no argument for it: keep it as written.
        std::size_t end = positional ? j + 2 : i + 1;
        // For an unknown sequence just the percent sign is copied, so in "%5%@" the "%@" still
        // takes its argument.
        out.append(format.substr(i, end - i));
        i = end;
    }
    return out;
}

}  // namespace platform
